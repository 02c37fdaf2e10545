// The third map: a sandbank cut by berths, with snacks at its foot, beachwear half way and a lido at its head.
//
//     +--------------------+ exit +-------------------+
//     |  lighthouse, beach |      |  aqua   |         |
//     |      loungers      |      |  park   |  beach  |
//     |      sunbeds       |      |     hammocks      |
//     + ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ . . . . ~ ~ ~ ~ ~ ~ ~ ~ ~ +
//     |  boats   |flamingos|      | drinks  |necklaces|
//     + ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ . . . . ~ ~ ~ ~ ~ ~ ~ ~ ~ +
//     |   dive   |  hats   |      |swimsuits|  surf   |
//     | ~ ~ ~ ~ ~ ~ ~ ~ ~ ~         ~ ~ ~ ~ ~ ~ ~ ~ ~ |
//     | mussels  | burger  |      |  fish   | hot dogs|
//     +--------------------+      +-------------------+
#include <array>

#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/rides.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

// One storey, 54 wide and 107 deep. The harbour wing takes its full width from z 49.8 to 70.9, and
// the lido starts exactly where that ends, so there is no gap between them.
constexpr Rect kSandbank{{-27, 0}, {27, 107}};
constexpr Rect kHarbourWing{{kSandbank.min.x, 49.8f}, {kSandbank.max.x, 70.9f}};
constexpr Rect kLidoWing{{kSandbank.min.x, kHarbourWing.max.y}, kSandbank.max};
constexpr float kSnackZ = 12.6f, kBeachwearZ = 34.5f, kHarbourZ = 55.5f, kPoolZ = 76.4f, kHeadZ = 93;
// A second way from row to row, between the inner and the outer shops.
constexpr float kSideWayX = 14.6f;

// Sells the part that is open without a wing. The first three shops are placed before the lesson
// that refers to them. After that each new shop alternates with an upgrade of an older one, so
// that all eight have had one upgrade when Complete is called on them.
void SellSnacksAndBeachwear(MapBuilder& map, Storey& sand) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, sand, {-8.5f, kSnackZ});
    auto& fish = map.Shop(prefabs::kFishAndChipsShop, sand, {8.5f, kSnackZ});
    map.Staff(burgers);
    auto& hotDogs = map.Shop(prefabs::kHotDogShop, sand, {21, 14.1f});
    TeachOpening(map, burgers, fish, hotDogs);

    map.OnSaleAtOnce(2);
    // The fish shop is listed twice on purpose of count: with the earlier call for the burgers,
    // both of these end with two calls to Staff, and the hot dogs with one.
    for (PlacedShop* shop : {&fish, &burgers, &hotDogs, &fish}) map.Staff(*shop);
    auto& mussels = map.StaffedShop(prefabs::kMusselShop, sand, {-21, 14.1f});
    map.Upgrade(burgers);
    auto& hats = map.StaffedShop(prefabs::kHatShop, sand, {-8.3f, kBeachwearZ});
    map.Upgrade(fish);
    auto& swimsuits = map.StaffedShop(prefabs::kSwimsuitShop, sand, {8.3f, kBeachwearZ});
    map.Upgrade(hotDogs);
    auto& dive = map.StaffedShop(prefabs::kDiveShop, sand, {-21, kBeachwearZ});
    map.Upgrade(mussels);
    auto& surf = map.StaffedShop(prefabs::kSurfShop, sand, {21, kBeachwearZ});
    for (PlacedShop* shop : {&hats, &swimsuits, &dive, &surf}) map.Upgrade(*shop);
    for (PlacedShop* shop : {&burgers, &fish, &hotDogs, &mussels, &hats, &swimsuits, &dive, &surf}) map.Complete(*shop);
}

