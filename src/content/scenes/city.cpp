// The first map: a food court along one promenade, and upstairs a fashion gallery with cinemas behind it.
//
//     +--------+-------+--------+--------+--------+
//     | space  | ocean | snacks |  road  |  exit  |
//     + . . . . . . . . . . . . . . . . . . . . . +
//     | shoes | casual | lift | cabins |  sport   |
//     +-------------------------------------+   +-+
//                                         escalator
//       +---------+-------+--------+--------+   +-+
//       | toilets | pizza | burger | chicken|     |
//       | garden  :       promenade        lounge |
//       +---------+--------+    +-----------------+
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/cinemas.h"
#include "content/prefabs/shops/fitting_rooms.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "content/scenes/builder/lessons.h"
#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

// Plan coordinates, as min and max corners, with y of a Rect standing for z. The upper storey
// starts at z 27.5, eight past the far edge of the ground floor at 19.5, so the two don't overlap
// in plan.
constexpr Rect kGround{{-27, 0}, {23, 19.5f}};
// The wings are cut from the floor they belong to and share its edges: the garden is the strip
// from x -27 to -16.5 over the full depth, the cinemas all that lies beyond z 51.7. Resizing a
// floor moves them along with it, but not the furniture, which has fixed coordinates.
constexpr Rect kGardenWing{kGround.min, {-16.5f, kGround.max.y}};
constexpr Rect kUpstairs{{-31, 27.5f}, {23, 63.5f}};
constexpr Rect kCinemaWing{{kUpstairs.min.x, 51.7f}, kUpstairs.max};
// The gallery stands close to the front, so that its giant goods on the back walls leave the cinemas' walk in sight.
constexpr float kFoodCourtZ = 12.6f, kGalleryZ = 37.5f, kCinemaZ = 57.7f;
// Some carpets and balloons below are centred on these by hand, so a change here has to be carried
// over to their numbers.
constexpr float kEscalatorX = 19.5f, kLiftX = -4;

void FurnishGround(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    map.Carpet(ground, {{-16, 2}, {21.5f, 5.2f}}, palette.trim.Lighter(0.5f));
    // Runs up to the escalator: 17.8 to 21.2 has its middle at 19.5, which is kEscalatorX.
    map.Carpet(ground, {{17.8f, 5.8f}, {21.2f, 18.4f}}, palette.trim.Lighter(0.5f));
    // The angle goes with the edge that the furniture stands along: 180 at the front, 90 on the
    // right and 270 on the left.
    map.Furnish(ground, furniture::Bench(palette), {{-7.5f, 0.9f}, {7.5f, 0.9f}, {15, 0.9f}}, 180);
    map.Furnish(ground, furniture::Plant(palette), {{-9.3f, 0.9f}, {-5.7f, 0.9f}, {5.7f, 0.9f}, {9.3f, 0.9f}, {22, 1}});
    map.Furnish(ground, furniture::Flowers(palette, 3, paint::kYellow), {{-13, 0.9f}, {12, 0.9f}, {18.5f, 0.9f}});
    map.Furnish(ground, furniture::Lamp(map.decor), {{-5.5f, 6.4f}, {5.5f, 6.4f}, {16.5f, 6.4f}});

    map.Furnish(ground, furniture::Bench(palette), {{22.1f, 8}, {22.1f, 12}}, 90);
    map.Furnish(ground, furniture::Plant(palette), {{22.1f, 10}, {22.1f, 16.6f}, {16.9f, 16.6f}});

    // Three of the four spots lie on the centre line of the front carpet, (2 + 5.2) / 2 = 3.6, and
    // the last on the carpet to the escalator.
    map.BoosterSpot(ground, {-8, 3.6f});
    map.BoosterSpot(ground, {13, 3.6f});
    map.MoneyBagSpot(ground, {8, 3.6f});
    map.MoneyBagSpot(ground, {19, 8});
}

