// The last map: a night market of kitchens, and an arcade of electronics up an alley of signs.
//
//     +-------+ exit +-----------+-------------+----------+--------+
//     | karts :      | computers | electronics | consoles | garden |
//     |       : . . . . . . . . . . . . . . . . . . . . . . . . . .+
//     | plaza :alley | burger | sushi | mochi | noodles | ramen    |
//     +----------------+   +---------------------------------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/go_karts.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kMarket{{-29.5f, 0}, {48, 39}};
// Covers x = -29.5 to -15 over the whole depth of the market, so unlike the arcade it reaches down
// to the street.
constexpr Rect kTrackWing{kMarket.min, {-15, kMarket.max.y}};
// Starts where the track wing ends, at x = -15, so the two share an edge and never overlap. What
// is left, east of -15 and nearer than 20, is the street with its kitchens and belongs to neither.
constexpr Rect kArcadeWing{{kTrackWing.max.x, 20}, kMarket.max};
constexpr float kKitchenZ = 12.6f, kArcadeZ = 33, kAlleyX = -10;

// Works as the village's sequence does: shops come first, and staff, upgrades and wings are woven
// between them. The shop references stay in use until the last loop.
void SellMarket(MapBuilder& map, Storey& market) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, market, {0, kKitchenZ});
    auto& sushi = map.Shop(prefabs::kSushiShop, market, {10.5f, kKitchenZ});
    map.Staff(burgers);
    auto& mochi = map.Shop(prefabs::kMochiShop, market, {21, kKitchenZ});
    TeachOpening(map, burgers, sushi, mochi);

    map.OnSaleAtOnce(2);
    // Sushi and mochi are listed twice for two calls each. Burgers is listed once, as it was
    // already staffed before the lesson.
    for (PlacedShop* shop : {&sushi, &burgers, &mochi, &sushi, &mochi}) map.Staff(*shop);
    map.Upgrade(burgers);
    auto& noodles = map.StaffedShop(prefabs::kNoodleShop, market, {31.5f, kKitchenZ});
    map.Staff(noodles);
    map.Upgrade(sushi);
    auto& ramen = map.StaffedShop(prefabs::kRamenCounter, market, {42, 11.1f});
    map.Upgrade(mochi);

    map.Wing(market, kArcadeWing, {kAlleyX, 17.5f});
    auto& computers = map.StaffedShop(prefabs::kComputerShop, market, {0, kArcadeZ});
    // From here an older shop's upgrade follows each new shop, so noodles waits for computers and
    // ramen for electronics.
    map.Upgrade(noodles);
    auto& electronics = map.StaffedShop(prefabs::kElectronicsShop, market, {11.1f, kArcadeZ});
    map.Upgrade(ramen);
    auto& consoles = map.StaffedShop(prefabs::kConsoleShop, market, {22.2f, kArcadeZ});
    for (PlacedShop* shop : {&computers, &electronics, &consoles}) map.Upgrade(*shop);

    // The spot is on the street, 2 units east of the wing's edge at x = -15.
    map.Wing(market, kTrackWing, {-13, 3.6f});
    auto& karts = map.StaffedShop(prefabs::kGoKarts, market, {-22.3f, 27.6f});
    // The karts get this further staff call in place of an upgrade; they are the one shop here
    // without an Upgrade.
    map.Staff(karts);
    for (PlacedShop* shop : {&burgers, &sushi, &mochi, &noodles, &ramen, &computers, &electronics, &consoles, &karts})
        map.Complete(*shop);
}

