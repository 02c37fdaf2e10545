// Rides set off in pairs of stations with two seats each, so whoever heads for one brings three friends along.
#pragma once

#include <array>
#include <vector>

#include "customers/spawners/customer_spawner.h"

namespace mall {

class Area;
class Station;

class RideCustomerSpawner : public CustomerSpawner {
public:
    // Those of ride 1, 2 and 3; each is an IRideArea. A map with fewer rides lists fewer.
    std::vector<Ref<Area>> areas;

    bool IsRollerCoasterCommand(CustomerCommand command) const;
    // None for any other command.
    Ref<Area> GetRideArea(CustomerCommand command) const;

    Spawned SpawnCustomer() override;

    void OnValidate() override;

protected:
    using RideCommands = std::array<CustomerCommand, 3>;

    explicit RideCustomerSpawner(RideCommands commands) : commands_(commands) {}

    virtual void OnFriendSpawned(Ref<Customer> customer) {}

private:
    void SendFriend(int index, Ref<Station> station);

    RideCommands commands_;
};

class RollerCoasterCustomerSpawner : public RideCustomerSpawner {
public:
    RollerCoasterCustomerSpawner();

    // Puts the customer's look on the layer as soon as it has one.
    static Routine UpdateLayerRoutineStatic(Ref<Customer> customer, int spawnLayer);

protected:
    using RideCustomerSpawner::RideCustomerSpawner;

private:
    void OnFriendSpawned(Ref<Customer> customer) override;
};

class TelpherCustomerSpawner final : public RollerCoasterCustomerSpawner {
public:
    TelpherCustomerSpawner();
};

class AquaParkCustomerSpawner final : public RideCustomerSpawner {
public:
    AquaParkCustomerSpawner();
};

}  // namespace mall
