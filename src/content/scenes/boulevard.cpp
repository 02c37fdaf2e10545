// The second map: cafes and a fairground round a crossing of avenues, and the dear shops on a terrace above them.
//
//     +----------+---------+ exit +---------+---------+
//     |   ATM    | watches |      |  bags   | glasses |
//     + . . . . . . . . . . . . . . . . . . . . . . . +
//     | massage  | beauty  | lift | make-up | lingerie|
//     +--------------------+      +-------------------+
//                          escalator
//     +----------+---------+      +---------+---------+
//     | coaster  :  toys   |      |ice cream|  juice  |
//     |          :         fountain                   |
//     |  plaza   : burger  |      | coffee  |   tea   |
//     +--------------------+      +-------------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/drink_shops.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kGround{{-27, 0}, {25, 39.5f}};
constexpr Rect kFairgroundWing{kGround.min, {-14.2f, kGround.max.y}};
constexpr Rect kTerrace{{-27, 47.5f}, {27, 83.5f}};
constexpr Rect kJewellersWing{{kTerrace.min.x, 70}, kTerrace.max};

void SellCafes(MapBuilder& map, Storey& ground) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, ground, {-8.5f, 12.6f});
    auto& coffee = map.Shop(prefabs::kCoffeeShop, ground, {8.5f, 12.6f});
    map.Staff(burgers);
    auto& tea = map.Shop(prefabs::kBubbleTeaShop, ground, {19.4f, 12.6f});
    TeachOpening(map, burgers, coffee, tea);

    map.OnSaleAtOnce(2);
    map.Staff(coffee);
    map.Staff(burgers);
    map.Staff(tea);
    auto& iceCream = map.Shop(prefabs::kIceCreamShop, ground, {8.5f, 34.1f});
    map.Upgrade(burgers);
    map.Staff(iceCream);
    map.Upgrade(coffee);
    auto& juice = map.Shop(prefabs::kJuiceBar, ground, {19.4f, 32.6f});
    map.Staff(juice);
    auto& toys = map.Shop(prefabs::kToyShop, ground, {-8.5f, 34.1f});
    map.Staff(toys);
    map.Extend(burgers);
    for (PlacedShop* shop : {&tea, &iceCream, &juice}) map.Upgrade(*shop);

    map.Wing(ground, kFairgroundWing, {-12.2f, 3.6f});
    map.Upgrade(toys);
    for (PlacedShop* shop : {&burgers, &coffee, &tea, &iceCream, &juice, &toys}) map.Complete(*shop);
}

void SellBoutiques(MapBuilder& map, Storey& terrace) {
    constexpr float kFrontRow = 59, kBackRow = 77.7f;
    const auto open = [&](const prefabs::ShopKind& kind, Vec2 place) -> PlacedShop& {
        PlacedShop& shop = map.Shop(kind, terrace, place);
        map.Staff(shop);
        return shop;
    };
    auto& beauty = open(prefabs::kBeautyShop, {-10, kFrontRow});
    auto& makeUp = open(prefabs::kMakeUpShop, {10, kFrontRow});
    map.Upgrade(beauty);
    auto& lingerie = open(prefabs::kLingerieShop, {21.2f, kFrontRow});
    map.Upgrade(makeUp);
    auto& massage = open(prefabs::kMassageRoom, {-21.2f, kFrontRow});
    map.Upgrade(lingerie);
    map.Extend(massage);

    map.Wing(terrace, kJewellersWing, {0, 68});
    auto& watches = open(prefabs::kWatchShop, {-10, kBackRow});
    map.Upgrade(beauty);
    auto& bags = open(prefabs::kBagShop, {10, kBackRow});
    map.Upgrade(watches);
    auto& cash = open(prefabs::kCashMachines, {-21.2f, kBackRow + 0.5f});
    map.Upgrade(bags);
    auto& sunglasses = open(prefabs::kSunglassesShop, {21.2f, kBackRow});
    for (PlacedShop* shop : {&makeUp, &sunglasses, &lingerie, &massage, &cash, &watches, &bags}) map.Complete(*shop);
}

void FurnishGround(MapBuilder& map, Storey& ground) {
    map.BoosterSpot(ground, {12, 3.6f});
    map.MoneyBagSpot(ground, {-7, 3.6f});
    map.MoneyBagSpot(ground, {14, 23.8f});
}

void FurnishTerrace(MapBuilder& map, Storey& terrace) {
    map.BoosterSpot(terrace, {-8, 51});
    map.MoneyBagSpot(terrace, {8, 51});
}

void LayOutBoulevard(MapBuilder& map) {
    Storey& ground = map.Floor(kGround);
    Storey& terrace = map.UpperFloor(kTerrace, {0, 60});
    map.Entrance(ground, 0);
    SellCafes(map, ground);
    map.Escalator(ground, terrace, 0);
    SellBoutiques(map, terrace);
    map.Exit(terrace, {0, 82});

    FurnishGround(map, ground);
    FurnishTerrace(map, terrace);
}

}  // namespace

const MapPlan kBoulevard{.name = "Boulevard", .palette = palettes::luxury, .layOut = LayOutBoulevard};

}  // namespace mall