void SellHarbourAndLido(MapBuilder& map, Storey& sand) {
    map.Wing(sand, kHarbourWing, {0, 47.6f});
    auto& flamingos = map.StaffedShop(prefabs::kFlamingoShop, sand, {-8.5f, kHarbourZ + 0.5f});
    auto& drinks = map.StaffedShop(prefabs::kDrinkMachines, sand, {8.5f, kHarbourZ + 0.5f});
    auto& necklaces = map.StaffedShop(prefabs::kNecklaceShop, sand, {21, kHarbourZ});
    auto& boats = map.StaffedShop(prefabs::kBoatDriveThrough, sand, {-20.9f, kHarbourZ + 0.5f});
    // The drink machines are left out here and go straight to Complete below.
    for (PlacedShop* shop : {&flamingos, &necklaces, &boats}) map.Upgrade(*shop);

    map.Wing(sand, kLidoWing, {0, 68.7f});
    auto& sunbeds = map.StaffedShop(prefabs::kSunbedPool, sand, {-13, kPoolZ});
    // The three pools get one more call to Staff on top of StaffedShop; the aqua park doesn't.
    map.Staff(sunbeds);
    auto& hammocks = map.StaffedShop(prefabs::kHammockPool, sand, {13, kPoolZ});
    map.Staff(hammocks);
    auto& loungers = map.StaffedShop(prefabs::kLoungerPool, sand, {-13, kHeadZ});
    map.Staff(loungers);
    auto& aquaPark = map.StaffedShop(prefabs::kAquaParks[0], sand, {10, 97.3f});
    for (PlacedShop* shop : {&drinks, &flamingos, &necklaces, &boats, &sunbeds, &hammocks, &loungers, &aquaPark})
        map.Complete(*shop);
}

// Each runs across the sandbank in front of a row of shops, and the avenue crosses them all.
void FurnishPromenade(MapBuilder& map, Storey& sand, float z) {
    // The strip reaches 1.4 to either side of z, a figure that FurnishWalks repeats to fit the
    // avenue between the strips. Palms and life rings stand at 26.2, past the carpet's end at 25.4
    // but within the sandbank's edge at 27.
    map.Carpet(sand, {{-25.4f, z - 1.4f}, {25.4f, z + 1.4f}}, paint::kSnow);
    map.Furnish(sand, furniture::Palm(map.palette), {{-26.2f, z + 1}, {26.2f, z + 1}});
    map.Furnish(sand, furniture::LifeRing(), {{-26.2f, z - 0.8f}, {26.2f, z - 0.8f}});
}

void FurnishWalks(MapBuilder& map, Storey& sand) {
    // The third and fourth end just short of a wing: 48.1 + 1.4 = 49.5 against 49.8, and 69.1 +
    // 1.4 = 70.5 against 70.9.
    constexpr std::array kPromenades{3.6f, 27.2f, 48.1f, 69.1f, 85.5f};
    for (const float z : kPromenades) FurnishPromenade(map, sand, z);
    for (std::size_t i = 0; i < kPromenades.size(); ++i) {
        // The avenue fills the stretch from one promenade to the next: first from 5 to 25.8, last
        // from 86.9 to 104, just before the exit. The test on i + 1 keeps the last round from
        // reading past the array. The shortest stretch, 70.5 to 84.1, is 13.6 long, so the palms
        // at 11.3 still fit.
        const float from = kPromenades[i] + 1.4f, to = i + 1 < kPromenades.size() ? kPromenades[i + 1] - 1.4f : 104;
        map.Carpet(sand, {{-1.7f, from}, {1.7f, to}}, map.palette.trim);
        map.Furnish(sand, furniture::Lamp(map.decor), {{-2.3f, from + 1.6f}, {2.3f, from + 1.6f}});
        map.Furnish(sand, furniture::Palm(map.palette), {{-2.35f, from + 11.3f}, {2.35f, from + 11.3f}});
    }
    map.Furnish(sand, furniture::Bench(map.palette), {{-8, 0.9f}, {8, 0.9f}, {-18, 0.9f}, {18, 0.9f}}, 180);
    map.Furnish(sand, furniture::Planter(map.decor), {{-12, 0.9f}, {12, 0.9f}, {-22, 0.9f}, {22, 0.9f}});
    map.Furnish(sand, furniture::LifeRing(), {{-5.5f, 0.9f}, {5.5f, 0.9f}});
}

