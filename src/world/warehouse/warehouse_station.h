// The shop front of a warehouse. The first three customers of the line each ask the counter for an order, and pay and
// move on when they get it.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "engine/tween/tween.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {

class PlayerBase;
class Warehouse;
class WarehouseHelper;
class WarehouseTask;

class WarehouseStation : public Station {
public:
    Ref<Warehouse> warehouse;
    Ref<WarehouseTask> warehouseTask;
    // The bubble that shows while orders are wanted.
    Ref<Node> customerNeedVisual;
    // Optional.
    Ref<WarehouseHelper> warehouseHelper;

    // However long the line is, and during an upgrade too.
    bool IsAvailable() const override { return IsActive(); }
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;

    // One more order is wanted.
    void StartAllTasks() override;
    // None is wanted any more.
    virtual void ResetTask();

    virtual void OnPlayerExited() {}
    virtual void OnPlayerGetItemFromWarehouse() {}

    void OnValidate() override;
    // Switching the station off ends every visit; those who are still in the line get new ones when it is back.
    void OnEnable() override;
    void OnDisable() override { customersCancellationToken.Cancel(); }
    void Start() override;

protected:
    // ---- The steps of a visit. Each cancels it when the token is cancelled or the customer has left the line.

    Routine WaitUntilAtCounter(Ref<Customer> customer, CancelToken token);
    Routine WaitForOrder(Ref<Customer> customer, CancelToken token);
    // Near enough to its own place in the line to be served there.
    bool StandsOnLinePoint(Ref<Customer> customer) const;

    // ---- The need bubble

    Tween PopNeed();
    void PulseNeed();

private:
    void ShowNeed();
};

// Its trigger empties the cart of a player who walks through it, so that orders never leave the shop.
class WarehouseArea : public Area {
public:
    // The first station whose warehouse makes that kind, or none.
    virtual Ref<WarehouseStation> GetCinemaSpecialRoomStation(PoolObjectType poolObjectType) const;
    virtual void OnPlayerExit(PlayerBase& player);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace mall
