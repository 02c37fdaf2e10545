// The fourth map: a village street that turns uphill at its east end, to the outfitters round a square.
//
//     +--------+--------+--------+--------+ exit +-------+
//     | gifts  | cabins | boots  | coats  |      | cable |
//     |                                    square|  car  |
//     + . . . . . . . . . . . . . . . . . . . . . . . . .+
//     | sleds  |  skis  | chicken| burger |        grove |
//     +-----------------------------+   +----------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/fitting_rooms.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/rides.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kVillage{{-38, 0}, {27, 39}};
constexpr Rect kUpperWing{{kVillage.min.x, 20}, kVillage.max};
constexpr float kStreetZ = 12.6f, kStallZ = 11.1f, kUpperZ = 33, kLaneX = 10;

void SellVillage(MapBuilder& map, Storey& village) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, village, {0, kStreetZ});
    auto& chicken = map.Shop(prefabs::kChickenShop, village, {-11, kStreetZ});
    map.Staff(burgers);
    auto& skis = map.Shop(prefabs::kSkiShop, village, {-21.5f, kStallZ});
    TeachOpening(map, burgers, chicken, skis);

    map.OnSaleAtOnce(2);
    for (PlacedShop* shop : {&chicken, &burgers, &skis, &chicken}) map.Staff(*shop);
    map.Upgrade(burgers);
    auto& sleds = map.StaffedShop(prefabs::kSledShop, village, {-31.5f, kStallZ});
    for (PlacedShop* shop : {&chicken, &skis, &sleds}) map.Upgrade(*shop);

    map.Wing(village, kUpperWing, {kLaneX, 17.5f});
    auto& coats = map.StaffedShop(prefabs::kCoatShop, village, {0, kUpperZ});
    map.Extend(burgers);
    auto& boots = map.StaffedShop(prefabs::kBootShop, village, {-11.1f, kUpperZ});
    auto& cabins = map.StaffedShop(prefabs::kFittingRooms, village, {-22.2f, kUpperZ});
    map.Upgrade(coats);
    auto& gifts = map.StaffedShop(prefabs::kGiftShop, village, {-32.7f, kUpperZ});
    map.Upgrade(boots);
    auto& cableCar = map.StaffedShop(prefabs::kCableCars[0], village, {21, 29.5f});
    for (PlacedShop* shop : {&burgers, &chicken, &skis, &sleds, &cabins, &gifts, &coats, &boots, &cableCar})
        map.Complete(*shop);
}

void FurnishVillage(MapBuilder& map, Storey& village) {
    const Palette& palette = map.palette;
    const Color runner = palette.accent.Lighter(0.25f);
    map.Carpet(village, {{-37, 2}, {26, 5.2f}}, runner);
    map.Carpet(village, {{kLaneX - 1.7f, 5.8f}, {kLaneX + 1.7f, 19.4f}}, runner);
    map.Carpet(village, {{-37, 23.2f}, {14, 26.4f}}, runner);
    map.Carpet(village, {{kLaneX - 1.7f, 27}, {kLaneX + 1.7f, 36.5f}}, runner);
    map.Furnish(village, furniture::Bench(palette), {{-7.5f, 0.9f}, {7.5f, 0.9f}, {-19, 0.9f}, {-30, 0.9f}}, 180);
    map.Furnish(village, furniture::Snowman(palette.accent), {{-10, 0.9f}, {10, 0.9f}, {-27, 0.9f}, {13.5f, 31}});
    map.Furnish(village, furniture::Snowman(paint::kBlue), {{-16, 0.9f}, {-36, 0.9f}, {6.6f, 12}, {-15, 21.2f}});
    map.Furnish(village, furniture::Lamp(), {{6.6f, 6.6f}, {6.6f, 17}, {6.6f, 28}, {-22.5f, 0.9f}});
    map.Furnish(
        village, furniture::Pine(palette),
        {{13.7f, 8}, {13.7f, 16}, {13.7f, 28}, {13.7f, 37.5f}, {-21, 18}, {-26, 18.4f}, {-31, 18}, {-36, 18.4f}});
    map.Furnish(village, furniture::Sofa(palette.foliage), {{13.9f, 12}, {13.9f, 34}}, 90);
    map.Furnish(village, furniture::Sofa(palette.foliage), {{-4, 21.2f}, {-19, 21.2f}, {-30, 21.2f}}, 180);
    map.Carpet(village, {{16, 6.5f}, {26, 16}}, paint::kSnow);
    map.Furnish(village, furniture::Pine(palette), {{18, 14}, {24.5f, 14.5f}, {21, 11.5f}, {24.5f, 8.5f}});
    map.Furnish(village, furniture::Snowman(paint::kGreen), {{18, 8.5f}, {21.5f, 8}, {22, 0.9f}});

    map.BoosterSpot(village, {-12, 3.6f});
    map.BoosterSpot(village, {kLaneX, 9});
    map.MoneyBagSpot(village, {-24, 3.6f});
    map.MoneyBagSpot(village, {8, 3.6f});
}

void LayOutMountain(MapBuilder& map) {
    Storey& village = map.Floor(kVillage);
    map.Entrance(village, 0);
    SellVillage(map, village);
    map.Exit(village, {kLaneX, 37.5f});
    FurnishVillage(map, village);
}

}  // namespace

const MapPlan kMountain{.name = "Mountain",
                        .palette = palettes::mountain,
                        .layOut = LayOutMountain,
                        .surroundings = AddSnowfields,
                        .footprints = true};

}  // namespace mall
