/*
 * Wires up the making and serving of orders: a machine with a shelf in front, a counter to serve
 * at, and a helper linked to both. The station ties them together. LayOutOrderCounter records the
 * task on it, and Employ reads back that task and the station's warehouse, so it has to run last.
 */
#include "content/prefabs/fittings/warehouses.h"

#include "content/models/fittings/fittings.h"
#include "content/panels/kit/signs.h"
#include "engine/physics/collider.h"
#include "world/storage/storage_carrier.h"

namespace mall::prefabs {
namespace {

constexpr Vec3 kMachineBehindShelf{0, 0, 1.05f};
// Takes in the corners of the spot, so that a player who is in its trigger never counts as gone.
constexpr float kCounterRadius = 1.7f;

}  // namespace

Warehouse& AddWarehouse(Node& parent, Vec3 at, const OrderPlan& order) {
    Node& room = parent.AddChild("Warehouse", at);
    Node& machine = AddFurniture(room, "Machine", kMachineBehindShelf, Model(models::OrderMachine, order.color),
                                 models::kOrderMachineSize);
    AddStandingSpot(room, kSpotInFront, order.icon);

    auto& warehouse = room.Add<Warehouse>();
    warehouse.poolObjectType = order.type;
    warehouse.spawnInterval = order.secondsToMake;
    warehouse.spawnLayer = room.layer;
    // In the middle of the machine's front face, which is the side towards the shelf.
    warehouse.objectSpawnPoint = machine.AddChild("Hatch", {0, models::kHatchHeight, -models::kOrderMachineSize.z / 2});
    warehouse.storage = AddDisplayCounter(room, {}, order.shelfCapacity, order.color.Lighter(0.3f));
    warehouse.helperMovePoint = room.AddChild("HelperPoint", kSpotInFront);
    warehouse.helperLookPoint = machine;
    return warehouse;
}

void LayOutOrderCounter(WarehouseTask& task, WarehouseStation& station, const OrderPlan& order) {
    Node& spot = task.node();
    AddStandingSpot(spot, {}, panels::icons::kCustomer);
    // Takes back the offset that AddOrderCounter added: for a counter asked for at z = 0, the
    // task's node is at 1.5 and the counter itself at 0 again.
    Node& counter =
        AddFurniture(spot, "Counter", -kBehindCounter, Model(models::Counter, kOrderCounterSize, order.color),
                     {kOrderCounterSize.x, models::kCounterHeight, kOrderCounterSize.y});
    task.orderType = order.type;
    task.radius = kCounterRadius;
    task.helperPoint = spot;
    task.helperLookPoint = counter.AddChild("Top", kUp * models::kCounterHeight);

    station.warehouseTask = task;
    station.customerNeedVisual = panels::AddBubble(counter, "Need", {1, models::kCounterHeight, 0}, order.icon).root;
    station.customerNeedVisual->SetActive(false);
}

// The helper's storage must be set already, since the carrier goes on its node. The task is read
// from the station once, so a counter laid out later does not reach the helper. A second helper
// for the same station replaces the first in both the station and the warehouse.
void Employ(WarehouseHelper& helper, WarehouseStation& station) {
    helper.storageCarrier = helper.storage->node().Add<StorageCarrier>();
    helper.warehouseTask = station.warehouseTask;
    station.warehouseHelper = helper;
    station.warehouse->helperStorageCarrier = helper.storageCarrier;
}

void AddCartReturn(WarehouseArea& area, Vec3 at, Vec2 size) {
    area.node().Add<BoxCollider>(Vec3{size.x, 2, size.y}, at + kUp).isTrigger = true;
}

}  // namespace mall::prefabs
