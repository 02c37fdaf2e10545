// A steady source of customers: one every `spawnDelay` + `spawnInterval`, whenever some shop can take it.
#pragma once

#include <string_view>

#include "core/kinds/customer_command.h"
#include "core/kinds/layers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"

namespace mall {

class Customer;
class CustomerManager;

class CustomerSpawner : public Component {
public:
    // Empty when nobody came.
    struct Spawned {
        Ref<Customer> customer;
        CustomerCommand command = CustomerCommand::None;
    };

    bool enableDebugLogs = false;
    int stageIndex = 0;
    // For when nothing on the manager's list can run. LeaveAirport spawns nobody.
    CustomerCommand spawnCommand = CustomerCommand::LeaveAirport;
    float spawnDelay = 0;
    float spawnInterval = 0.1f;
    Ref<Node> spawnPoint;
    int spawnLayer = kGroundFloorLayer;
    // The nearest one on or above the node unless it is set.
    Ref<CustomerManager> customerManager;

    Ref<Customer> lastSpawnedCustomer;

    virtual Spawned SpawnCustomer();
    // A customer `index` units down -Z from the spawn point, with no command and on no stage's list. May be none.
    Ref<Customer> GetCustomer(int index);

    void OnValidate() override;
    void Start() override;
    // A spawner that is switched off and on again, as previews of a shop do, takes up its loop again.
    void OnEnable() override;

protected:
    // One turn of the loop.
    virtual void SpawnCustomerCR();

    template <class... Args>
    void D(std::string_view pattern, const Args&... args) const {
        if (enableDebugLogs) Say(Format(pattern, args...));
    }

private:
    Routine CustomerSpawnRoutine();
    Ref<Customer> TakeCustomer();
    void Admit(Customer& customer) const;
    static void Say(std::string_view message);

    bool hasBegun_ = false;
    RoutineHandle loop_;
};

// These spawn as any other, and exist so that a scene can say which shop a spawner is for.
class CinemaCustomerSpawner final : public CustomerSpawner {};
class MassageCustomerSpawner final : public CustomerSpawner {};
// Only marks the place.
class BeautyCenterCustomerSpawner final : public Component {};

// Logs each turn.
class ATMCustomerSpawner final : public CustomerSpawner {
    void SpawnCustomerCR() override;
};

}  // namespace mall
