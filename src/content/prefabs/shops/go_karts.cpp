/*
 * Builds a kart track in the back half of the plot and a helmet stall in the front half, with a
 * link each way between them. Each kart has a pit, a node that holds the kart, its closed racing
 * line, a service spot and a boarding point. The service task works the bonnet and the smoke. A
 * mechanic looks after the track and a seller the helmets, and both are handed back for sale, as
 * is the pit of the third kart.
 */
#include "content/prefabs/shops/go_karts.h"

#include "content/models/people/props.h"
#include "content/models/rides/rides.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/ride_parts.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/collider.h"
#include "shops/go_kart/go_kart.h"
#include "shops/go_kart/go_kart_area.h"

namespace mall::prefabs {
namespace {

namespace icons = panels::icons;

constexpr Vec2 kSize{13, 22};
// The front edge is at z -11, so this row of pads lies 1.4 inside it.
constexpr float kPadRow = -9.6f;

// ---- Karts

// A kart's place on the grid, and the pit beside the track where it is boarded and serviced.
struct GridSlot {
    int lane;  // counted outwards from the middle one
    // A fraction of one lap.
    float start;
    float pitX;
    Color color;
};
// On a closed course 0.92 is 0.08 before 0, so the outer karts start equally far behind and ahead
// of the middle one.
constexpr GridSlot kGrid[] = {{1, 0.92f, -2.6f, paint::kRed}, {0, 0, 0, paint::kSky}, {-1, 0.08f, 2.6f, paint::kLime}};

const ParticleEffect kSmoke{
    .colors = {paint::kSteel, paint::kSnow},
    .rateOverTime = 7,
    .loop = true,
    .spread = 15,
    .speed = {0.8f, 1.3f},
    .size = {0.3f, 0.45f},
    .endScale = 2,
};

// Twice round its own lane, which makes the corners fast enough to drift through.
std::vector<Vec3> RacingLine(const GridSlot& slot) {
    constexpr int kLaps = 2, kPointsPerLap = 24;
    const Spline middle = models::kKartCourse.Curve();
    std::vector<Vec3> points;
    // Makes 48 points. The end of the second lap needs none of its own, as the closed spline joins
    // the last point to the first.
    for (int point = 0; point < kLaps * kPointsPerLap; ++point) {
        // Repeat brings the sum back into one lap: a start of 0.92 gives 0.92 + 2 / 24 = 1.003 at
        // point 2, which becomes 0.003.
        const Spline::Sample at = middle.EvaluateLocal(Repeat(slot.start + float(point) / kPointsPerLap, 1));
        // Shifts the point sideways, square to the direction of travel. Lane 0 stays on the middle
        // line, 1 lies one lane width to the right and -1 one to the left.
        points.push_back(at.position + LookRotation(at.forward) * kRight * (models::kLaneWidth * float(slot.lane)));
    }
    return points;
}

void AddTyreMarks(Node& body) {
    const TrailStyle rubber{.time = 0.6f,
                            .startWidth = 0.18f,
                            .endWidth = 0.14f,
                            .startColor = paint::kInk.WithAlpha(0.6f),
                            .endColor = paint::kInk.WithAlpha(0),
                            .minVertexDistance = 0.3f,
                            .liesFlat = true};
    // One trail on each side at the back of the body, drawn by the body's own movement.
    for (const float side : {-0.43f, 0.43f}) body.AddChild("TyreMark", {side, 0.1f, -0.58f}).Add<TrailRenderer>(rubber);
}

// While the task is open the bonnet stands up and the engine smokes.
void ShowBreakdown(Task& service, Node& body, Color color) {
    auto& bonnet = AddModel(body, "Bonnet", models::kKartBonnetHinge, Model(models::KartBonnet, color))
                       .node()
                       .Add<GoKartPlatform>();
    // The broken position is the one the bonnet already has, so it swings up by 75 degrees about
    // its hinge without leaving it.
    bonnet.brokenLocalPosition = models::kKartBonnetHinge;
    bonnet.brokenLocalEulerAngles = {75, 0, 0};
    service.OnTaskReady.Add(bonnet, &GoKartPlatform::GoToBroken);
    service.OnTaskComplete.Add(bonnet, &GoKartPlatform::GoToNormal);

    auto& smoke = body.AddChild("Smoke", models::kKartBonnetHinge - kForward * 0.3f).Add<ParticleSystem>(kSmoke);
    // The effect loops, so once started it goes on until the Stop below. The lambdas outlive this
    // call and so keep a Ref of their own.
    service.OnTaskReady.Add(smoke, [smoke = Ref(smoke)] { smoke->Play(); });
    service.OnTaskComplete.Add(smoke, [smoke = Ref(smoke)] { smoke->Stop(); });
}

// Returns the pit and not the kart, so that the caller can sell the kart, its line and its two
// spots as one.
Node& AddKart(GoKartStation& station, const GridSlot& slot) {
    Node& pit = station.node().AddChild("Pit");
    Node& node = pit.AddChild("Kart");
    Node& body = AddModel(node, "Body", {}, Model(models::Kart, slot.color)).node();
    AddTyreMarks(body);

    auto& follower = node.Add<SplineFollower>();
    // The racing line hangs beside the kart, not under it, or it would be carried along by the
    // kart that follows it.
    follower.spline = pit.AddChild("RacingLine").Add<Spline>(RacingLine(slot), Spline::Ends::Closed);
    // Puts the kart at the first point of its line, so the spline must be set before.
    follower.SetPercent(0);

    Task& service =
        AddTaskSpot(pit, "Service", {.at = {slot.pitX, 0, -1.3f}, .icon = icons::kWrench, .toWork = {0, 0.6f, 2}});
    ShowBreakdown(service, body, slot.color);

    auto& kart = node.Add<GoKart>();
    kart.sittingPoint = body.AddChild("Seat", models::kKartSeat);
    kart.movePoint = AddWalkway(pit, "Boarding", {{slot.pitX + 0.8f, 0, -0.6f}}).front();
    kart.activeTasks = {service};
    kart.forwardDuration = 8;
    return pit;
}

// ---- Helmets

void HelmetPrefab(Node& node) {
    // The enum's value is used as the index, so PropModels must keep the order of models::Prop.
    const MeshPtr helmet = models::PropModels()[static_cast<int>(models::Prop::Helmet)].Mesh();
    AddModel(node, "Model", {0, -0.08f, 0}, helmet).node().SetLocalScale(0.62f);
}

HelmetStation& AddHelmetCounter(const ShopSite& site) {
    // The pool, the warehouse and the counter all read this one plan, so they cannot differ in
    // type.
    const OrderPlan order{.type = PoolObjectType::Helmet, .icon = icons::kHelmet, .color = paint::kOrange};
    site.Supply(order.type, HelmetPrefab);

    Node& stall = site.shop.AddChild("Helmets");
    auto& area = AddArea<HelmetArea>(stall, OwnershipType::HelmetArea);
    // The middle is at z 0.4 - 11 = -10.6, so the strip, 0.8 deep, runs along the front edge from
    // -11 to -10.2 over the full width.
    AddCartReturn(area, {0, 0, 0.4f - kSize.y / 2}, {kSize.x, 0.8f});
    auto& line = AddWaitingLine(stall, {.head = {-1.6f, 0, -7.3f}, .step = {1.2f, 0, -0.1f}});
    auto& station = AddStation<HelmetStation>(stall, "Counter", line, AddMoneyPile(stall, {1.5f, 0, -5.4f}));
    station.warehouse = AddWarehouse(station.node(), {-4.9f, 0, -4.4f}, order);
    station.targetLookAtCustomer = AddShelfCounter<HelmetTask>(station, {-1.4f, 0, -6.1f}, order).node();
    return station;
}

BuiltShop BuildGoKarts(const ShopSite& site) {
    Node& shop = site.shop;
    Node& track = shop.AddChild("Track");
    // Covers the back half only: 11 deep about z 5.5 is 0 to 11, and 1.5 high about 0.75 starts at
    // the floor.
    track.Add<BoxCollider>(Vec3{kSize.x, 1.5f, kSize.y / 2}, Vec3{0, 0.75f, kSize.y / 4});
    auto& area = AddArea<GoKartArea>(track, OwnershipType::GoKartArea);
    area.pathManager = track.Add<GoKartPathManager>();

    auto& line = AddWaitingLine(track, {.head = {4.8f, 0, -2.6f}, .places = 3});
    // The grid is given no money pile. The one made for this shop goes to the helmet counter.
    auto& grid = AddStation<GoKartStation>(track, "Grid", line, {});
    AddKart(grid, kGrid[0]);
    AddKart(grid, kGrid[1]);
    Node& thirdKart = AddKart(grid, kGrid[2]);
    auto& mechanic = AddStaff(shop, "Mechanic", {.at = {-4.8f, 0, -1.2f}, .uniform = paint::kBlue});
    // Given the track and not the shop, which keeps the helmet stall out of the mechanic's work.
    AssignTasks(mechanic, track);

    HelmetStation& helmets = AddHelmetCounter(site);
    // The area and the helmet station refer to each other, so the links are set once both exist.
    helmets._goKartAreas = {Ref<IAttractionArea>(area)};
    area.helmetStation = helmets;
    auto& seller = AddWarehouseHelper(shop, helmets, {.at = {-3, 0, -3.4f}, .variant = 1});

    // AddGrounds is passed this shop's own kind, which is defined after this function and so must
    // be declared before it.
    return {
        .area = area,
        .upgrades = {AddGrounds(shop, kGoKarts, models::KartCircuit, {paint::kRed, paint::kSky}, {4.8f, 0, kPadRow})},
        .staff = {{.name = "Mechanic", .pad = {1.6f, 0, kPadRow}, .shows = {mechanic.node()}, .label = "pad_mechanic"},
                  {.name = "Seller",
                   .type = OwnershipType::HelmetArea,
                   .pad = {-4.8f, 0, kPadRow},
                   .shows = {seller.node()},
                   .label = "pad_helmet_seller"}},
        .extensions = {{.name = "Kart", .pad = {-1.6f, 0, kPadRow}, .shows = {thirdKart}, .label = "pad_extra_kart"}}};
}

}  // namespace

const ShopKind kGoKarts{.type = OwnershipType::GoKartArea,
                        .id = "karts",
                        .size = kSize,
                        .pad = {0, 0, kPadRow},
                        .firstCustomers = 0,
                        .build = BuildGoKarts};

}  // namespace mall::prefabs
