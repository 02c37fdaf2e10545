// The fourth map: a village street that turns uphill at its east end, to the outfitters round a square.
//
//     +--------+--------+--------+--------+ exit +-------+
//     | gifts  | cabins | boots  | coats  |      | cable |
//     |                                    square|  car  |
//     + . . . . . . . . . . . . . . . . . . . . . . . . .+
//     | sleds  |  skis  | chicken| burger |         rink |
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

// The second number of each pair is depth, from the street at 0 towards the square, so the village
// is 65 units wide and 39 deep.
constexpr Rect kVillage{{-38, 0}, {27, 39}};
// Keeps the village's full width but only the depths from 20 to 39. The street in front of that
// line belongs to no wing.
constexpr Rect kUpperWing{{kVillage.min.x, 20}, kVillage.max};
// The ski and sled shops stand at kStallZ, 1.5 nearer the street than the two food shops. The
// wing's spot, the lane's carpets, a booster and the exit all take kLaneX, so they move together;
// the lamps beside the lane have plain numbers and would stay behind.
constexpr float kStreetZ = 12.6f, kStallZ = 11.1f, kUpperZ = 33, kLaneX = 10;

// Declares the shops and their improvements in one fixed sequence. The references are held while
// later shops are added, so the objects that the builder returns must keep their addresses to the
// end.
void SellVillage(MapBuilder& map, Storey& village) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, village, {0, kStreetZ});
    auto& chicken = map.Shop(prefabs::kChickenShop, village, {-11, kStreetZ});
    map.Staff(burgers);
    auto& skis = map.Shop(prefabs::kSkiShop, village, {-21.5f, kStallZ});
    // Takes the first three shops by reference, so it can only come once all of them exist.
    TeachOpening(map, burgers, chicken, skis);

    map.OnSaleAtOnce(2);
    // A shop listed twice is staffed twice. Chicken gets two calls here, and burgers reaches two
    // with the one made before the lesson.
    for (PlacedShop* shop : {&chicken, &burgers, &skis, &chicken}) map.Staff(*shop);
    map.Upgrade(burgers);
    auto& sleds = map.StaffedShop(prefabs::kSledShop, village, {-31.5f, kStallZ});
    for (PlacedShop* shop : {&chicken, &skis, &sleds}) map.Upgrade(*shop);

    // The point is on the lane at depth 17.5, which is 2.5 short of the wing's edge at 20, and so
    // on the near side of the ground it stands for.
    map.Wing(village, kUpperWing, {kLaneX, 17.5f});
    auto& coats = map.StaffedShop(prefabs::kCoatShop, village, {0, kUpperZ});
    map.Extend(burgers);
    auto& boots = map.StaffedShop(prefabs::kBootShop, village, {-11.1f, kUpperZ});
    auto& cabins = map.StaffedShop(prefabs::kFittingRooms, village, {-22.2f, kUpperZ});
    map.Upgrade(coats);
    auto& gifts = map.StaffedShop(prefabs::kGiftShop, village, {-32.7f, kUpperZ});
    map.Upgrade(boots);
    auto& cableCar = map.StaffedShop(prefabs::kCableCars[0], village, {21, 29.5f});
    // Comes last and names all nine shops, since each must have been declared before it can be
    // completed. A new shop has to be added to this list by hand.
    for (PlacedShop* shop : {&burgers, &chicken, &skis, &sleds, &cabins, &gifts, &coats, &boots, &cableCar})
        map.Complete(*shop);
}

void FurnishStreets(MapBuilder& map, Storey& village) {
    const Palette& palette = map.palette;
    const Color stone = Color::Hex(0xD9A988);
    map.Carpet(village, {{-37, 2}, {26, 5.4f}}, stone);
    // The lane is 3.4 wide, from x = 8.3 to 11.7, and is cut at depth 20, the wing's edge, so that
    // no carpet lies across both parts. The row through the square ends at 8.3, where it meets the
    // lane without overlapping it.
    map.Carpet(village, {{kLaneX - 1.7f, 5.4f}, {kLaneX + 1.7f, 20}}, stone);
    map.Carpet(village, {{kLaneX - 1.7f, 20}, {kLaneX + 1.7f, 36.5f}}, stone);
    map.Carpet(village, {{-37, 23.4f}, {kLaneX - 1.7f, 26.8f}}, stone);
    map.Furnish(village, furniture::Bench(palette), {{-7.5f, 0.9f}, {7.5f, 0.9f}, {-19, 0.9f}, {-30, 0.9f}}, 180);
    map.Furnish(village, furniture::Planter(map.decor), {{-13, 0.9f}, {14, 0.9f}, {-24, 0.9f}, {22, 0.9f}});
    map.Furnish(village, furniture::Snowman(palette.accent),
                {{-5, 0.9f}, {10, 0.9f}, {-27.5f, 0.9f}, {13.5f, 33.2f}, {-9, 22.3f}});
    map.Furnish(village, furniture::Snowman(paint::kBlue),
                {{-16.5f, 0.9f}, {-36, 0.9f}, {6.8f, 10}, {2, 22.3f}, {-24, 19}});
    map.Furnish(village, furniture::Woodpile(), {{-33, 0.9f}, {6.8f, 13.5f}, {-20, 22.2f}, {-33, 22.2f}, {13.6f, 25}});
    // The lamps at x = 7.4 and 12.6 stand 2.6 from the middle of the lane, which leaves 0.9
    // between them and the carpet.
    map.Furnish(village, furniture::Lamp(map.decor),
                {{7.4f, 6.6f},
                 {12.6f, 6.6f},
                 {7.4f, 17},
                 {7.4f, 28},
                 {7.4f, 35},
                 {12.6f, 35},
                 {-5.5f, 22.6f},
                 {-16.6f, 22.6f},
                 {-27.5f, 22.6f}});
    map.Furnish(village, furniture::Pine(palette),
                {{13.7f, 28},
                 {13.7f, 37.5f},
                 {-18.5f, 18},
                 {-27, 18.4f},
                 {-36, 18.4f},
                 {-2, 21.2f},
                 {5.5f, 21.2f},
                 {-13, 21.2f}});
    map.Furnish(village, furniture::Igloo(), {{-31.5f, 18.2f}});
}

void FurnishVillage(MapBuilder& map, Storey& village) {
    FurnishStreets(map, village);
    map.Furnish(village, furniture::IceRink(), {{16.6f, 10.8f}});
    map.Furnish(village, furniture::Campfire(), {{23.5f, 8}, {-21.5f, 18.2f}});
    map.Furnish(village, furniture::Igloo(), {{24, 14}});
    map.Furnish(village, furniture::FestiveTree(), {{13.6f, 17.5f}});

    // This spot and both money bags lie on the street's carpet, which covers depths 2 to 5.4; the
    // second booster lies on the lane.
    map.BoosterSpot(village, {-12, 3.6f});
    map.BoosterSpot(village, {kLaneX, 9});
    map.MoneyBagSpot(village, {-24, 3.6f});
    map.MoneyBagSpot(village, {8, 3.6f});
}

// The storey has to come first, because every later step places something on it. The exit, at
// depth 37.5, is 1 past the end of the lane's carpet and 1.5 inside the village's far edge.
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
                        .decor = decors::alpine,
                        .layOut = LayOutMountain,
                        .surroundings = AddSnowfields,
                        .footprints = true};

}  // namespace mall
