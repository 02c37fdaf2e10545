// The third map: a long deck out to sea, with snacks at its foot, beachwear half way and a lido at its head.
//
//     +--------------------+ exit +-------------------+
//     |      fountain      |      |  aqua   |         |
//     |      loungers      |      |  park   |  palms  |
//     |      sunbeds       |      |     hammocks      |
//     + . . . . . . . . . . . . . . . . . . . . . . . +
//     |  boats   |flamingos|      | drinks  |necklaces|
//     + . . . . . . . . . . . . . . . . . . . . . . . +
//     |   dive   |  hats   |      |swimsuits|  surf   |
//     | mussels  | burger  |      |  fish   | hot dogs|
//     +--------------------+      +-------------------+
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

constexpr Rect kDeck{{-27, 0}, {27, 97.5f}};
constexpr Rect kHarbourWing{{kDeck.min.x, 43}, {kDeck.max.x, 61}};
constexpr Rect kLidoWing{{kDeck.min.x, 61}, kDeck.max};
constexpr float kSnackZ = 12.6f, kBeachwearZ = 31.5f, kHarbourZ = 49.5f, kPoolZ = 67, kHeadZ = 84;

void SellSnacksAndBeachwear(MapBuilder& map, Storey& deck) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, deck, {-8.5f, kSnackZ});
    auto& fish = map.Shop(prefabs::kFishAndChipsShop, deck, {8.5f, kSnackZ});
    map.Staff(burgers);
    auto& hotDogs = map.Shop(prefabs::kHotDogShop, deck, {19.5f, kSnackZ});
    TeachOpening(map, burgers, fish, hotDogs);

    map.OnSaleAtOnce(2);
    for (PlacedShop* shop : {&fish, &burgers, &hotDogs, &fish}) map.Staff(*shop);
    auto& mussels = map.StaffedShop(prefabs::kMusselShop, deck, {-19.5f, kSnackZ});
    map.Upgrade(burgers);
    auto& hats = map.StaffedShop(prefabs::kHatShop, deck, {-9, kBeachwearZ});
    map.Upgrade(fish);
    auto& swimsuits = map.StaffedShop(prefabs::kSwimsuitShop, deck, {9, kBeachwearZ});
    map.Upgrade(hotDogs);
    auto& dive = map.StaffedShop(prefabs::kDiveShop, deck, {-20.5f, kBeachwearZ});
    map.Upgrade(mussels);
    auto& surf = map.StaffedShop(prefabs::kSurfShop, deck, {20.5f, kBeachwearZ});
    for (PlacedShop* shop : {&hats, &swimsuits, &dive, &surf}) map.Upgrade(*shop);
    for (PlacedShop* shop : {&burgers, &fish, &hotDogs, &mussels, &hats, &swimsuits, &dive, &surf}) map.Complete(*shop);
}

void SellHarbourAndLido(MapBuilder& map, Storey& deck) {
    map.Wing(deck, kHarbourWing, {0, 40.6f});
    auto& flamingos = map.StaffedShop(prefabs::kFlamingoShop, deck, {-8.5f, kHarbourZ});
    auto& drinks = map.StaffedShop(prefabs::kDrinkMachines, deck, {8.5f, kHarbourZ});
    auto& necklaces = map.StaffedShop(prefabs::kNecklaceShop, deck, {20.5f, kHarbourZ});
    auto& boats = map.StaffedShop(prefabs::kBoatDriveThrough, deck, {-20.5f, kHarbourZ});
    for (PlacedShop* shop : {&flamingos, &necklaces, &boats}) map.Upgrade(*shop);

    map.Wing(deck, kLidoWing, {0, 58.6f});
    auto& sunbeds = map.StaffedShop(prefabs::kSunbedPool, deck, {-13, kPoolZ});
    map.Staff(sunbeds);
    auto& hammocks = map.StaffedShop(prefabs::kHammockPool, deck, {13, kPoolZ});
    map.Staff(hammocks);
    auto& loungers = map.StaffedShop(prefabs::kLoungerPool, deck, {-13, kHeadZ});
    map.Staff(loungers);
    auto& aquaPark = map.StaffedShop(prefabs::kAquaParks[0], deck, {10, 87.8f});
    for (PlacedShop* shop : {&drinks, &flamingos, &necklaces, &boats, &sunbeds, &hammocks, &loungers, &aquaPark})
        map.Complete(*shop);
}

