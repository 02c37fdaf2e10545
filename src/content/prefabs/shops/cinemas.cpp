/*
 * Builds the cinema rooms and the snack bar that ShopKinds point to. A Room constant goes in as a
 * template argument, and BuildRoom puts up the area, the line and the station, then hangs the
 * screen and seats on that station. Parts that move or are used in play exist once, and a dresser
 * refits them for each makeover. They therefore have to stand before AddMakeovers is called with
 * the dresser that reaches for them.
 */
#include "content/prefabs/shops/cinemas.h"

#include "content/models/fittings/fittings.h"
#include "content/models/shops/cinema.h"
#include "content/panels/kit/signs.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/fittings/warehouses.h"
#include "content/prefabs/shops/makeovers.h"
#include "engine/animation/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "shops/cinema/cinema_chair.h"
#include "shops/cinema/cinema_special_room.h"
#include "shops/cinema/cinema_station.h"

namespace mall::prefabs {
namespace {

using namespace paint;
using enum OwnershipType;
using models::Makeover;

// Takes a point on the floor and lifts the box by half its height, so that it stands there instead
// of sinking halfway in: a size.y of 2 covers heights 0 to 2.
void AddBarrier(Node& parent, Vec3 at, Vec3 size) {
    parent.AddChild("Barrier", at).Add<BoxCollider>(size, kUp * (size.y / 2));
}

// ---- The rooms

constexpr Vec2 kRoomSize{9, 11};
// The footprint is centred on the shop's origin, so z runs from -5.5 at the front to 5.5 here.
constexpr float kBackOfRoom = kRoomSize.y / 2;
// The side walls leave the front open for the queue and the pads.
constexpr Vec2 kAuditorium{kRoomSize.x, 5.6f};
constexpr Vec3 kScreenAt{0, 2, 4.5f};
constexpr Vec3 kScreenLean{22, 0, 0};  // towards the camera above
constexpr float kCurtainWidth = 1.7f;

// Passed by reference as a template argument, so a Room has to be a constant with static storage,
// and so does the film it refers to.
struct Room {
    OwnershipType type, helper;
    const models::Film& film;
    Color classic, modern;
};

// Between shows the bare backdrop peeps through the curtains. They part, and the star chases its quarry across it.
AnimatorGraphPtr FilmGraph(float seconds) {
    // The key holds only the length, so rooms with equal lengths share a graph. That works because
    // the clips go by node names and not by a film's models; anything else the lambda came to
    // depend on would have to join the key.
    return CachedGraph(MeshKey("film", seconds), [seconds](AnimatorGraph& graph) {
        constexpr Vec3 kParted{0.25f, 1, 1};
        Clip film = Clip::Once(seconds);
        // Times are fractions of the clip. In a film of 10 seconds the actors are full size from
        // 0.8 to 9.4, while the curtains are fully parted from 1 to 9, so the growing and
        // shrinking happen while the curtains are still moving.
        for (const char* actor : {"Star", "Quarry"}) film.Scale(actor, {0, At(0.08f, 1), At(0.94f, 1), 0});
        for (const char* curtain : {"LeftCurtain", "RightCurtain"}) {
            film.Scale(curtain, {1, At(0.1f, kParted), At(0.9f, kParted), 1});
        }
        // At the four keys the quarry is ahead by 2, 1.5, 3.1 and 1.3, so the star gains, drops
        // back and ends close behind without a catch.
        film.Move("Star", {{-2, 0, 0}, {-0.3f, 0, 0}, {-1.2f, 0, 0}, {1.2f, 0, 0}})
            .Bob("Star", kUp * 0.3f, 4)
            .Swing("Star", {0, 0, 12}, 4, 0.25f);
        film.Move("Quarry", {{0, 0, 0}, {1.2f, 0, 0}, {1.9f, 0, 0}, {2.5f, 0, 0}}).Bob("Quarry", kUp * 0.4f, 5);

        auto& layer = graph.AddLayer();
        // Scale zero hides both actors. The film starts and ends at the same zero, so a change of
        // state makes nobody pop in or out.
        layer.Add("Interval", Clip().Scale("Star", {0}).Scale("Quarry", {0}));
        layer.Add("CinemaSequence", film);
        // Only the way back is automatic. Nothing in the graph leads from Interval to the film, so
        // a show has to be started through the animator.
        layer.Go("CinemaSequence", "Interval").After();
    });
}

// FilmGraph's clips and DressRoom's Find calls go by the child names given here, so they have to
// change together. A smaller z is nearer the viewer: backdrop 0, quarry -0.1, star -0.16, curtains
// -0.3.
Node& AddScreen(CinemaStation& station, const models::Film& film) {
    Node& screen = station.node().AddChild("Screen", kScreenAt).SetLocalEulerAngles(kScreenLean);
    AddModel(screen, "Backdrop", {}, Model(film.backdrop)).castsShadow = false;
    AddModel(screen, "Quarry", {0, -0.2f, -0.1f}, Model(film.quarry)).castsShadow = false;
    AddModel(screen, "Star", {0, -0.2f, -0.16f}, Model(film.star)).castsShadow = false;

    const Vec3 edge{models::kScreenSize.x / 2 + 0.3f, 0, -0.3f};
    // The frame and the curtains get no mesh yet; DressRoom supplies one for each look.
    AddModel(screen, "Frame", {}, {});
    AddModel(screen, "LeftCurtain", edge * Vec3{-1, 1, 1}, {});
    // Half a turn lets the same Curtain mesh serve the right side, facing inwards from its own
    // edge.
    AddModel(screen, "RightCurtain", edge, {}).node().SetLocalEulerAngles({0, 180, 0});
    panels::AddWorldIcon(screen, "Sign", {0, models::kScreenSize.y / 2 + 0.65f, -0.9f}, panels::icons::kCinema, 56);

    // The length is read once, here, so a movieDuration set later would not reach the clip.
    station.cinemaSequenceAnimator = screen.Add<Animator>(FilmGraph(station.movieDuration));
    station.cinemaSequenceAnimator->alwaysPosed = true;
    return screen;
}

// Makes two rows of three and records each seat in station.chairs. DressRoom walks that list, so a
// seat missing from it would get no mesh.
void AddSeats(CinemaStation& station) {
    for (const float z : {2.0f, -0.1f}) {
        for (const float x : {-1.3f, 0.0f, 1.3f}) {
            auto& seat = AddSeat<CinemaChair>(station.node(), "Seat", {.at = {x, 0, z}});
            seat.chairRenderer =
                AddFurniture(seat.node(), "Model", {}, {}, models::kCinemaSeatSize).Get<MeshRenderer>();
            seat.dirt = AddModel(seat.node(), "Litter", kUp * 0.5f, Model(models::CinemaLitter)).node();
            seat.dirt->SetActive(false);
            station.chairs.push_back(seat);
        }
    }
}

// Carpet and sides are new children of the look's own node. The frame, curtains and seats belong
// to the room and are only refitted, because the film's clips and the chairs keep using those same
// nodes.
void DressRoom(Node& decor, const Makeover& look, const CinemaStation& station, const Node& screen) {
    AddModel(decor, "Carpet", {}, Model(models::CinemaCarpet, kRoomSize, look)).castsShadow = false;
    AddModel(decor, "Sides", kForward * kBackOfRoom, Model(models::CinemaSides, kAuditorium, look));
    Refit(decor, *screen.Find("Frame")->Get<MeshRenderer>(), Model(models::ScreenFrame, look));
    for (const char* curtain : {"LeftCurtain", "RightCurtain"}) {
        Refit(decor, *screen.Find(curtain)->Get<MeshRenderer>(), Model(models::Curtain, kCurtainWidth, look));
    }
    for (const Ref<CinemaChair> seat : station.chairs)
        Refit(decor, *seat->chairRenderer, Model(models::CinemaSeat, look));
}

void WallIn(Node& shop) {
    // Covers z 3.9 to 5.5, which takes in the screen at 4.5.
    AddBarrier(shop, kForward * (kBackOfRoom - 0.8f), {kRoomSize.x, 2, 1.6f});
    for (const float side : {-1.0f, 1.0f}) {
        // Moving the centre in by half the thickness, to 4.5 - 0.12 = 4.38, puts the outer face on
        // the footprint's edge. Along z the wall covers -0.1 to 5.5.
        AddBarrier(shop, {side * (kRoomSize.x / 2 - 0.12f), 0, kBackOfRoom - kAuditorium.y / 2},
                   {0.24f, 2, kAuditorium.y});
    }
}

template <const Room& room>
BuiltShop BuildRoom(const ShopSite& site) {
    Node& shop = site.shop;
    auto& area = AddArea<CinemaArea>(shop, room.type);
    // The line runs sideways along the front, at x -3.6, -2.4, -1.2, 0 and 1.2, and so stops short
    // of the money at 3.3.
    auto& line =
        AddWaitingLine<CinemaWaitingLine>(shop, {.head = {-3.6f, 0, -4.4f}, .step = {1.2f, 0, 0}, .places = 5});
    auto& station = AddStation<CinemaStation>(shop, "Room", line, AddMoneyPile(shop, {3.3f, 0, -4.4f}));
    const Node& screen = AddScreen(station, room.film);
    AddSeats(station);
    WallIn(shop);
    AddFix<CinemaChairTaskFix>(
        AddTask(station, "Repair", {.at = {0, 0, -2.2f}, .icon = panels::icons::kBroom, .toWork = {0, 1, 2}}));

    auto& usher = AddStaff<CinemaTaskHelper>(shop, "Usher", {.at = {-3.1f, 0, -1.2f}, .uniform = room.classic});
    AssignTasks(usher, shop);

    const MakeoverPlan makeovers{room.type, {3.2f, 0, -2.3f}, room.classic, room.modern, kPurple};
    return {
        .area = area,
        .upgrades = AddMakeovers(shop, makeovers,
                                 [&](Node& decor, const Makeover& look) { DressRoom(decor, look, station, screen); }),
        .staff = {{.name = "Helper", .type = room.helper, .pad = {-3.2f, 0, -2.3f}, .shows = {usher.node()}}},
    };
}

template <const Room& room>
ShopKind RoomKind(std::string_view id) {
    return {.type = room.type,
            .id = id,
            .size = kRoomSize,
            .pad = {0, 0, -2.4f},
            .secondsBetweenCustomers = 4,
            .build = BuildRoom<room>};
}

constexpr Room kSpaceRoom{CinemaRoom1, CinemaHelper1, models::kSpaceFilm, kRed, kTeal};
constexpr Room kOceanRoom{CinemaRoom2, CinemaHelper2, models::kOceanFilm, kBlue, kPink};
constexpr Room kRoadRoom{CinemaRoom3, CinemaHelper3, models::kRoadFilm, kOrange, kGreen};

// ---- The snack bar

constexpr Vec2 kSnackBarSize{9, 10};

void StartPopping(Node& machine) {
    AddModel(machine, "Kettle", models::kKettleHook, Model(models::PopcornKettle));
    machine.Add<Animator>(SingleStateGraph("Pop", Clip::Loop(0.7f).Swing("Kettle", {0, 0, 14})));
    // At 12 a second, with lives of 0.4 to 0.55 seconds, about 5 to 7 kernels are in the air at a
    // time.
    machine.AddChild("Kernels", models::kKettleHook - kUp * 0.3f)
        .Add<ParticleSystem>(ParticleEffect{.colors = {kCream, kYellow},
                                            .rateOverTime = 12,
                                            .loop = true,
                                            .playOnEnable = true,
                                            .spread = 70,
                                            .speed = {1.2f, 2},
                                            .gravity = 8,
                                            .lifetime = {0.4f, 0.55f},
                                            .size = {0.12f, 0.18f}});
}

BuiltShop BuildSnackBar(const ShopSite& site) {
    site.Supply(PoolObjectType::Popcorn, [](Node& tub) { tub.Add<MeshRenderer>(Model(models::PopcornTub)); });
    const OrderPlan order{.type = PoolObjectType::Popcorn, .icon = panels::icons::kPopcorn, .color = kRed};

    Node& shop = site.shop;
    auto& area = AddArea<CinemaSpecialRoomArea>(shop, CinemaSpecialRoom);
    auto& line = AddWaitingLine(shop, {.head = {-0.8f, 0, -0.6f}, .step = {0, 0, -1.2f}});
    auto& station = AddStation<CinemaSpecialRoomStation>(shop, "Bar", line, AddMoneyPile(shop, {-3.3f, 0, -0.4f}));
    station.warehouse = AddWarehouse(station.node(), {2.5f, 0, 3.1f}, order);
    // The shared fittings make these children, and both lookups depend on the names Machine and
    // Counter.
    Node& machine = *station.warehouse->node().Find("Machine");
    Node& counter = *AddOrderCounter<CinemaSpecialTask>(station, {-0.8f, 0, 0.6f}, order).node().Find("Counter");
    StartPopping(machine);
    // The bar has a back wall only, covering z 4.7 to 5.
    AddBarrier(shop, kForward * (kSnackBarSize.y / 2 - 0.15f), {kSnackBarSize.x, 2, 0.3f});
    panels::AddWorldIcon(shop, "Sign", {0, 3.3f, kSnackBarSize.y / 2 - 0.5f}, order.icon, 80);

    auto& server =
        AddWarehouseHelper<CinemaSpecialRoomTaskHelper>(shop, station, {.at = {-2.8f, 0, 3.4f}, .uniform = kRed});
    // Refitting changes the machine's own mesh. The kettle and the kernels are children from
    // StartPopping, so they carry on under each look.
    const auto dress = [&](Node& decor, const Makeover& look) {
        AddModel(decor, "Bar", {}, Model(models::SnackBar, kSnackBarSize, look));
        Refit(decor, *machine.Get<MeshRenderer>(), Model(models::PopcornMachine, look));
        Refit(decor, *counter.Get<MeshRenderer>(), Model(models::Counter, kOrderCounterSize, look.color));
    };
    return {
        .area = area,
        .upgrades = AddMakeovers(shop, {CinemaSpecialRoom, {2.5f, 0, -2.4f}, kRed, kTeal, kPurple}, dress),
        .staff = {{.name = "Helper", .type = CinemaSpecialRoomHelper, .pad = {-3, 0, -3.3f}, .shows = {server.node()}}},
    };
}

}  // namespace

const ShopKind kCinemaRoom1 = RoomKind<kSpaceRoom>("spaceCinema");
const ShopKind kCinemaRoom2 = RoomKind<kOceanRoom>("oceanCinema");
const ShopKind kCinemaRoom3 = RoomKind<kRoadRoom>("roadCinema");
// secondsBetweenCustomers is left out, so the bar takes ShopKind's default where the rooms set 4.
const ShopKind kCinemaSnackBar{
    .type = CinemaSpecialRoom, .id = "snackBar", .size = kSnackBarSize, .pad = {1, 0, -3}, .build = BuildSnackBar};

}  // namespace mall::prefabs
