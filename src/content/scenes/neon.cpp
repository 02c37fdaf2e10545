// The last map: a night market of kitchens, and an arcade of electronics up an alley of signs.
//
//     +-------+ exit +-----------+-------------+----------+--------+
//     | karts :      | computers | electronics | consoles | garden |
//     |       : . . . . . . . . . . . . . . . . . . . . . . . . . .+
//     | plaza :alley | burger | sushi | mochi | noodles | ramen    |
//     +----------------+   +---------------------------------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/go_karts.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kMarket{{-29.5f, 0}, {48, 39}};
constexpr Rect kTrackWing{kMarket.min, {-15, kMarket.max.y}};
constexpr Rect kArcadeWing{{kTrackWing.max.x, 20}, kMarket.max};
constexpr float kKitchenZ = 12.6f, kArcadeZ = 33, kAlleyX = -10;

void SellMarket(MapBuilder& map, Storey& market) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, market, {0, kKitchenZ});
    auto& sushi = map.Shop(prefabs::kSushiShop, market, {10.5f, kKitchenZ});
    map.Staff(burgers);
    auto& mochi = map.Shop(prefabs::kMochiShop, market, {21, kKitchenZ});
    TeachOpening(map, burgers, sushi, mochi);

    map.OnSaleAtOnce(2);
    for (PlacedShop* shop : {&sushi, &burgers, &mochi, &sushi, &mochi}) map.Staff(*shop);
    map.Upgrade(burgers);
    auto& noodles = map.StaffedShop(prefabs::kNoodleShop, market, {31.5f, kKitchenZ});
    map.Staff(noodles);
    map.Upgrade(sushi);
    auto& ramen = map.StaffedShop(prefabs::kRamenShop, market, {42, kKitchenZ});
    map.Staff(ramen);
    map.Upgrade(mochi);

    map.Wing(market, kArcadeWing, {kAlleyX, 17.5f});
    auto& computers = map.StaffedShop(prefabs::kComputerShop, market, {0, kArcadeZ});
    map.Upgrade(noodles);
    auto& electronics = map.StaffedShop(prefabs::kElectronicsShop, market, {11.1f, kArcadeZ});
    map.Upgrade(ramen);
    auto& consoles = map.StaffedShop(prefabs::kConsoleShop, market, {22.2f, kArcadeZ});
    for (PlacedShop* shop : {&computers, &electronics, &consoles}) map.Upgrade(*shop);

    map.Wing(market, kTrackWing, {-13, 3.6f});
    auto& karts = map.StaffedShop(prefabs::kGoKarts, market, {-22.3f, 27.6f});
    map.Staff(karts);
    for (PlacedShop* shop : {&burgers, &sushi, &mochi, &noodles, &ramen, &computers, &electronics, &consoles, &karts})
        map.Complete(*shop);
}

void FurnishMarket(MapBuilder& map, Storey& market) {
    const Palette& palette = map.palette;
    const Color runner = paint::kPurple;
    map.Carpet(market, {{-14, 2}, {47, 5.2f}}, runner);
    map.Carpet(market, {{kAlleyX - 1.7f, 5.8f}, {kAlleyX + 1.7f, 19.4f}}, runner);
    map.Carpet(market, {{-14, 23.2f}, {47, 26.4f}}, runner);
    map.Carpet(market, {{kAlleyX - 1.7f, 27}, {kAlleyX + 1.7f, 36.5f}}, runner);
    map.Furnish(market, furniture::Sofa(palette.accent),
                {{-7.5f, 0.9f}, {7.5f, 0.9f}, {21, 0.9f}, {36, 0.9f}, {3, 21.2f}, {17, 21.2f}, {36, 21.2f}}, 180);
    map.Furnish(market, furniture::Flowers(palette, 4), {{14, 0.9f}, {28, 0.9f}, {43, 0.9f}, {10, 21.2f}, {26, 21.2f}});
    map.Furnish(market, furniture::NeonSign(palette.accent, palette.trim),
                {{-13.3f, 8}, {-6.7f, 12}, {-13.3f, 16}, {-13.3f, 29}, {-6.7f, 34}});
    map.Furnish(market, furniture::NeonSign(paint::kYellow, palette.accent),
                {{-6.7f, 8}, {-13.3f, 12}, {-6.7f, 16}, {-6.7f, 29}, {-13.3f, 34}});
    map.Carpet(market, {{32.5f, 27.5f}, {43.5f, 36.5f}}, paint::kTeal);
    map.Furnish(market, furniture::Jewel(palette.accent), {{34.3f, 30}, {41.7f, 30}});
    map.Furnish(market, furniture::Sofa(palette.accent), {{34.5f, 37.8f}, {41.5f, 37.8f}});
    map.Furnish(market, furniture::Fountain(palette), {{38, kArcadeZ}});
    map.Furnish(market, furniture::Blossom(palette), {{31, 30}, {31, 37}, {38, 37.5f}, {45, 37}, {45, 30}});
    map.Carpet(market, {{-27, 2}, {-17.5f, 14.5f}}, paint::kTeal);
    map.Furnish(market, furniture::Jewel(paint::kYellow), {{-22.3f, 7.5f}});
    map.Furnish(market, furniture::Sofa(palette.accent), {{-28.4f, 5}, {-28.4f, 11}}, 270);
    map.Furnish(market, furniture::Balloons(), {{-28.4f, 1.5f}, {-28.4f, 8}, {-28.4f, 14.5f}});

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

const MapPlan kNeon{.name = "Neon", .palette = palettes::neon, .layOut = LayOutNeon, .surroundings = AddNightCity};

}  // namespace mall