// Everything here has an x between -27 and -16.5, so it stays inside kGardenWing, in front of the
// toilets that SellFoodCourt puts at z 14.1.
void FurnishGarden(MapBuilder& map, Storey& ground) {
    const Palette& palette = map.palette;
    map.Decorate(ground, Model(models::Lawn, {6.2f, 6}, palette.ground), {-22.4f, 4.2f});
    map.Furnish(ground, furniture::Fountain(palette), {{-22.4f, 4.2f}});
    map.Furnish(ground, furniture::Bench(palette), {{-26.1f, 4}}, 270);
    map.Furnish(ground, furniture::Plant(palette), {{-26.1f, 2}, {-26.1f, 6}, {-17.5f, 0.9f}});
}

void FurnishUpstairs(MapBuilder& map, Storey& upstairs) {
    const Palette& palette = map.palette;
    map.Carpet(upstairs, {{-30, 29.5f}, {22, 31.7f}}, paint::kSky.Lighter(0.3f));
    map.Furnish(upstairs, furniture::Sofa(palette.trim), {{-25, 28.5f}, {-14, 28.5f}, {-4, 28.5f}, {6, 28.5f}}, 180);
    map.Furnish(upstairs, furniture::Flowers(palette, 4), {{-19.5f, 28.4f}, {1, 28.4f}, {11.5f, 28.4f}});
    map.Furnish(upstairs, furniture::Plant(palette), {{-30, 28.4f}, {-9, 28.4f}, {16.6f, 29.9f}, {22.2f, 29.9f}});

    // Centred on the lift, as are the balloons: -7.6 and -0.4 are both 3.6 from kLiftX at -4. It
    // ends at z 36.5, short of the lift's own point at 38.5.
    map.Carpet(upstairs, {{-7.6f, 31.8f}, {-0.4f, 36.5f}}, paint::kYellow.Lighter(0.35f));
    map.Furnish(upstairs, furniture::Balloons(), {{-8.1f, 32.5f}, {0.1f, 32.5f}});
    map.Furnish(upstairs, furniture::Flowers(palette, 3), {{kLiftX, 43.3f}});
    map.Furnish(upstairs, furniture::Tree(palette), {{-19.6f, 43.7f}, {11.6f, 43.7f}});

    map.Carpet(upstairs, {{-30, 48}, {22, 51.3f}}, paint::kRed.Lighter(0.3f));
    // Leads to the exit that LayOutCity puts at {17.5, 62}: 15.6 to 19.4 is centred on 17.5, and
    // the balloons stand 3 to either side of it.
    map.Carpet(upstairs, {{15.6f, 52}, {19.4f, 61}}, palette.trim.Lighter(0.5f));
    // Each poster hangs midway between two neighbours of the cinema row. The first is at (-25 -
    // 14.5) / 2 = -19.75, between space and ocean, and the others follow the same way, so moving a
    // cinema means moving its posters.
    map.Furnish(upstairs, furniture::Poster(paint::kPurple, paint::kInk), {{-19.75f, 53}});
    map.Furnish(upstairs, furniture::Poster(paint::kBlue, paint::kTeal), {{-9.25f, 53}});
    map.Furnish(upstairs, furniture::Poster(paint::kOrange, paint::kDarkWood), {{1.25f, 53}});
    map.Furnish(upstairs, furniture::Sofa(paint::kRed), {{22, 56}}, 90);
    map.Furnish(upstairs, furniture::Sofa(paint::kRed), {{12.6f, 56}}, 270);
    map.Furnish(upstairs, furniture::Balloons(), {{14.5f, 62}, {20.5f, 62}});
    map.Furnish(upstairs, furniture::Plant(palette), {{12.6f, 53.5f}, {22, 53.5f}, {12.6f, 58.5f}, {22, 58.5f}});

    map.BoosterSpot(upstairs, {10, 30.6f});
    map.MoneyBagSpot(upstairs, {-12, 30.6f});
}

