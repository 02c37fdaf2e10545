// The first map: a food court along one promenade.
//
//     +---------+-------+--------+---------+--------+
//     | toilets | pizza | burger | chicken |  exit  |
//     |  . . .  +-------+--------+---------+        |
//     | garden  :        promenade           lounge |
//     +---------+---------+    +--------------------+
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

constexpr Rect kGround{{-27, 0}, {23, 19.5f}};
constexpr Rect kGardenWing{kGround.min, {-16.5f, kGround.max.y}};
constexpr float kFoodCourtZ = 12.6f;

void FurnishGround(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    map.Carpet(ground, {{-16, 2}, {21.5f, 5.2f}}, palette.trim.Lighter(0.68f));
    map.Furnish(ground, furniture::Bench(palette), {{-7.5f, 0.9f}, {7.5f, 0.9f}, {15, 0.9f}}, 180);
    map.Furnish(ground, furniture::Plant(palette), {{-9.3f, 0.9f}, {-5.7f, 0.9f}, {5.7f, 0.9f}, {9.3f, 0.9f}, {22, 1}});
    map.Furnish(ground, furniture::Flowers(palette, 3, paint::kYellow), {{-13, 0.9f}, {12, 0.9f}, {18.5f, 0.9f}});
    map.Furnish(ground, furniture::Lamp(), {{-5.5f, 6.4f}, {5.5f, 6.4f}, {16.5f, 6.4f}});

    map.Furnish(ground, furniture::Bench(palette), {{22.1f, 8}, {22.1f, 12}}, 90);
    map.Furnish(ground, furniture::Plant(palette), {{22.1f, 10}, {22.1f, 18.6f}, {16.9f, 18.6f}});

    map.BoosterSpot(ground, {-8, 3.6f});
    map.BoosterSpot(ground, {13, 3.6f});
    map.MoneyBagSpot(ground, {8, 3.6f});
    map.MoneyBagSpot(ground, {19, 8});
}

void FurnishGarden(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    map.Furnish(ground, furniture::Fountain(palette), {{-23, 4}});
    map.Furnish(ground, furniture::Bench(palette), {{-26.1f, 4}}, 270);
    map.Furnish(ground, furniture::Plant(palette), {{-26.1f, 2}, {-26.1f, 6}, {-17.5f, 0.9f}});
}

void LayOutCity(MapBuilder& map) {
    Storey& ground = map.Floor(kGround);
    map.Entrance(ground, 0);

    auto& burgers = map.Shop(prefabs::kBurgerShop, ground, {0, kFoodCourtZ});
    auto& pizza = map.Shop(prefabs::kPizzaShop, ground, {-11, kFoodCourtZ});
    auto& chicken = map.Shop(prefabs::kChickenShop, ground, {11, kFoodCourtZ});
    TeachFirstSteps(map, burgers, pizza, chicken, map.Staff(burgers));

    map.OnSaleAtOnce(2);
    map.Staff(burgers);
    map.Staff(pizza);
    TeachAbilities(map, map.Upgrade(burgers));
    map.Staff(chicken);
    map.Staff(pizza);

    map.Wing(ground, kGardenWing, {-14.6f, 3.6f});
    auto& toilets = map.Shop(prefabs::kToilets, ground, {-21.7f, 14.1f});
    TeachToilets(map, toilets);
    map.Staff(chicken);
    map.Upgrade(pizza);
    map.Staff(toilets);

    map.Upgrade(chicken);
    map.Extend(burgers);
    map.Extend(pizza);
    map.Extend(chicken);
    map.Extend(toilets);

    map.Upgrade(burgers);
    map.Upgrade(toilets);
    map.Upgrade(pizza);
    map.Upgrade(chicken);
    map.Exit(ground, {19.5f, 18});

    FurnishGround(map, ground);
    FurnishGarden(map, ground);
}

}  // namespace

const MapPlan kCity{.name = "City", .palette = palettes::city, .layOut = LayOutCity};

}  // namespace mall
