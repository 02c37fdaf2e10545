// Counters that hand out from a shelf.
#pragma once

#include <concepts>

#include "content/prefabs/warehouses.h"
#include "shops/counters/attraction_counters.h"

namespace mall::prefabs {

void LayOutShelf(DriveThroughTask& task);

// An order counter whose top is the shelf.
template <std::derived_from<DriveThroughTask> T>
T& AddShelfCounter(WarehouseStation& station, Vec3 at, const OrderPlan& order) {
    T& task = AddOrderCounter<T>(station, at, order);
    LayOutShelf(task);
    if constexpr (std::derived_from<T, GearTask>) task.TaskVisual = station.customerNeedVisual;
    return task;
}

}  // namespace mall::prefabs
