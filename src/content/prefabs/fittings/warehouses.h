// The parts of a shop that serves ready-made orders. The pool must have the kind of order.
//
//     const OrderPlan order{.type = PoolObjectType::IceCream, .icon = icons::kIceCream, .color = paint::kPink};
//     station.warehouse = AddWarehouse(station.node(), {2, 0, 5}, order);
//     AddOrderCounter<IceCreamTask>(station, {0, 0, 0}, order);
//     AddWarehouseHelper(shop, station, {.at = {-3, 0, 3}});
#pragma once

#include <concepts>

#include "content/prefabs/people/staff.h"
#include "world/staff/warehouse_helper.h"
#include "world/warehouse/warehouse.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall::prefabs {

struct OrderPlan {
    PoolObjectType type = PoolObjectType::Any;
    Picture icon;
    Color color = paint::kPink;
    float secondsToMake = 1.5f;
    int shelfCapacity = 6;
};

// The shelf is at `at`, with the machine behind it and the player's spot in front: 2.2 to the front and 1.6 to the
// back.
Warehouse& AddWarehouse(Node& parent, Vec3 at, const OrderPlan& order);

inline constexpr Vec2 kOrderCounterSize{2.8f, 0.9f};
// Whoever serves stands this far behind the counter.
inline constexpr Vec3 kBehindCounter{0, 0, 1.5f};

void LayOutOrderCounter(WarehouseTask& task, WarehouseStation& station, const OrderPlan& order);

// With the need bubble above it. Customers queue in front.
template <std::derived_from<WarehouseTask> T>
T& AddOrderCounter(WarehouseStation& station, Vec3 at, const OrderPlan& order) {
    T& task = station.node().AddChild("OrderCounter", at + kBehindCounter).Add<T>();
    LayOutOrderCounter(task, station, order);
    return task;
}

// The station must already have its warehouse and its counter.
void Employ(WarehouseHelper& helper, WarehouseStation& station);

template <std::derived_from<WarehouseHelper> T = WarehouseHelper>
T& AddWarehouseHelper(Node& parent, WarehouseStation& station, const StaffPlan& plan) {
    T& helper = AddStaff<T>(parent, "WarehouseHelper", plan);
    Employ(helper, station);
    return helper;
}

// A strip across the way out, where the player's cart is emptied.
void AddCartReturn(WarehouseArea& area, Vec3 at, Vec2 size);

}  // namespace mall::prefabs
