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
//     | carousel : burger  |      | coffee  |   tea   |
//     +--------------------+      +-------------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/drink_shops.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/rides.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kGround{{-27, 0}, {25, 39.5f}};
// Takes its outer edges from the ground floor and so follows when that is resized; only the inner
// edge at -14.2 is its own.
constexpr Rect kFairgroundWing{kGround.min, {-14.2f, kGround.max.y}};
constexpr Rect kTerrace{{-27, 47.5f}, {27, 83.5f}};
// The back 11.8 of the terrace, over its whole width. The shops of kBackRow stand in it, those of
// kFrontRow in front of it.
constexpr Rect kJewellersWing{{kTerrace.min.x, 71.7f}, kTerrace.max};

// Shop and Staff are mostly called apart here, so that other steps can come between: the burger
// shop is staffed before the tea shop is placed, the coffee shop only after the opening lesson.
// The references are used down to the last line, so a placed shop must stay where it is in memory
// while more are added.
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

    // The point is 2 outside the wing's edge, on the front carpet, so it can be reached without
    // entering the wing. The coaster at x -20.7 stands inside, and so is placed after this call.
    map.Wing(ground, kFairgroundWing, {-12.2f, 3.6f});
    auto& coaster = map.StaffedShop(prefabs::kRollerCoasters[0], ground, {-20.7f, 29.8f});
    map.Upgrade(toys);
    for (PlacedShop* shop : {&burgers, &coffee, &tea, &coaster, &iceCream, &juice, &toys}) map.Complete(*shop);
}

void SellBoutiques(MapBuilder& map, Storey& terrace) {
    constexpr float kFrontRow = 59, kBackRow = 77.7f;
    auto& beauty = map.StaffedShop(prefabs::kBeautyShop, terrace, {-10, kFrontRow});
    auto& makeUp = map.StaffedShop(prefabs::kMakeUpShop, terrace, {10, kFrontRow});
    map.Upgrade(beauty);
    auto& lingerie = map.StaffedShop(prefabs::kLingerieShop, terrace, {21.2f, kFrontRow});
    map.Upgrade(makeUp);
    auto& massage = map.StaffedShop(prefabs::kMassageRoom, terrace, {-21.2f, kFrontRow});
    map.Upgrade(lingerie);
    map.Extend(massage);

    // As with the fairground, the point is just outside: 69.6 against the wing's edge at 71.7. The
    // four shops placed below stand at 77.7 or further back, all inside the wing, so keep them
    // after this call.
    map.Wing(terrace, kJewellersWing, {0, 69.6f});
    auto& watches = map.StaffedShop(prefabs::kWatchShop, terrace, {-10, kBackRow});
    map.Upgrade(beauty);
    auto& bags = map.StaffedShop(prefabs::kBagShop, terrace, {10, kBackRow});
    map.Upgrade(watches);
    auto& cash = map.StaffedShop(prefabs::kCashMachines, terrace, {-21.2f, kBackRow + 0.5f});
    map.Upgrade(bags);
    auto& sunglasses = map.StaffedShop(prefabs::kSunglassesShop, terrace, {21.2f, kBackRow});
    // The beauty shop is not in the list; it is the one shop here that has two Upgrade calls
    // above.
    for (PlacedShop* shop : {&makeUp, &sunglasses, &lingerie, &massage, &cash, &watches, &bags}) map.Complete(*shop);
}

void FurnishGround(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    const Color carpet = palette.wall.Lighter(0.25f);
    // Stops at -13.5, short of the fairground's edge at -14.2. The fairground's own carpet stops
    // at -14.8, so no carpet lies across that line.
    map.Carpet(ground, {{-13.5f, 2}, {24, 5.2f}}, carpet);
    map.Carpet(ground, {{-1.8f, 5.8f}, {1.8f, 21}}, carpet);
    map.Carpet(ground, {{-1.8f, 27}, {1.8f, 38.5f}}, carpet);
    map.Carpet(ground, {{-13.5f, 22.2f}, {-2.8f, 25.6f}}, carpet);
    map.Carpet(ground, {{2.8f, 22.2f}, {24, 25.6f}}, carpet);
    // The avenues' carpets leave room for this: its footprint of 3.3 reaches 1.65 from the middle,
    // while the nearest carpets begin 2.8 away to the sides and 3 in front and behind.
    map.Furnish(ground, furniture::Fountain(palette), {{0, 24}});
    map.Furnish(ground, furniture::Lamp(map.decor), {{-2.9f, 6.6f}, {2.9f, 6.6f}, {-2.9f, 18.6f}, {2.9f, 18.6f}});
    map.Furnish(ground, furniture::Topiary(palette),
                {{-5.7f, 0.9f},
                 {5.7f, 0.9f},
                 {9.7f, 0.9f},
                 {-9.7f, 0.9f},
                 {24, 0.9f},
                 {-3.1f, 37.3f},
                 {3.1f, 37.3f},
                 {-3.1f, 30},
                 {3.1f, 30}});
    map.Furnish(ground, furniture::Sofa(palette.accent), {{-7.7f, 0.9f}, {7.7f, 0.9f}, {17, 0.9f}}, 180);
    map.Furnish(ground, furniture::Planter(map.decor), {{13, 0.9f}, {21, 0.9f}});
    // Turned to run along the avenue. Unturned, a bed 4 long at x 3 would reach from 1 to 5 and
    // cover the carpet's edge at 1.8.
    map.Furnish(ground, furniture::Flowers(palette, 4, paint::kYellow), {{-3, 12.6f}, {3, 12.6f}}, 90);

    // One spot of each kind lies on the front carpet and one on the avenue that crosses, and the
    // furniture above keeps off both.
    map.BoosterSpot(ground, {12, 3.6f});
    map.BoosterSpot(ground, {-7, 24});
    map.MoneyBagSpot(ground, {-7, 3.6f});
    map.MoneyBagSpot(ground, {14, 24});
}

