/*
 * Runs a loop that asks the manager whether a customer can be spawned, waits, and then spawns one.
 * A spawn picks the command first, takes a customer from the pool, resets and places it, puts it
 * on the manager's list, and finally runs the command and locks it. GetCustomer is a second way in
 * for callers that direct the customer themselves: it shares the pool step but skips the command,
 * the list and the lock. Subclasses change a turn of the loop by overriding SpawnCustomerCR.
 */
#include "customers/spawners/customer_spawner.h"

#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/text/point_text.h"
#include "world/food/food_station.h"

namespace mall {

void CustomerSpawner::OnValidate() {
    if (!customerManager) customerManager = node().GetInParent<CustomerManager>();
}

void CustomerSpawner::Start() {
    D("[Start] CustomerSpawner started for stageIndex={0}", stageIndex);
    if (!spawnPoint) D("[Start] spawnPoint is NULL!");
    if (!customerManager) D("[Start] customerManager is NULL!");
    // Until this is set OnEnable starts nothing, so a subclass that puts off calling Start also
    // puts off the loop.
    hasBegun_ = true;
    loop_ = StartRoutine(CustomerSpawnRoutine());
}

// The check for a running loop prevents a second one, which would double the rate of customers.
void CustomerSpawner::OnEnable() {
    if (hasBegun_ && !loop_.IsRunning()) loop_ = StartRoutine(CustomerSpawnRoutine());
}

// With a delay of 2 and an interval of 0.5, a customer comes every 2.5 seconds. When none can be
// spawned the delay is skipped and the manager is asked again after 0.5. A missing manager counts
// as a refusal, so the loop keeps running and picks one up if it is set later.
Routine CustomerSpawner::CustomerSpawnRoutine() {
    D("[CustomerSpawnRoutine] Spawn loop started.");
    while (true) {
        const bool canSpawn = customerManager && customerManager->CanSpawnCustomer();
        D("[CustomerSpawnRoutine] CanSpawnCustomer={0}", canSpawn);
        if (canSpawn) {
            D("[CustomerSpawnRoutine] Waiting spawnDelay={0}", spawnDelay);
            co_await WaitSeconds(spawnDelay);
            D("[CustomerSpawnRoutine] Calling SpawnCustomerCR()");
            // One shop's failure must not close the whole mall.
            Guarded([this] { SpawnCustomerCR(); });
        }
        D("[CustomerSpawnRoutine] Waiting spawnInterval={0}", spawnInterval);
        co_await WaitSeconds(spawnInterval);
    }
}

void CustomerSpawner::SpawnCustomerCR() {
    const Spawned spawned = SpawnCustomer();
    D("[SpawnCustomerCR] Spawned customer type={0}", spawned.customer ? EnumName(spawned.command) : "null");
}

CustomerSpawner::Spawned CustomerSpawner::SpawnCustomer() {
    if (!customerManager) {
        D("[SpawnCustomer] customerManager is NULL, cannot spawn.");
        return {};
    }
    // Chosen before the pool is touched, so a turn without work takes no customer out. The loop
    // asked the manager before its delay, so by now the answer may have become LeaveAirport.
    const CustomerCommand command = customerManager->GetCustomerSpawnCommand(spawnCommand);
    D("[SpawnCustomer] Got command type={0} for stageIndex={1}", command, stageIndex);
    if (command == CustomerCommand::LeaveAirport) {
        D("[SpawnCustomer] Command is LeaveAirport, not spawning customer.");
        return {};
    }
    const Ref<Customer> customer = TakeCustomer();
    if (!customer) {
        D("[SpawnCustomer] Spawned object has no AI.Customer component!");
        return {};
    }

    Admit(*customer);
    D("[SpawnCustomer] Executing command={0}", command);
    customer->ExecuteCommand(command);
    D("[SpawnCustomer] Setting activation lock for command={0}", command);
    // Locked only once a customer has been given the command. The early returns above leave the
    // lock as it was, and so does an exception from ExecuteCommand.
    CustomerCommandsContainer::Shared().SetActivationLock(command);
    return {customer, command};
}

// `lastSpawnedCustomer` is overwritten even when the pooled object has no Customer, and is then
// empty.
Ref<Customer> CustomerSpawner::TakeCustomer() {
    lastSpawnedCustomer = TakeCustomerFromPool().Get<Customer>();
    if (lastSpawnedCustomer) lastSpawnedCustomer->visualing->UpdateLayer(spawnLayer);
    return lastSpawnedCustomer;
}

// Needs `customerManager`, which SpawnCustomer has checked. The reset comes before the placing and
// the listing, so that it cannot undo them.
void CustomerSpawner::Admit(Customer& customer) const {
    customer.ResetCustomer();
    if (spawnPoint) {
        D("[SpawnCustomer] Spawning customer {0} at position={1}", customer.node().name,
          PointText(spawnPoint->Position()));
        customer.node().SetPosition(spawnPoint->Position());
    } else {
        D("[SpawnCustomer] spawnPoint is NULL, using current position.");
    }
    customerManager->AddCustomer(customer.node());
}

Ref<Customer> CustomerSpawner::GetCustomer(int index) {
    const Ref<Customer> customer = TakeCustomer();
    if (!customer) {
        D("[GetCustomer] Spawned object has no AI.Customer component for index={0}", index);
        return nullptr;
    }
    // A customer the food station still counts as its own must not be sent elsewhere. It is
    // removed, and the caller has to cope with getting none.
    if (FoodStation::HasCustomer(customer)) {
        Log::Error("Food station already has a customer");
        customer->RemoveCustomer();
        return nullptr;
    }

    // Index 0 stands on the spawn point itself; with the point at z = 10, index 2 stands at z = 8.
    // Without a spawn point the spawner's own position is used.
    const Vec3 place = (spawnPoint ? spawnPoint->Position() : Position()) - kForward * static_cast<float>(index);
    if (spawnPoint) {
        D("[GetCustomer] Warping customer {0} to {1} (index={2})", customer->node().name, PointText(place), index);
    } else {
        D("[GetCustomer] spawnPoint is NULL, warping to current position offset. index={0}", index);
    }
    customer->aiMovement->agent->Warp(place);
    return customer;
}

void CustomerSpawner::Say(std::string_view message) { Log::Info("[CustomerSpawner]{}", message); }

// Writes to the log whether or not `enableDebugLogs` is set. A turn that ends in LeaveAirport also
// comes back empty and is logged as an error.
void ATMCustomerSpawner::SpawnCustomerCR() {
    if (const Spawned spawned = SpawnCustomer(); spawned.customer) {
        Log::Info("atm custoemr type: {}", EnumName(spawned.command));
    } else {
        Log::Error("atm customer null!");
    }
}

}  // namespace mall
