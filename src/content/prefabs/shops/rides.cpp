/*
 * Builds three sorts of ride, each in three variants, on one shared forecourt. ThreeOf turns a
 * RideSort into three ShopKinds, whose build functions make a Ride and pass it to the builder of
 * that sort. The builder sets up the area with its customers, then the moving part and the
 * consoles, then the two ticket queues, and ends in Finish, which adds the attendant and the
 * upgrade. Both queues of a ride work with the same car or slide and list the same console tasks,
 * so whatever is changed there affects the two of them.
 */
#include "content/prefabs/shops/rides.h"

#include "content/models/fittings/fittings.h"
#include "content/models/rides/rides.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/customers.h"
#include "content/prefabs/people/staff.h"
#include "content/prefabs/shops/ride_parts.h"
#include "customers/commands/customer_commands_container.h"
#include "customers/spawners/ride_spawners.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "shops/rides/aqua_park.h"
#include "shops/rides/roller_coaster.h"
#include "shops/rides/roller_coaster_area.h"

namespace mall::prefabs {
namespace {

using enum OwnershipType;
using models::Livery;
namespace icons = panels::icons;

// ---- The forecourt, which is the same for every ride

constexpr Vec2 kSize{11, 18.6f};
constexpr Vec3 kTicketCounter{0, 0, -4.7f};
constexpr Vec2 kTicketCounterSize{3.4f, 0.8f};
// Close enough together for one who stands between them to serve both.
constexpr float kQueuesAside = 1.05f;
constexpr Vec3 kLeftControls{-3.7f, 0, -2.5f}, kRightControls{3.7f, 0, -2.5f};
// From the spot where the operator stands to the console.
constexpr Vec3 kToConsole{0, 0, 1.4f};
constexpr Vec3 kBoardingPoint{0, 0, -1.4f};
constexpr Vec3 kMoneyPile{-3.9f, 0, -5.6f};
constexpr Vec3 kOpeningPad{0, 0, -7}, kStaffPad{3.9f, 0, -5.2f}, kUpgradePad{3.9f, 0, -7.9f};

// One of a map's three rides of a sort.
struct Ride {
    // Refers to an entry of the global arrays at the end, so it is not to be read before those
    // have been initialised.
    const ShopKind& kind;
    int index;
    OwnershipType helperType;
    Livery livery;
};

// With a manager and a spawner of its own, so that nobody comes without three friends.
template <class AreaKind, class Spawner>
AreaKind& AddRideArea(const ShopSite& site, const Ride& ride) {
    auto& area = AddArea<AreaKind>(site.shop, ride.kind.type);
    auto& groups = AddCustomerStage<Spawner>(site.shop, {.layer = site.shop.layer});
    // The list is replaced by this one command, so the customers of this stage come for this type
    // of ride only.
    groups.commandList = {CustomerCommandsContainer::CommandFor(ride.kind.type)};

    // The spawner is looked up below the shop, so this must come after AddCustomerStage, which
    // puts it there.
    auto& areas = site.shop.GetInChildren<Spawner>()->areas;
    // Pads the list so that the area lands at the ride's own index. For index 2 it becomes two
    // empty entries and then the area, so a reader of the list has to expect empty ones.
    areas.resize(ride.index);
    areas.push_back(area);
    return area;
}

// Both queues, each with the task that sells a ticket and then the ride's own tasks.
template <class StationKind>
std::vector<Ref<StationKind>> AddTicketCounter(Node& shop, const Ride& ride, const std::vector<Ref<Task>>& otherTasks) {
    AddFurniture(shop, "TicketCounter", kTicketCounter, Model(models::Counter, kTicketCounterSize, ride.livery.main),
                 {kTicketCounterSize.x, models::kCounterHeight, kTicketCounterSize.y});
    AddModel(shop, "Balloons", kTicketCounter, Model(models::BalloonPair, kTicketCounterSize.x));
    // One pile takes the money of both queues.
    Storage& money = AddMoneyPile(shop, kMoneyPile);

    std::vector<Ref<StationKind>> pair;
    for (const auto& [name, x] : {std::pair{"Left", -kQueuesAside}, std::pair{"Right", kQueuesAside}}) {
        // The customer stands 1.1 before this point and the seller 1.5 behind it, with the counter
        // between them.
        const Vec3 window = kTicketCounter + kRight * x;
        auto& line = AddWaitingLine(shop, {.head = window - kForward * 1.1f, .places = 3}, name + std::string("Line"));
        auto& station = AddStation<StationKind>(shop, name, line, money);
        Task& ticket = AddTask(station, "Ticket", {.at = window + kForward * 1.5f, .icon = icons::kTicket});
        AddFix(ticket).skinMeshRenderers = {AddModel(station.node(), "TicketMachine",
                                                     WithY(window, models::kCounterHeight),
                                                     Model(models::TicketMachine, ride.livery.trim))};
        // Both stations receive references to the same tasks, not tasks of their own. One console
        // therefore serves the two queues.
        station.taskList.insert(station.taskList.end(), otherTasks.begin(), otherTasks.end());
        pair.push_back(station);
    }
    return pair;
}

// A task at a console, whose lever follows the work.
Task& AddControls(Node& shop, std::string name, Vec3 at, Picture icon, Color color) {
    // The task's node is the place to stand, and the console hangs below it, 1.4 further on.
    // Moving `at` moves both.
    Task& task = AddTaskSpot(shop, std::move(name), {.at = at, .icon = icon, .toWork = kToConsole + kUp});
    Node& console =
        AddFurniture(task.node(), "Console", kToConsole, Model(models::Console, color), models::kConsoleSize);
    // This fix only moves the lever. Callers may add a second fix to the same task for what the
    // console does to the ride.
    AddFix(task).skinMeshRenderers = {console.Get<MeshRenderer>()};
    return task;
}

// Keeps everybody out of the grounds, from `left` to the right edge.
void FenceOff(Node& shop, float left = -kSize.x / 2) {
    // With the default left edge the box is 11 wide, 1.5 high and 10.1 deep, from z -0.8 to the
    // back edge at 9.3. The consoles at z -2.5 and their fronts stay outside it.
    constexpr float kFront = -0.8f, kHeight = 1.5f;
    const Vec3 low{left, 0, kFront}, high{kSize.x / 2, kHeight, kSize.y / 2};
    shop.AddChild("OutOfBounds").Add<BoxCollider>(high - low, (low + high) / 2.0f);
}

template <class Helper>
BuiltShop Finish(Node& shop, Area& area, const Ride& ride, GroundsModel grounds) {
    // Both kinds of builder call this last, when the tickets and consoles are already below the
    // shop node that is passed to AssignTasks.
    auto& helper = AddStaff<Helper>(shop, "Attendant", {.at = {2.2f, 0, -1.5f}, .uniform = ride.livery.main});
    AssignTasks(helper, shop);
    return {.area = area,
            .upgrades = {AddGrounds(shop, ride.kind, grounds, ride.livery, kUpgradePad)},
            .staff = {{.name = "Helper", .type = ride.helperType, .pad = kStaffPad, .shows = {helper.node()}}}};
}

SplineFollower& AddFollower(Node& parent, std::string name, Spline& course) {
    auto& follower = parent.AddChild(std::move(name)).Add<SplineFollower>();
    follower.spline = course;
    return follower;
}

// ---- Rides with a car

const ParticleEffect kSparks{
    .sprite = sprites::Sparkle,
    .colors = {paint::kYellow, paint::kSky, kWhite},
    .rateOverTime = 16,
    .loop = true,
    .spread = 70,
    .speed = {1.5f, 3},
    .gravity = 5,
    .lifetime = {0.3f, 0.5f},
    .size = {0.3f, 0.5f},
};

const ParticleEffect kWind{
    .colors = {kWhite.WithAlpha(0.7f)},
    .rateOverTime = 30,
    .loop = true,
    .area = {1.8f, 0.6f, 0.2f},
    .direction = -kForward,
    .lifetime = {0.3f, 0.5f},
    .endScale = 0.2f,
};

// It keeps facing forwards on its way home.
template <class Car>
Car& AddCar(Node& shop, const models::Course& course, MeshPtr model) {
    // The course gets a node of its own beside the car. Below the car it would be carried along by
    // the very follower that reads it.
    SplineFollower& follower =
        AddFollower(shop, "Car", shop.AddChild("Course").Add<Spline>(course.points, course.ends));
    Node& node = follower.node();
    node.Add<MeshRenderer>(std::move(model));

    auto& car = node.Add<Car>();
    car.splineFollower = follower;
    car.backwardDirection = SplineDirection::Forward;
    // Seats are children of the car, so whoever is placed at one travels with it. Their order is
    // that of kCarSeats.
    for (const Vec3& seat : models::kCarSeats) car.seatPoints.push_back(node.AddChild("Seat", seat));
    return car;
}

template <class Spawner>
BuiltShop BuildRideWithCar(const ShopSite& site, const Ride& ride, RollerCoaster& car, GroundsModel grounds) {
    Node& shop = site.shop;
    auto& area = AddRideArea<RollerCoasterArea, Spawner>(site, ride);
    // Puts the car at its stop before anyone sees it. Whoever calls this must have set startPoint
    // by then, if the default is not wanted.
    car.splineFollower->SetPercent(car.startPoint);
    FenceOff(shop);

    Task& safety = AddControls(shop, "Safety", kLeftControls, icons::kLock, paint::kBlue);
    // A second fix on this task, next to the one for the lever. It ties the safety console to the
    // car.
    AddFix<RollerCoasterSafetyTaskFix>(safety).rollerCoaster = car;
    Task& power = AddControls(shop, "Power", kRightControls, icons::kSpeed, paint::kYellow);
    // The sparks sit on top of the console: 1.4 forward, and as high as the console is.
    AddFix<RollerCoasterElectricityFix>(power).electricityParticle =
        power.node().AddChild("Sparks", kToConsole + kUp * models::kConsoleSize.y).Add<ParticleSystem>(kSparks);

    // The point is copied out, as the vector that AddWalkway returns is gone after this line.
    const Ref<Node> boardingPoint = AddWalkway(shop, "Boarding", {kBoardingPoint}).front();
    for (const auto station : AddTicketCounter<RollerCoasterStation>(shop, ride, {safety, power})) {
        // Either queue boards the same car, by way of the same point.
        station->rollerCoaster = car;
        station->rollerCoasterEnterPoint = boardingPoint;
    }
    return Finish<RollerCoasterHelper>(shop, area, ride, grounds);
}

BuiltShop BuildRollerCoaster(const ShopSite& site, const Ride& ride) {
    constexpr float kMetresFromBuffers = 1.8f;
    auto& car = AddCar<RollerCoaster>(site.shop, models::kCoasterCourse, Model(models::CoasterCar, ride.livery.trim));
    // The start is a share of the course's length, so metres have to be divided by it. On a course
    // of 36 metres, 1.8 would give 0.05. This way the car keeps its distance from the buffers when
    // the course is redrawn.
    car.startPoint = kMetresFromBuffers / car.splineFollower->spline->LocalLength();
    car.durationForward = 5.5f;
    car.durationBack = 3;
    car.windParticle = car.node().AddChild("Wind", {0, 0.8f, -1.3f}).Add<ParticleSystem>(kWind);

    car.railGuardsOpenedRot = 25;
    car.railGuardsClosedRot = -30;
    // One lap bar for each row. The first and the last seat stand for the two rows, so kCarSeats
    // has to go on listing seats row by row.
    for (const Vec3& row : {models::kCarSeats.front(), models::kCarSeats.back()}) {
        // The quarter turn is on the hinge and not on the bar. The bar, which is what the car is
        // given, keeps its own rotation free for the opened and closed angles.
        Node& hinge = car.node().AddChild("Hinge", {0, row.y + 0.1f, row.z + 0.6f}).SetLocalEulerAngles({0, 90, 0});
        car.railGuards.push_back(AddModel(hinge, "LapBar", {}, Model(models::LapBar)).node());
    }
    return BuildRideWithCar<RollerCoasterCustomerSpawner>(site, ride, car, models::CoasterGrounds);
}

BuiltShop BuildCableCar(const ShopSite& site, const Ride& ride) {
    // Telpher is a kind of RollerCoaster, so the cabin goes through the same BuildRideWithCar as
    // the coaster's car.
    auto& cabin = AddCar<Telpher>(site.shop, models::kCableCourse, Model(models::Cabin, ride.livery.main));
    // The cabin turns with the course but does not tip where the course climbs.
    cabin.splineFollower->yawOnly = true;
    // A share of the course, as startPoint is: the outward trip ends halfway along.
    cabin.endPoint = 0.5f;
    cabin.durationForward = 5;
    cabin.durationBack = 3.5f;
    cabin.doorSkinnedMeshRenderer = AddModel(cabin.node(), "Door", {}, Model(models::CabinDoor, ride.livery.trim));
    return BuildRideWithCar<TelpherCustomerSpawner>(site, ride, cabin, models::CableCarGrounds);
}

// ---- The water slide

const ParticleEffect kSpray{
    .colors = {kWhite, paint::kGlass},
    .rateOverTime = 22,
    .loop = true,
    .playOnEnable = true,
    .area = {0.8f, 0, 1},
    .speed = {2, 3.5f},
    .gravity = 9,
    .lifetime = {0.4f, 0.7f},
};

AnimatorGraphPtr SwayGraph() {
    // The graph is cached under this name, so all the holders share one. A different graph needs a
    // different name.
    return CachedGraph("slide holder", [](AnimatorGraph& graph) {
        graph.AddLayer().Add("Sway", Clip::Loop(1.3f).Swing("", {0, 28, 10}));
    });
}

AquaParkStationShared& AddSlideHolders(Node& shop, Color color) {
    // Enough for two groups of four.
    constexpr int kHolders = 8;
    constexpr float kSlideSeconds = 4;
    Node& slide = shop.AddChild("Slide");
    auto& course = slide.Add<Spline>(models::kSlideCourse.points);
    for (int count = 0; count < kHolders; ++count) {
        SplineFollower& follower = AddFollower(slide, "Holder", course);
        // Out of sight under the water, as after a slide.
        follower.SetPercent(1);
        // The ring is a node of its own so that it can sway while the follower moves and turns its
        // parent. On one node the two would overwrite each other.
        Node& ring = AddModel(follower.node(), "Ring", kUp * 0.2f, Model(models::SwimRing, color)).node();

        auto& holder = follower.node().Add<AquaParkSlideHolder>();
        holder.moveDuration = kSlideSeconds;
        holder.rotater = ring.Add<AquaParkSlideRotater>();
        holder.rotater->anim = ring.Add<Animator>(SwayGraph());
        // The ring lies still until the rotater, which holds the animator, switches it on.
        holder.rotater->anim->SetEnabled(false);
    }
    // Nothing holds on to this one to start it later, unlike the sparks and the wind, so kSpray
    // asks to play as soon as it is enabled.
    slide.AddChild("Spray", models::kSplashPoint).Add<ParticleSystem>(kSpray);
    // Goes on last, when the holders are already in place below the same node.
    return slide.Add<AquaParkStationShared>();
}

// Customers climb them. The player is stopped at the foot.
WaitingLine& AddStairs(Node& shop) {
    using namespace models;
    constexpr float kThickness = 0.3f;
    // The ramp is a box laid along this line. Its centre is halfway up, its z axis points up the
    // slope, and it is as long as the climb. It is sunk by half its thickness so that its upper
    // face, and not its middle, runs from foot to top.
    const Vec3 climb = kStairsTop - kStairsFoot;
    Node& ramp = shop.AddChild("Stairs", kStairsFoot + climb / 2.0f).SetLocalRotation(LookRotation(climb));
    ramp.Add<BoxCollider>(Vec3{kStairsWidth, kThickness, Length(climb)}, -kUp * kThickness / 2.0f).navigation =
        NavRole::Floor;
    // Lowered by half the thickness for the same reason: feet stand exactly at kTowerDeck.
    Node& deck = shop.AddChild("Deck", kTowerDeck - kUp * kThickness / 2.0f);
    deck.Add<BoxCollider>(Vec3{kTowerSize.x, kThickness, kTowerSize.y}).navigation = NavRole::Floor;
    // The box reaches from z -0.4 to the back edge at 9.3. Navigation ignores it, so customers
    // still find a path up the stairs, while the collider stands in the player's way.
    shop.AddChild("NoEntry", {kStairsFoot.x - 0.4f, 1, kSize.y / 4 - 0.2f})
        .Add<BoxCollider>(Vec3{2.8f, 2, kSize.y / 2 + 0.4f})
        .navigation = NavRole::Ignored;

    const auto onStairs = [&](float share) { return kStairsFoot + climb * share; };
    // Two places are on the deck and four on the stairs, six in all. The tail runs downwards from
    // the head, in even steps of 0.27 of the climb, so the last one waits 0.16 of the way up.
    return AddWaitingLine(shop,
                          {.head = kTowerDeck + kRight * 0.7f,
                           .step = {-1.2f, 0, -0.3f},
                           .places = 2,
                           .tail = {onStairs(0.97f), onStairs(0.7f), onStairs(0.43f), onStairs(0.16f)},
                           .onFoot = false},
                          "StairsLine");
}

BuiltShop BuildAquaPark(const ShopSite& site, const Ride& ride) {
    Node& shop = site.shop;
    auto& area = AddRideArea<AquaParkArea, AquaParkCustomerSpawner>(site, ride);
    auto& holders = AddSlideHolders(shop, ride.livery.trim);
    auto& stairs = AddStairs(shop);
    // The fence begins at the right edge of the stairs, as otherwise it would close them to the
    // customers too. NoEntry covers the strip this leaves open.
    FenceOff(shop, models::kStairsFoot.x + models::kStairsWidth / 2);

    Task& opening = AddControls(shop, "Door", kRightControls, icons::kDoor, paint::kBlue);
    // Also the second fix on its task. The first moves the lever, and this one works the gate at
    // the top of the slide.
    auto& door = AddFix<AquaParkDoorTaskFix>(opening);
    door.animateWhenComplete = true;
    door.skinMeshRenderers = {AddModel(shop, "Gate", models::kTowerDeck + kRight * 1.5f, Model(models::SlideGate))};

    // Both ticket queues lead to the same stairs, the same gate and the same set of holders.
    for (const auto station : AddTicketCounter<AquaParkStation>(shop, ride, {opening})) {
        station->sharedData = holders;
        station->aquaParkWaitingLine = stairs;
        station->aquaParkDoorTaskFix = door;
    }
    return Finish<AquaParkHelper>(shop, area, ride, models::AquaParkGrounds);
}

// ---- Three of each

struct RideSort {
    // Only the reference is stored here. The array it names is itself made from this sort, further
    // down, so its contents may be read when a shop is built but not while the kinds are being put
    // together.
    const std::array<ShopKind, 3>& kinds;
    // Both have the same type, so swapping them in an initialiser would compile without a word.
    OwnershipType firstType, firstHelperType;
    std::array<std::string_view, 3> ids;
    std::array<Livery, 3> liveries;
    BuiltShop (*build)(const ShopSite&, const Ride&);
};

// Pairs of main colour and trim. These are liveries: the single colours of the same names are
// always written with paint:: here.
constexpr Livery kRed{paint::kRed, paint::kYellow}, kBlue{paint::kBlue, paint::kSky},
    kPurple{paint::kPurple, paint::kPink}, kOrange{paint::kOrange, paint::kTeal};

// Counts on the three types of a sort having consecutive values. With index 2, RollerCoaster1
// gives the type whose value is two higher, so nothing may be put between them in the enum.
constexpr OwnershipType Nth(OwnershipType first, int index) { return OwnershipType(static_cast<int>(first) + index); }

template <const RideSort& Sort, int Index>
ShopKind KindOf() {
    return {.type = Nth(Sort.firstType, Index),
            .id = Sort.ids[Index],
            .size = kSize,
            .pad = kOpeningPad,
            .custom = Custom::OfItsOwn,
            .firstCustomers = RideStation::MAX_CUSTOMER_COUNT,
            .build = [](const ShopSite& site) {
                // Sort and Index are template arguments, so the lambda captures nothing. Each pair
                // of them gets a build function of its own.
                return Sort.build(site,
                                  {Sort.kinds[Index], Index, Nth(Sort.firstHelperType, Index), Sort.liveries[Index]});
            }};
}

template <const RideSort& Sort>
std::array<ShopKind, 3> ThreeOf() {
    return {KindOf<Sort, 0>(), KindOf<Sort, 1>(), KindOf<Sort, 2>()};
}

// Position matters in the arrays: the entry at index 1 is always the second ride, with the second
// id, the second livery and the second type.
constexpr RideSort kCoaster{kRollerCoasters,        RollerCoaster1,
                            RollerCoasterHelper1,   {"coaster", "coasterB", "coasterC"},
                            {kRed, kPurple, kBlue}, BuildRollerCoaster};
constexpr RideSort kCableCar{
    kCableCars,   Telpher1, TelpherHelper1, {"cableCar", "cableCarB", "cableCarC"}, {kBlue, kRed, kPurple},
    BuildCableCar};
constexpr RideSort kAquaPark{
    kAquaParks,   AquaPark1, AquaParkHelper1, {"aquaPark", "aquaParkB", "aquaParkC"}, {kOrange, kPurple, kRed},
    BuildAquaPark};

}  // namespace

const std::array<ShopKind, 3> kRollerCoasters = ThreeOf<kCoaster>();
const std::array<ShopKind, 3> kCableCars = ThreeOf<kCableCar>();
const std::array<ShopKind, 3> kAquaParks = ThreeOf<kAquaPark>();

}  // namespace mall::prefabs