void FurnishStreets(MapBuilder& map, Storey& market) {
    using enum models::NeonFigure;
    // The alley's signs stand on these two lines, x = -13.2 and -6.8. Its carpet runs from -11.7
    // to -8.3, so 1.5 stays free on either side.
    constexpr float kWest = kAlleyX - 3.2f, kEast = kAlleyX + 3.2f;
    const Color pink = map.palette.accent, cyan = map.palette.trim;
    map.Carpet(market, {{-14.5f, 2}, {47, 5.2f}}, cyan);
    // Starts 0.2 beyond the cyan street, and the cyan row in the arcade starts 0.2 beyond this
    // carpet's side, so the two colours never touch.
    map.Carpet(market, {{kAlleyX - 1.7f, 5.4f}, {kAlleyX + 1.7f, 20}}, pink);
    map.Carpet(market, {{kAlleyX - 1.7f, 20}, {kAlleyX + 1.7f, 36.5f}}, pink);
    map.Carpet(market, {{kAlleyX + 1.9f, 23.4f}, {47, 26.6f}}, cyan);
    map.Furnish(market, furniture::Sofa(pink), {{-7.5f, 0.9f}, {7.5f, 0.9f}, {21, 0.9f}, {36, 0.9f}}, 180);
    map.Furnish(market, furniture::Planter(map.decor), {{-12, 0.9f}, {14, 0.9f}, {28, 0.9f}, {43, 0.9f}});
    // The three sign calls are dealt out together. Signs that face each other across the alley
    // always differ, such as a heart and a star at depth 8, and the row at depth 22 repeats star,
    // bolt, heart from west to east. Moving one sign can break either pattern.
    map.Furnish(market, furniture::NeonSign(Heart, pink),
                {{kWest, 8}, {kEast, 16}, {kEast, 34}, {15.7f, 22}, {47, 22}});
    map.Furnish(market, furniture::NeonSign(Star, cyan), {{kEast, 8}, {kWest, 29}, {-5.2f, 22}, {26.2f, 22}});
    map.Furnish(market, furniture::NeonSign(Bolt, paint::kYellow),
                {{kWest, 16}, {kWest, 34}, {kEast, 29}, {5.2f, 22}, {36.7f, 22}});
    map.Furnish(market, furniture::Tree(map.palette), {{39, 18}, {45.5f, 18}});
    // The 6.4 equals the distance between kWest and kEast, so a change to those lines calls for a
    // change here.
    for (const float z : {12.0f, 31.5f}) map.Decorate(market, Model(models::LanternArch, 6.4f), {kAlleyX, z});
    // These are the x positions of the five kitchens, and the arches stand behind them at depth
    // 21. The signs at depth 22 fall about halfway between the arches.
    for (const float x : {0.0f, 10.5f, 21.0f, 31.5f, 42.0f})
        map.Decorate(market, Model(models::LanternArch, 8), {x, 21});
}

// Everything here stays west of x = -15, inside the track wing. The dance floor and the sound
// system share x = -22.3 with the karts, which is the middle of that wing.
void FurnishPlaza(MapBuilder& map, Storey& market) {
    map.Decorate(market, Model(models::DanceFloor, {8.4f, 8.4f}), {-22.3f, 6.5f});
    map.Furnish(market, furniture::SoundSystem(), {{-22.3f, 12}});
    map.Furnish(market, furniture::ArcadeCabinets(), {{-27.2f, 12.5f}, {-17.4f, 12.5f}});
    // The sofas alternate with two of the lamps along x = -28.4, at depths 1.2, 4, 6.5 and 9.
    map.Furnish(market, furniture::Sofa(map.palette.accent), {{-28.4f, 4}, {-28.4f, 9}}, 270);
    map.Furnish(market, furniture::Lamp(map.decor), {{-28.4f, 1.2f}, {-28.4f, 6.5f}, {-16.2f, 0.9f}});
}

// Fills the arcade wing east of the consoles, with the lamps, sofa and trees set around the pond
// at {38, 32}.
void FurnishGarden(MapBuilder& map, Storey& market) {
    map.Furnish(market, furniture::ArcadeCabinets(), {{30.3f, 37.5f}});
    map.Furnish(market, furniture::KoiPond(), {{38, 32}});
    map.Furnish(market, furniture::Sofa(map.palette.accent), {{38, 37.5f}});
    map.Furnish(market, furniture::Lamp(map.decor), {{33.8f, 28.5f}, {42.2f, 28.5f}});
    map.Furnish(market, furniture::Tree(map.palette),
                {{31.5f, 31.5f}, {34.3f, 36}, {41.7f, 36}, {45.5f, 37}, {44.5f, 31.5f}});
}

void FurnishMarket(MapBuilder& map, Storey& market) {
    FurnishStreets(map, market);
    FurnishPlaza(map, market);
    FurnishGarden(map, market);

    // Three of the four spots lie at depth 3.6, the exact middle of the street's carpet, which
    // runs from 2 to 5.2.
    map.BoosterSpot(market, {12, 3.6f});
    map.BoosterSpot(market, {kAlleyX, 9});
    map.MoneyBagSpot(market, {26, 3.6f});
    map.MoneyBagSpot(market, {-8, 3.6f});
}

void LayOutNeon(MapBuilder& map) {
    Storey& market = map.Floor(kMarket);
    map.Entrance(market, 0);
    SellMarket(map, market);
    map.Exit(market, {kAlleyX, 37.5f});
    FurnishMarket(map, market);
}

}  // namespace

// The plan only stores the layout function, so nothing is built until a caller runs it. Footprints
// is not named here and keeps the default of MapPlan.
const MapPlan kNeon{.name = "Neon",
                    .palette = palettes::neon,
                    .decor = decors::night,
                    .layOut = LayOutNeon,
                    .surroundings = AddNightCity};

}  // namespace mall