// Each runs across the deck in front of a row of shops, and the avenue crosses them all.
void FurnishPromenade(MapBuilder& map, Storey& deck, float z) {
    const Palette& palette = map.palette;
    for (const float side : {-1.0f, 1.0f}) {
        map.Carpet(deck, {{side * 14 - 11.5f, z - 1.5f}, {side * 14 + 11.5f, z + 1.5f}}, paint::kSky.Lighter(0.4f));
        map.Furnish(deck, furniture::Palm(palette), {{side * 26.2f, z + 1.6f}});
        map.Furnish(deck, furniture::Bench(palette), {{side * 26.2f, z - 0.4f}}, side * 90);
    }
}

void FurnishDeck(MapBuilder& map, Storey& deck) {
    const Palette& palette = map.palette;
    for (const float z : {3.6f, 23.0f, 40.5f, 58.0f, 76.0f}) FurnishPromenade(map, deck, z);
    for (const float z : {kSnackZ, kBeachwearZ, kHarbourZ, kPoolZ, kHeadZ - 2.5f}) {
        map.Carpet(deck, {{-1.7f, z - 5.5f}, {1.7f, z + 5.5f}}, palette.trim.Lighter(0.5f));
        map.Furnish(deck, furniture::Flowers(palette, 4, paint::kYellow), {{-2.9f, z}, {2.9f, z}}, 90);
        map.Furnish(deck, furniture::Lamp(), {{-2.9f, z - 4}, {2.9f, z - 4}});
    }
    map.Furnish(deck, furniture::Bench(palette), {{-8, 0.9f}, {8, 0.9f}, {-18, 0.9f}, {18, 0.9f}}, 180);
    map.Furnish(deck, furniture::Plant(palette), {{-6, 0.9f}, {6, 0.9f}, {-13, 0.9f}, {13, 0.9f}});
    map.Furnish(deck, furniture::Parasol(palette.accent),
                {{-24.5f, 65}, {24.5f, 69}, {-24.5f, 86}, {23, 82}, {19, 86}, {23, 90}});
    map.Furnish(deck, furniture::Parasol(palette.trim),
                {{-24.5f, 69}, {24.5f, 65}, {-24.5f, 82}, {19, 82}, {23, 86}, {19, 90}});
    map.Carpet(deck, {{17, 79.5f}, {25, 94}}, paint::kYellow.Lighter(0.4f));
    map.Carpet(deck, {{-22, 90.5f}, {-4.5f, 96}}, paint::kYellow.Lighter(0.4f));
    map.Carpet(deck, {{-1.7f, 87.6f}, {1.7f, 94}}, palette.trim.Lighter(0.5f));
    map.Furnish(deck, furniture::Fountain(palette), {{-13, 93.3f}});
    map.Furnish(deck, furniture::Sofa(palette.trim), {{-18, 96.6f}, {-8, 96.6f}, {21, 96.6f}});
    map.Furnish(deck, furniture::Palm(palette), {{-25, 96.5f}, {-25, 92}, {-4, 96.5f}, {18, 96.5f}, {25, 96.5f}});

    map.BoosterSpot(deck, {12, 3.6f});
    map.BoosterSpot(deck, {-7, 23});
    map.MoneyBagSpot(deck, {-7, 3.6f});
    map.MoneyBagSpot(deck, {14, 23});
}

void LayOutMarina(MapBuilder& map) {
    Storey& deck = map.Floor(kDeck);
    map.Entrance(deck, 0);
    SellSnacksAndBeachwear(map, deck);
    SellHarbourAndLido(map, deck);
    map.Exit(deck, {0, 96});
    FurnishDeck(map, deck);
}

}  // namespace

const MapPlan kMarina{
    .name = "Marina", .palette = palettes::marina, .layOut = LayOutMarina, .surroundings = AddHarbour};

}  // namespace mall
