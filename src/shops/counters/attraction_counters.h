// The counters in front of attractions: towels for the pools, helmets for the karts.
//
// A customer is handed its gear from the shelf, pays, and is sent on to a place that has been reserved for it. The
// counter takes in no more customers than the attractions have free places, so nobody pays for a place that is gone.
#pragma once

#include <string_view>
#include <vector>

#include "customers/customer_visualing.h"
#include "customers/shop_roles.h"
#include "shops/counters/attraction.h"
#include "shops/counters/drive_through.h"

namespace mall {

// ---- What the two have in common

// A shelf that customers on foot are served from.
class GearTask : public DriveThroughTask {
public:
    // After each hand-out it shows exactly if others still wait.
    Ref<Node> TaskVisual;

    // The shelf must hold an order.
    Job GiveOrderToCustomer(Ref<Customer> customer);
    // One order a call, and without standing back for the player.
    Job GiveOrderHelper() override;

    void OnValidate() override;

protected:
    GearTask(PoolObjectType gear, CustomerAccessoryTypes worn) : gear_(gear), worn_(worn) {}

    Ref<Node> GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) override;
    virtual Tween FlyOnto(Ref<Node> order, Ref<Node> accessory);

private:
    PoolObjectType gear_;
    CustomerAccessoryTypes worn_;
};

class GearStation : public WarehouseStation {
public:
    using Attractions = std::vector<Ref<IAttractionArea>>;

    // The visits under way.
    int currentCustomerCount = 0;
    // Rises whenever that count is wiped: the visits of earlier generations are no longer part of it.
    int resetGeneration = 0;

    bool IsAvailable() const override;
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    void ReleaseCustomerSlot(int generation);

    // Of any attraction that has room; of any that is open at all. None if there is no such attraction.
    Ref<Station> GetRandomStation() const;
    Ref<Station> GetOpenedRandomStation() const;

    void OnValidate() override;

protected:
    // Both are for the log.
    GearStation(std::string_view gear, std::string_view tag) : gear_(gear), tag_(tag) {}

    virtual const Attractions& attractions() const = 0;

private:
    // Until it is among the first three and stands on its own point.
    Routine ApproachCounter(Ref<Customer> customer, CancelToken token);
    Routine WaitForGear(Ref<Customer> customer, CancelToken token);
    Ref<Station> ChooseStation() const;
    void SendOn(Ref<Customer> customer) const;
    void LogStage(int stage) const;

    std::string_view gear_;
    std::string_view tag_;
};

// Offers its first station only, however long the line is.
class GearArea : public WarehouseArea {
public:
    Ref<Station> GetAvailableStation(bool overrideIsFull = false) const override;
};

// ---- Towels

class TowelArea final : public GearArea {};

class TowelTask final : public GearTask {
public:
    TowelTask() : GearTask(PoolObjectType::Towel, CustomerAccessoryTypes::Towel) {}
};

class TowelStation : public GearStation {
public:
    Attractions _poolAreas;

    TowelStation() : GearStation("towel", "PoolStation") {}

private:
    const Attractions& attractions() const override { return _poolAreas; }
};

// A towel counter with handles for a scene's events.
class SpaTowelStation final : public TowelStation {
public:
    std::vector<Ref<Customer>> cachedCustomersOnWay;

    void ActivateTaskIfHavingPeople();
    void DeactivateNeedCustomerVisual() { ResetTask(); }
    // Gives up on a customer who is still on its way after two minutes.
    Routine TryRemoveCustomer(Ref<Customer> customer);
};

// Its own rounds empty its hands, so a ping that finds it carrying changes nothing.
class TowelHelper final : public DriveThroughHelper {
public:
    Job HasOrderPingCase() override { co_return; }
};

// ---- Helmets

class HelmetArea final : public GearArea, public IHelmetArea {};

class HelmetTask final : public GearTask {
public:
    HelmetTask() : GearTask(PoolObjectType::Helmet, CustomerAccessoryTypes::Helmet) {}

    // The local scale at which the item looks as large as the accessory.
    static Vec3 WornScale(const Node& item, const Node& accessory);

    void ForgetCustomersAfterReset();

private:
    // Follows the head, and takes its size and angle on the way.
    Tween FlyOnto(Ref<Node> order, Ref<Node> accessory) override;
};

class HelmetStation final : public GearStation {
public:
    Attractions _goKartAreas;

    HelmetStation() : GearStation("helmet", "HelmetStation") {}

    void StartAllTasks() override;
    void PingHelperIfIdle();
    // For an upgrade of the track: destroys everyone in the line, and counts from nothing again.
    void ResetAfterUpgrade();

private:
    const Attractions& attractions() const override { return _goKartAreas; }
};

}  // namespace mall
