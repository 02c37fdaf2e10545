// A counter that serves a vehicle. The player and the helper fill its shelf whether or not one is waiting, and the
// vehicle takes what it wants from there: the shelf is all that the three have in common.
#pragma once

#include "world/agents/spline_mover.h"
#include "world/staff/warehouse_helper.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {

class Text;

// A counter whose orders go onto a shelf instead of straight to a customer.
class DriveThroughTask : public WarehouseTask {
public:
    Ref<Storage> storage;

    bool IsStorageFull() const;
    bool IsStorageHasAnyItem() const;
    // Takes the order that was shelved last, if there is one.
    Ref<Node> GetFirstStoredItem();

    Job GiveOrderPlayer() override;
    Job GiveOrderHelper() override;
    // Raises OnOrderComplete with no customer.
    Routine GiveOrder(Ref<Node> currentOrder, Ref<Storage> currentStorage, bool isPlayer) override;

    void OnValidate() override;

protected:
    Ref<Node> GetCustomerAccessory(Ref<Customer>, PoolObjectType, bool) override { return {}; }

    Routine WaitForRoom();
    Routine ShelveHelpersOrder();

private:
    void Close();
};

// Keeps a shelf full, customers or no customers.
class DriveThroughHelper : public WarehouseHelper {
public:
    Ref<DriveThroughTask> driveThroughTask() const { return warehouseTask.As<DriveThroughTask>(); }

    void OnValidate() override;

protected:
    Routine StartShift() override;
};

// Out of sight between one visit and the next.
class DriveThroughCustomer : public SplineMover {
public:
    // Of an order, both included.
    int minNeedCount = 1;
    int maxNeedCount = 3;
    // The first ends at the counter, and the second starts there.
    Ref<Spline> moveInSpline;
    Ref<Spline> moveOutSpline;

    // The size of the order drawn last.
    int NeedCount = 0;

    int GenerateNeedCount();
    virtual Job MoveIn();
    virtual Job MoveOut();

    void OnValidate() override;

protected:
    DriveThroughCustomer() { moveDuration = 2; }

private:
    void StartOn(Ref<Spline> road);
};

class DriveThroughStation : public WarehouseStation {
public:
    // The one vehicle, which comes again and again.
    Ref<DriveThroughCustomer> customer;
    // Seconds from a departure to the next arrival.
    float spawnInterval = 5;
    // How many orders the vehicle still wants.
    Ref<Text> txtNeedCount;

    // Nobody is served on foot.
    Job WaitForCustomer(Ref<Customer>, CancelToken) override { co_return; }
    // Goes on through upgrades, and ends for good if the station is switched off when the vehicle is due.
    virtual Job CustomerSequence();

    void OnValidate() override;
    void Start() override;

private:
    Routine AskFor(int count);
    Routine LoadOrder();
    void ShowNeedCount(int count);
};

class DriveThroughArea : public WarehouseArea {};

// ---- At the marina

class MarinaBoat final : public DriveThroughCustomer {
public:
    // Each arrival shows one of its children.
    Ref<Node> modelsParent;

    void OnValidate() override;
    void OnEnable() override;
};

class MarinaDriveThroughArea final : public DriveThroughArea {};
class MarinaDriveThroughStation final : public DriveThroughStation {};
class MarinaDriveThroughTask final : public DriveThroughTask {};
class MarinaDriveThroughHelper final : public DriveThroughHelper {};

}  // namespace mall
