/*
 * Stamps render layers on things according to their floor. FloorMeshRendererDetector does it once,
 * with a fixed layer. LuxuryFloorLayerKeeper works in LateUpdate on the pool's Taken children:
 * other things get the layer for their height, while what customers carry follows the customer's
 * lastselectedlayer on a slower timer. The first pass fills customerOf_, and the second walks it.
 */
#include "world/floors/floor_layers.h"

#include "core/pool.h"
#include "customers/customer_visualing.h"
#include "engine/graphics/particle_system.h"
#include "engine/time.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

// A range test, so it relies on the floor layers being numbered without strangers between ground
// and third.
bool IsFloorLayer(int layer) { return layer >= kGroundFloorLayer && layer <= kThirdFloorLayer; }

// Widgets, guides and effects choose their own layers.
bool Skip(const Node& object) {
    return object.layer == kUILayer || object.name == "Arrow" || object.name == "StarUI" ||
           object.GetInChildren<ParticleSystem>(Search::IncludeInactive);
}

int FloorLayerAt(const FloorDetector& floors, Node& object) {
    // The index fits because GetObjectFloor is capped at kTopFloor and FloorDetector::OnValidate
    // requires a layer for each floor.
    return floors.floorLayers[floors.GetObjectFloor(object)];
}

// Moves the parts that are on the default layer, and with `anyFloor` those of another floor too.
void SetDefaultLayers(Node& root, int layer, bool anyFloor) {
    // A part that is left alone still has its children visited.
    if (root.layer == kDefaultLayer || (anyFloor && IsFloorLayer(root.layer))) root.layer = layer;
    for (int index = 0; index < root.ChildCount(); ++index) SetDefaultLayers(root.Child(index), layer, anyFloor);
}

void SetRenderers(Node& root, int layer) {
    if (root.layer != kUILayer && root.Get<Renderer>()) root.layer = layer;
    for (int index = 0; index < root.ChildCount(); ++index) SetRenderers(root.Child(index), layer);
}

void KeepItemsOf(const CustomerVisualing& customer) {
    const int layer = customer.lastselectedlayer;
    for (const auto& [kind, carried] : customer.CustomerAccessories) {
        if (carried.Accessory && carried.Accessory->IsActiveInHierarchy()) SetRenderers(*carried.Accessory, layer);
    }
    if (const Ref<Node> tray = customer.node().Find("trayTransformRef")) {
        // Items already stamped for one floor must follow the customer to another, hence anyFloor.
        for (const Ref<Node> item : tray->Children()) SetDefaultLayers(*item, layer, true);
    }
}

}  // namespace

void FloorMeshRendererDetector::Start() {
    for (const Ref<Renderer> renderer : node().GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->node().layer = layerNumber;
    }
}

void LuxuryFloorLayerKeeper::LateUpdate() {
    const auto pool = Pool::Instance();
    const auto floors = FloorDetector::Instance();
    if (!pool || !pool->Taken || !floors) return;

    for (int index = 0; index < pool->Taken->ChildCount(); ++index) {
        Node& taken = pool->Taken->Child(index);
        // CustomerOf comes before Skip because its lookup also registers the customer for
        // KeepCarriedItems.
        if (!taken.IsActiveSelf() || CustomerOf(taken) || Skip(taken)) continue;
        SetDefaultLayers(taken, FloorLayerAt(*floors, taken), false);
    }
    if (Time::Now() >= nextCustomerPass_) KeepCarriedItems();
}

Ref<CustomerVisualing> LuxuryFloorLayerKeeper::CustomerOf(Node& taken) {
    // A miss is cached as well, so Get runs once per entry.
    const auto [entry, isNew] = customerOf_.try_emplace(taken);
    if (isNew) entry->second = taken.Get<CustomerVisualing>();
    return entry->second;
}

void LuxuryFloorLayerKeeper::KeepCarriedItems() {
    nextCustomerPass_ = Time::Now() + customerInterval;
    // Dead keys must go first, as the loop below dereferences them.
    std::erase_if(customerOf_, [](const auto& entry) { return !entry.first; });
    for (const auto& [taken, customer] : customerOf_) {
        if (customer && taken->IsActiveInHierarchy()) KeepItemsOf(*customer);
    }
}

}  // namespace mall
