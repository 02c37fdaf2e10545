// Shops that hand their goods over a counter, and the parts that they share.
#pragma once

#include <concepts>
#include <functional>

#include "content/models/stalls/stalls.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/fittings/warehouses.h"
#include "content/prefabs/shop_kind.h"
#include "shops/counters/attraction_counters.h"

namespace mall::prefabs {

// One thing, carried off.
extern const ShopKind kToyShop, kIceCreamShop, kMusselShop, kHotDogShop, kFlamingoShop, kSkiShop, kSledShop, kGiftShop,
    kRamenCounter;
// A towel counter, with a pool beside it.
extern const ShopKind kSunbedPool, kHammockPool, kLoungerPool;
// Its customers come by water, and no others come at all.
extern const ShopKind kBoatDriveThrough;

// ---- Shelves

void LayOutShelf(DriveThroughTask& task);

// An order counter whose top is the shelf.
template <std::derived_from<DriveThroughTask> T>
T& AddShelfCounter(WarehouseStation& station, Vec3 at, const OrderPlan& order) {
    T& task = AddOrderCounter<T>(station, at, order);
    LayOutShelf(task);
    if constexpr (std::derived_from<T, GearTask>) task.TaskVisual = station.customerNeedVisual;
    return task;
}

// ---- Upgrades

// Dresses the shop for its opening, and offers two upgrades of three looks each.
using Dresser = std::function<void(Node& look, models::Grade grade)>;
std::vector<ShopOffer> AddGradedLooks(Node& shop, OwnershipType type, Vec3 pad, const Dresser& dress);

// ---- The stall
//
//      giant   booth   warehouse
//      money  counter   helper
//     upgrade   line   helper's pad

struct Stall {
    static constexpr Vec2 kSize{9, 10};
    static constexpr Vec3 kCounterAt{-0.2f, 0, 0.2f};
    static constexpr Vec3 kOpeningPad{0, 0, -2.5f}, kUpgradePad{-2.8f, 0, -3.3f}, kStaffPad{2.6f, 0, -3.3f};

    OwnershipType type;
    OwnershipType staffType;
    PoolObjectType goods;
    models::Prop carriedAs;
    void (*giant)(MeshBuilder&);
    Color color;

    OrderPlan Order() const;
    StaffPlan Staff() const;
    // The area and the station that has no counter yet, on a node of kSize.
    template <std::derived_from<WarehouseArea> TArea, std::derived_from<WarehouseStation> TStation>
    TStation& AddTo(Node& node, const ShopSite& site) const {
        auto& area = AddArea<TArea>(node, type);
        auto& station = AddStation<TStation>(node, "Station", AddLine(node), {});
        Furnish(area, station, site);
        return station;
    }
    void Dress(Node& look, models::Grade grade) const;

private:
    static WaitingLine& AddLine(Node& node);
    void Furnish(WarehouseArea& area, WarehouseStation& station, const ShopSite& site) const;
};

// Along the front and the sides of a footprint, so that no order leaves the shop.
void FenceInCart(WarehouseArea& area, Vec2 size);

}  // namespace mall::prefabs
