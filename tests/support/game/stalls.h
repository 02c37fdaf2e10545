// The least that is a shop: a line, a till, a helper and one upgrade.
#pragma once

#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shop_kind.h"
#include "customers/customer.h"

namespace mall::prefabs {

// Serves as any station does, and only when that has finished sends the customer on from this
// area's type.
class Stall final : public Station {
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override {
        co_await Station::WaitForCustomer(customer, token);
        customer->RouteOn(MyArea->ownershipType);
    }
};

// The type is a template argument, so each instance takes the site alone and can be the build
// function of a ShopKind.
template <OwnershipType Type>
BuiltShop BuildStall(const ShopSite& site) {
    Node& shop = site.shop;
    auto& area = AddArea<TestArea>(shop, Type);
    auto& stall = AddStation<Stall>(shop, "Stall", AddWaitingLine(shop, {.places = 3}), AddMoneyPile(shop, {-3, 0, 0}));
    AddTask(stall, "Till", {.at = {0, 0, 2.5f}});
    auto& helper = AddStaff(shop, "Helper", {.at = {-3, 0, 3}});
    // Called once the till's task is in the shop, so that it is there to be assigned.
    AssignTasks(helper, shop);
    // The three looks are empty nodes, enough to be chosen between.
    const auto looks = ThreeOptions(Type, shop.AddChild("Plain"), shop.AddChild("Smart"), shop.AddChild("Grand"));
    return {.area = area,
            .upgrades = {{.pad = {3, 0, 2.5f}, .options = looks}},
            .staff = {{.name = "Helper", .pad = {3, 0, -2}, .shows = {helper.node()}}}};
}

// The kinds here differ only in type and id, so a row of them has separate areas on plots of equal
// size, 9 by 8.
inline const ShopKind kHats{
    .type = OwnershipType::HatArea, .id = "hats", .size = {9, 8}, .build = BuildStall<OwnershipType::HatArea>};
inline const ShopKind kToys{
    .type = OwnershipType::ToyArea, .id = "toys", .size = {9, 8}, .build = BuildStall<OwnershipType::ToyArea>};
inline const ShopKind kSkis{
    .type = OwnershipType::Ski, .id = "skis", .size = {9, 8}, .build = BuildStall<OwnershipType::Ski>};

}  // namespace mall::prefabs