// Places the shops of the ground floor and then adds to them by reference. The references are used
// long after further shops have been added, so the builder must keep them valid. Burgers, pizza
// and chicken each end with two calls to Staff, two to Upgrade and one to Extend, the toilets with
// one of each.
void SellFoodCourt(MapBuilder& map, Storey& ground) {
    auto& burgers = map.Shop(prefabs::kBurgerShop, ground, {0, kFoodCourtZ});
    auto& pizza = map.Shop(prefabs::kPizzaShop, ground, {-11, kFoodCourtZ});
    auto& chicken = map.Shop(prefabs::kChickenShop, ground, {11, kFoodCourtZ});
    // The Staff call is an argument, so it runs before the lesson is set up, and it is the first
    // of the two for the burgers. The lesson needs all three shops to exist already.
    TeachFirstSteps(map, burgers, pizza, chicken, map.Staff(burgers));

    map.OnSaleAtOnce(2);
    map.Staff(burgers);
    map.Staff(pizza);
    TeachAbilities(map, map.Upgrade(burgers));
    map.Staff(chicken);
    map.Staff(pizza);

    // The wing comes before the toilets, which stand in it. Its point at x -14.6 lies 1.9 outside
    // the wing's edge at -16.5, on the floor next to it.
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
}

// Shops here come from StaffedShop, so there are no separate calls to Staff. Upgrades of earlier
// shops are mixed in between new ones. In the end each shop has two upgrades, except the cabins,
// which have one and an extension.
void SellUpstairs(MapBuilder& map, Storey& upstairs) {
    auto& sport = map.StaffedShop(prefabs::kSportShop, upstairs, {17.2f, kGalleryZ});
    auto& cabins = map.StaffedShop(prefabs::kFittingRooms, upstairs, {6.1f, kGalleryZ});
    auto& casual = map.StaffedShop(prefabs::kCasualShop, upstairs, {-14.1f, kGalleryZ});
    map.Upgrade(sport);
    auto& shoes = map.StaffedShop(prefabs::kShoeShop, upstairs, {-25.2f, kGalleryZ});
    map.Extend(cabins);
    map.Upgrade(casual);

    // Has to precede the cinemas and the snack bar, whose z of 57.7 and 58.2 fall inside it. The
    // point at z 49.6 is again outside, 2.1 in front of the wing.
    map.Wing(upstairs, kCinemaWing, {kLiftX, 49.6f});
    auto& ocean = map.StaffedShop(prefabs::kCinemaRoom2, upstairs, {-14.5f, kCinemaZ});
    map.Upgrade(shoes);
    auto& snacks = map.StaffedShop(prefabs::kCinemaSnackBar, upstairs, {kLiftX, kCinemaZ + 0.5f});
    auto& road = map.StaffedShop(prefabs::kCinemaRoom3, upstairs, {6.5f, kCinemaZ});
    map.Upgrade(cabins);
    auto& space = map.StaffedShop(prefabs::kCinemaRoom1, upstairs, {-25, kCinemaZ});
    // The order inside the braces is the order of the calls. Pointers are used because such a list
    // can't hold references.
    for (PlacedShop* shop : {&ocean, &sport, &snacks, &road, &casual, &space, &shoes}) map.Upgrade(*shop);
    for (PlacedShop* shop : {&ocean, &snacks, &road, &space}) map.Upgrade(*shop);
}

// Both storeys must exist before the escalator that joins them. It is added after the whole food
// court and before the first shop upstairs, and the exit after the last upgrade, so that the calls
// follow the way through the map.
void LayOutCity(MapBuilder& map) {
    Storey& ground = map.Floor(kGround);
    Storey& upstairs = map.UpperFloor(kUpstairs, {kLiftX, 38.5f});
    map.Entrance(ground, 0);
    SellFoodCourt(map, ground);
    map.Escalator(ground, upstairs, kEscalatorX);
    SellUpstairs(map, upstairs);
    map.Exit(upstairs, {17.5f, 62});

    FurnishGround(map, ground);
    FurnishGarden(map, ground);
    FurnishUpstairs(map, upstairs);
}

}  // namespace

// The extern declaration in maps.h gives this constant external linkage; without that include it
// would be private to this file and the list in maps.cpp would not link. Fields left out keep the
// defaults of MapPlan.
const MapPlan kCity{.name = "City", .palette = palettes::city, .layOut = LayOutCity};

}  // namespace mall