// Everything here stands within the wing, between x -27 and -14.2, and in front of y 20. The part
// behind is left to the coaster, which is placed at 29.8.
void FurnishFairground(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    map.Decorate(ground, Model(models::Lawn, {7, 16}, palette.ground), {-22.3f, 10.2f});
    map.Carpet(ground, {{-18, 2}, {-14.8f, 19.8f}}, paint::kOrange.Lighter(0.25f));
    map.Furnish(ground, furniture::Carousel(palette), {{-21.7f, 5.5f}});
    map.Furnish(ground, furniture::BigWheel(palette), {{-21.2f, 13}});
    map.Furnish(ground, furniture::Tent(paint::kTeal), {{-24.6f, 16.5f}});
    map.Furnish(ground, furniture::Balloons(), {{-26, 1}, {-15, 1}, {-25, 10.5f}});
    // Turned side on to fit: unturned, a bench 1.9 long at -26.3 would reach -27.25, past the
    // floor's edge at -27.
    map.Furnish(ground, furniture::Bench(palette), {{-26.3f, 5}, {-26.3f, 12.5f}}, 270);
    map.Furnish(ground, furniture::Flowers(palette, 4, paint::kRed), {{-20.5f, 0.9f}});
}

void FurnishTerrace(MapBuilder& map, Storey& terrace) {
    const Palette& palette = map.palette;
    const Color carpet = palette.accent.Darker(0.08f);
    map.Carpet(terrace, {{-26, 49.6f}, {26, 52.8f}}, carpet);
    map.Carpet(terrace, {{-26, 68}, {26, 71.3f}}, carpet);
    map.Carpet(terrace, {{-1.9f, 72}, {1.9f, 81}}, palette.trim.Lighter(0.45f));
    map.Furnish(terrace, furniture::Sofa(palette.wall), {{-8, 48.5f}, {8, 48.5f}, {-20, 48.5f}, {20, 48.5f}}, 180);
    map.Furnish(terrace, furniture::Planter(map.decor), {{-14, 48.4f}, {14, 48.4f}});
    map.Furnish(terrace, furniture::Topiary(palette),
                {{-3, 50}, {3, 50}, {-26, 48.4f}, {26, 48.4f}, {-3.4f, 82.5f}, {3.4f, 82.5f}});
    map.Carpet(terrace, {{-3.6f, 53.3f}, {3.6f, 58}}, palette.wall.Lighter(0.25f));
    // Leaves bare the point {0, 60} that UpperFloor is given: the carpet in front ends at 58 and
    // this footprint begins at 63.95.
    map.Furnish(terrace, furniture::Fountain(palette), {{0, 65.6f}});
    map.Furnish(terrace, furniture::Lamp(map.decor), {{-4.1f, 54.5f}, {4.1f, 54.5f}, {-4.1f, 64}, {4.1f, 64}});
    map.Furnish(terrace, furniture::Jewel(paint::kSky), {{-3.4f, 76}});
    map.Furnish(terrace, furniture::Jewel(palette.accent), {{3.4f, 76}});

    map.BoosterSpot(terrace, {-8, 51.2f});
    map.MoneyBagSpot(terrace, {8, 51.2f});
}

// Entrance, escalator and exit are all at x 0, in line with the carpets down the middle, so moving
// one means moving the rest. Both storeys are made first because the escalator takes the two of
// them.
void LayOutBoulevard(MapBuilder& map) {
    Storey& ground = map.Floor(kGround);
    Storey& terrace = map.UpperFloor(kTerrace, {0, 60});
    map.Entrance(ground, 0);
    SellCafes(map, ground);
    map.Escalator(ground, terrace, 0);
    SellBoutiques(map, terrace);
    map.Exit(terrace, {0, 82});

    FurnishGround(map, ground);
    FurnishFairground(map, ground);
    FurnishTerrace(map, terrace);
}

}  // namespace

const MapPlan kBoulevard{.name = "Boulevard",
                         .palette = palettes::luxury,
                         .decor = decors::boulevard,
                         .layOut = LayOutBoulevard,
                         .surroundings = AddFormalGardens};

}  // namespace mall
