/*
 * Builds the stalls that hand one kind of product over a counter, out of one row of data and one
 * shared recipe. A Stall row holds the shop's type, its helper's type, the product, the look and
 * the colour. HandOutShop turns a row and a task class into a ShopKind, whose build function runs
 * when a site is to be filled: station first, then the order counter and helper that need it, then
 * the upgrade looks and staff entry.
 */
#include "content/prefabs/shops/counters.h"
#include "shops/counters/hand_out_counters.h"

namespace mall::prefabs {
namespace {

using namespace models;
using namespace paint;
using Type = OwnershipType;
using Order = PoolObjectType;

constexpr Stall kToys{Type::ToyArea, Type::ToyAreaHelper, Order::TeddyBear, Prop::TeddyBear, GiantTeddy, kPurple};
constexpr Stall kIceCream{
    Type::IceCreamArea, Type::IceCreamAreaHelper, Order::IceCreamArea, Prop::IceCream, GiantCone, kPink};
constexpr Stall kMussels{Type::MusselArea, Type::MusselAreaHelper, Order::Mussel, Prop::Mussel, GiantMussel, kBlue};
constexpr Stall kHotDogs{Type::HotDog, Type::HotDogHelper, Order::HotDog, Prop::HotDog, GiantHotDog, kRed};
constexpr Stall kFlamingos{
    Type::FlamingoArea, Type::FlamingoAreaHelper, Order::Flamingo, Prop::Flamingo, GiantFlamingo, kTeal};
constexpr Stall kSkis{Type::Ski, Type::SkiHelper, Order::Ski, Prop::Ski, GiantSkis, kBlue};
constexpr Stall kSleds{Type::Sled, Type::SledHelper, Order::Sled, Prop::Sled, GiantSled, kTeal};
constexpr Stall kGifts{Type::GiftArea, Type::GiftHelper, Order::GiftBox, Prop::GiftBox, GiantGift, kGreen};
// The type is Pizza2, the same value that RamenPot in kitchen.cpp gives its fix as shopType.
constexpr Stall kRamen{Type::Pizza2, Type::NoodleHelper, Order::Ramen, Prop::Ramen, GiantRamen, kOrange};

// The stall is a template argument, so the build lambda can name it without a capture. That needs
// a constant with static storage, as the rows above are.
template <const Stall& stall, class TTask, class TArea = WarehouseArea, class TStation = WarehouseStation,
          class THelper = WarehouseHelper>
constexpr ShopKind HandOutShop(std::string_view id) {
    const auto build = [](const ShopSite& site) -> BuiltShop {
        auto& station = stall.AddTo<TArea, TStation>(site.shop, site);
        AddOrderCounter<TTask>(station, Stall::kCounterAt, stall.Order());
        Node& helper = AddWarehouseHelper<THelper>(site.shop, station, stall.Staff()).node();
        // bind_front keeps its own copy of the stall for the later calls to Dress.
        return {.area = site.shop.Get<Area>(),
                .upgrades =
                    AddGradedLooks(site.shop, stall.type, Stall::kUpgradePad, std::bind_front(&Stall::Dress, stall)),
                .staff = {{.name = "Helper", .type = stall.staffType, .pad = Stall::kStaffPad, .shows = {helper}}}};
    };
    return {.type = stall.type, .id = id, .size = Stall::kSize, .pad = Stall::kOpeningPad, .build = build};
}

}  // namespace

// The classes after the task go in the order area, station, helper, and those left out fall back
// to the Warehouse ones. Mussels, for instance, replace two and keep WarehouseHelper.
const ShopKind kToyShop = HandOutShop<kToys, ToyTask, ToyArea, ToyStation, ToyHelper>("toys");
const ShopKind kIceCreamShop =
    HandOutShop<kIceCream, IceCreamTask, IceCreamArea, IceCreamStation, IceCreamHelper>("iceCream");
const ShopKind kMusselShop = HandOutShop<kMussels, MusselTask, MusselArea, MusselStation>("mussels");
const ShopKind kHotDogShop = HandOutShop<kHotDogs, HotDogTask>("hotDogs");
const ShopKind kFlamingoShop = HandOutShop<kFlamingos, FlamingoTask>("flamingos");
const ShopKind kSkiShop = HandOutShop<kSkis, SkiTask>("skis");
const ShopKind kSledShop = HandOutShop<kSleds, SledTask>("sleds");
const ShopKind kGiftShop = HandOutShop<kGifts, GiftBoxTask>("gifts");
const ShopKind kRamenCounter = HandOutShop<kRamen, RamenTask>("ramenCounter");

}  // namespace mall::prefabs