// Four of them behind a row of shops, where the boats show over its roofs.
void FurnishBerths(MapBuilder& map, Storey& sand, float z, Color sail, Color hull) {
    constexpr Vec2 kSize{10.6f, 5.8f};
    for (const float side : {-1.0f, 1.0f}) {
        // The 1.2 is added after the mirroring, so min stays below max on both sides: -15.8 to
        // -13.4 on the left, 13.4 to 15.8 on the right.
        map.Carpet(sand, {{side * kSideWayX - 1.2f, z - 3}, {side * kSideWayX + 1.2f, z + 3.3f}}, paint::kSnow);
        // Gives 7.8 and 21.4 on the right and the same mirrored on the left, one berth to either
        // side of the pier.
        for (const float x : {side * (kSideWayX - 6.8f), side * (kSideWayX + 6.8f)}) {
            map.Furnish(sand, furniture::Berth(kSize), {{x, z}});
            SetAfloat(map.Decorate(sand, Model(models::Yacht, sail), {x - 2.6f, z + 0.2f}));
            SetAfloat(map.Decorate(sand, Model(models::MotorLaunch, hull), {x + 2.5f, z + 1.1f}));
            // Swaps the colours for the next berth, so neighbours differ. With red and yellow, the
            // sails go red, yellow, red, yellow. Both are copies, so the caller's colours don't
            // change.
            std::swap(sail, hull);
        }
    }
}

void FurnishBeaches(MapBuilder& map, Storey& sand) {
    const Palette& palette = map.palette;
    // Most of these camps lie in the lido, beyond z 70.9; the last entry is by the snacks at the
    // front. The teal ones follow the same pattern and share the spaces between them.
    map.Furnish(
        sand, furniture::BeachCamp(palette.accent),
        {{-24.5f, 74}, {24.5f, 79}, {-24.5f, 95}, {23.5f, 91}, {19, 96}, {23.5f, 101}, {-17, 103}, {18.5f, 7.3f}});
    map.Furnish(sand, furniture::BeachCamp(paint::kTeal),
                {{-24.5f, 79}, {24.5f, 74}, {-24.5f, 90}, {19, 90}, {19, 102}, {-7, 103}, {-24, 7.3f}});
    map.Furnish(sand, furniture::Sandcastle(), {{23.5f, 96}, {-12, 102.5f}, {-19, 7}, {23.5f, 7}});
    map.Furnish(sand, furniture::Lighthouse(), {{-23.5f, 103.5f}});
    map.Furnish(sand, furniture::Palm(palette), {{-14, 106}, {-4, 106}, {18, 106}, {25, 106}});
}

void FurnishSandbank(MapBuilder& map, Storey& sand) {
    FurnishWalks(map, sand);
    // Each z is 4.7 less than that of the promenade behind, so that the piers, which reach to z +
    // 3.3, meet its near edge: 22.5 + 3.3 = 27.2 - 1.4 = 25.8. Move a promenade and its berths
    // have to follow.
    FurnishBerths(map, sand, 22.5f, paint::kRed, paint::kYellow);
    FurnishBerths(map, sand, 43.4f, paint::kPink, paint::kOrange);
    FurnishBerths(map, sand, 64.4f, paint::kLime, paint::kPurple);
    FurnishBeaches(map, sand);

    // All four spots lie on the centre lines of the first two promenades, in front of both wings.
    map.BoosterSpot(sand, {12, 3.6f});
    map.BoosterSpot(sand, {-7, 27.2f});
    map.MoneyBagSpot(sand, {-7, 3.6f});
    map.MoneyBagSpot(sand, {14, 27.2f});
}

// Entrance and exit share x 0, the middle of the avenue that FurnishWalks lays. The exit is added
// after everything that is sold.
void LayOutMarina(MapBuilder& map) {
    Storey& sand = map.Floor(kSandbank);
    map.Entrance(sand, 0);
    SellSnacksAndBeachwear(map, sand);
    SellHarbourAndLido(map, sand);
    map.Exit(sand, {0, 105.5f});
    FurnishSandbank(map, sand);
}

}  // namespace

// The surroundings are a function, AddHarbour, which is only named here and not called.
const MapPlan kMarina{.name = "Marina",
                      .palette = palettes::marina,
                      .decor = decors::seaside,
                      .layOut = LayOutMarina,
                      .surroundings = AddHarbour,
                      .footprints = true};

}  // namespace mall
