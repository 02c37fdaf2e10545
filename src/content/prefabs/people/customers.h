// Customers, and what a map needs to have them come and go.
//
//     auto routes = prefabs::AddCustomers(root, {.exit = door});
//     CustomerManager& stage = prefabs::AddCustomerStage(ground, {.entrance = door});    // shops go below `ground`
//     prefabs::AddDestination(stage, *routes, OwnershipType::Pizza);
#pragma once

#include <memory>

#include "core/kinds/layers.h"
#include "core/kinds/ownership_type.h"
#include "customers/customer_manager.h"
#include "customers/customer_router.h"
#include "customers/spawners/customer_spawner.h"

namespace mall::prefabs {

struct CustomersOptions {
    // On the navigation mesh and out of sight, since customers vanish there.
    Ref<Node> exit;
    // For a map with a second floor.
    Ref<Node> secondFloorExit;
    // Built ahead, so that the first rush costs no frame.
    int spares = 16;
};

// Once for each map, below which the Pool must already be: the register of agents and the customers' template.
// The table that all its customers share is empty, which sends each home after one shop, until destinations are added.
std::shared_ptr<CustomerRouteData> AddCustomers(Node& root, const CustomersOptions& options);

struct StageOptions {
    // Out of sight too.
    Ref<Node> entrance;
    int layer = kGroundFloorLayer;
    // How often a customer comes, at most. A shop's activation lock limits its own share further.
    float secondsBetweenCustomers = 1.5f;
};

// Adds a spawner of any kind to the stage, on a node of its own.
template <class Spawner = CustomerSpawner>
Spawner& AddSpawner(CustomerManager& stage, const StageOptions& options) {
    auto& spawner = stage.node().AddChild("Spawner").Add<Spawner>();
    spawner.customerManager = stage;
    spawner.spawnPoint = options.entrance;
    spawner.spawnLayer = options.layer;
    spawner.spawnDelay = std::max(0.0f, options.secondsBetweenCustomers - spawner.spawnInterval);
    return spawner;
}

// Puts a manager on the node, where the areas below will find it, and gives it a spawner.
template <class Spawner = CustomerSpawner>
CustomerManager& AddCustomerStage(Node& node, const StageOptions& options) {
    auto& stage = node.Add<CustomerManager>();
    stage.spawnLayer = options.layer;
    AddSpawner<Spawner>(stage, options);
    return stage;
}

// Lets the stage's new customers head for the shop, and joins it both ways to the stage's other destinations.
// Routes reach a shop only if its area's node is on the stage's layer. Throws for a type that customers do not visit.
void AddDestination(CustomerManager& stage, CustomerRouteData& routes, OwnershipType shop);

}  // namespace mall::prefabs
