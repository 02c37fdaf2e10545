/*
 * Keeps the helper going through coroutines that start one another. StartShift and outside pings
 * both enter through PingForTask, which leads to GetObject; that starts Fetch, and a successful
 * Fetch leads to GoToTaskAsync, which ends by starting itself or GetObject again. isProcessing
 * marks a trip under way and makes GetObject ignore calls, while hasOrder tells GetObject whether
 * to head for the counter or the warehouse.
 */
#include "world/staff/warehouse_helper.h"

#include "core/static_routines.h"
#include "engine/text/format.h"
#include "world/agents/ai_movement.h"
#include "world/areas/waiting_line.h"
#include "world/storage/storage_carrier.h"
#include "world/warehouse/warehouse.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {

void WarehouseHelper::OnValidate() {
    TaskHelper::OnValidate();
    if (!storageCarrier) storageCarrier = node().GetInChildren<StorageCarrier>();
    Require(storageCarrier, "needs a carrier");
    Require(warehouseTask, "needs a counter");
}

Routine WarehouseHelper::StartShift() {
    Trace("Starting");
    co_await TaskHelper::StartShift();
    if (warehouseTask->warehouseStation->waitingLine->GetLineCount() == 0) co_return;
    Trace("Line has customers, pinging for task");
    PingForTask();
}

bool WarehouseHelper::IsCarrying() const { return !storageCarrier->orderStorage->IsEmpty(); }

void WarehouseHelper::PingForTask(Ref<Task>, bool) {
    if (!node().IsActiveInHierarchy()) return Trace("PingForTask skipped - object is inactive.");
    Trace("PingForTask triggered");
    IsCarrying() ? HasOrderPingCase() : GetObject(warehouseTask->orderType);
}

// Answers a ping that finds the hands full. The handover comes first, so GetObject then acts on
// what is left: it does nothing while a trip is under way, and otherwise returns to the counter if
// hasOrder is still set.
Job WarehouseHelper::HasOrderPingCase() {
    co_await warehouseTask->GiveOrderHelper();
    GetObject(warehouseTask->orderType);
}

Job WarehouseHelper::GetObject(PoolObjectType poolObjectType) {
    if (isProcessing) {
        Trace("Already processing, ignoring GetObject call");
    } else if (hasOrder) {
        Trace("Already has order, going to task directly");
        GoToTask();
    } else {
        Trace(Format("Getting object of type: {0}", poolObjectType));
        co_await Fetch();
    }
}

Routine WarehouseHelper::Fetch() {
    isProcessing = working = true;
    DisableWorkAnimation();
    co_await Halt();

    const Ref<Warehouse> warehouse = warehouseTask->warehouseStation->warehouse;
    co_await warehouse->MoveHelper(this);
    Trace("Reached warehouse, waiting for transfer");
    co_await warehouse->TransferToHelper();
    // A failed transfer ends the round without a retry; clearing isProcessing is what lets the
    // next ping start another fetch.
    if (!IsCarrying()) {
        Trace("Warehouse transfer failed");
        isProcessing = false;
        co_return;
    }

    SetCarryAnim(true);
    hasOrder = true;
    Trace("Received object from warehouse, going to task");
    GoToTask();
}

Job WarehouseHelper::GoToTaskAsync() {
    Trace("Going to task");
    isProcessing = true;
    co_await Halt();
    co_await warehouseTask->MoveHelper(this);
    co_await warehouseTask->GiveOrderHelper();
    // With nobody to serve, the next round would cut short its turn to face the counter.
    if (IsCarrying()) co_await StaticRoutines::wait_025;

    hasOrder = IsCarrying();
    SetCarryAnim(hasOrder);
    // Has to be cleared before GetObject is called below, which would otherwise ignore the call
    // and leave the helper idle.
    isProcessing = false;
    Trace("Order delivered and reset state");
    if (hasOrder) {
        Trace("Still has items, going back to drop point");
        GoToTask();
    } else {
        Trace("No items, going to warehouse");
        GetObject(warehouseTask->orderType);
    }
}

// Its rounds outlast being switched off, so this is where they wait for it to be back.
Routine WarehouseHelper::Halt() {
    aiMovement->StopMoving();
    // At least one frame passes here on every trip, so a GoToTaskAsync that starts itself again
    // cannot nest endlessly within one frame.
    co_await NextFrame();
    co_await WaitUntil([this] { return node().IsActiveInHierarchy(); });
}

}  // namespace mall
