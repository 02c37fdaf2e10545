/*
 * Lays out the parts that shops share: lines, walkways, task spots and seats. Lines and walkways
 * are groups of child nodes in the order given, which are handed to the component that uses them.
 * Points that somebody has to walk to also get a check that they lie on the navigation mesh. The
 * layout functions add new children at every call, so each area or seat should go through them
 * once.
 */
#include "content/prefabs/fittings/shop_parts.h"

#include "content/models/palettes.h"
#include "content/panels/kit/signs.h"
#include "engine/graphics/particle_system.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "shops/shop_manager.h"
#include "ui/effects/particle_manager.h"
#include "world/floors/floor_detector.h"

namespace mall::prefabs {
namespace {

using namespace panels;

// Fails the building of a scene whose navigation mesh does not reach the children of this node.
class WalkableCheck final : public Component {
public:
    // A point passes with mesh within 0.75 m. Otherwise, mesh within 50 m shows that there is one
    // and the point missed it: 2 m off fails the build. With none even at 50 m the scene is taken
    // to have no mesh, and the point is skipped.
    void OnValidate() override {
        constexpr float kLongestStep = 0.75f;
        constexpr float kAnywhereInTheMall = 50;
        for (const Ref<Node> point : node().Children()) {
            const Vec3 at = point->Position();
            // A prefab may be shown without any mesh.
            if (NavMesh::SamplePosition(at, kLongestStep) || !NavMesh::SamplePosition(at, kAnywhereInTheMall)) continue;
            Require(false, point->name + " is off the navigation mesh");
        }
    }
};

// The points are given in the space of the group's parent.
Node& AddPointGroup(Node& parent, std::string name, Vec3 origin, const std::vector<Vec3>& points) {
    Node& group = parent.AddChild(std::move(name), origin);
    // The count is taken before the child is added, so names start at "Point 0". Taking off the
    // origin makes the point local to the group, which holds only while the group is neither
    // turned nor scaled.
    for (const Vec3& point : points) group.AddChild("Point " + std::to_string(group.ChildCount()), point - origin);
    return group;
}

// A round sign on the floor. Those with a higher `level` lie on top.
Node& AddFloorDisc(Node& parent, std::string name, Vec3 at, float diameter, int level) {
    const Sign sign = AddSign(parent, std::move(name), at, Vec2(diameter / kMetresPerSignUnit), Facing::Up);
    // Floor marks use -1 and so lie under the rings and icons, which use 0.
    sign.canvas.sortingOrder += level;
    return sign.face;
}

// Faint and always there: shows where somebody is meant to stand.
void AddFloorMark(Node& parent, Vec3 at, float diameter) {
    PaintRound(AddFloorDisc(parent, "Mark", at, diameter, -1), colors::kInk.WithAlpha(0.1f), kFullyRound);
}

constexpr float kRingDiameter = 2;

// Returns the part that fills.
Image& AddRing(Node& visual, Picture icon) {
    Node& ring = AddFloorDisc(visual, "Outline", {}, kRingDiameter, 0);
    const auto addDisc = [&ring](const char* name, Color color, float inset) -> Image& {
        return AddPlate(ring, name, color, kFullyRound, Placement::Fill(Insets::All(inset)));
    };
    // Each disc covers the one before, so the order matters. The insets leave a white rim 3 wide
    // and a band of 14, from 3 to 17, where the track shows until the fill runs over it.
    addDisc("Rim", kWhite, 0);
    addDisc("Track", colors::kTrack, 3);
    Image& fill = addDisc("Fill", tones::kBuy.face, 3);
    fill.fillMethod = FillMethod::Clockwise;
    fill.fillAmount = 0;
    addDisc("Middle", kWhite, 17);

    AddIcon(AddFloorDisc(visual, "Icons", {}, kRingDiameter * 0.5f, 0), "Icon", std::move(icon), Placement::Fill());
    return fill;
}

TaskFill& AddFill(Node& spot, const TaskPlan& plan) {
    Node& node = spot.AddChild("Fill");
    TaskFill& fill = node.Add<TaskFill>();
    // The field takes the square of the reach, not a plain distance: 1.5 m gives 2.25.
    fill.detectionRadius = plan.reach * plan.reach;
    fill.isContinuous = plan.continuous;
    fill.visualParent = node.AddChild("Visual").SetLocalScale(0);
    fill.fillSpriteRenderer = AddRing(*fill.visualParent, plan.icon);
    fill.particleSpawnPoint = node.AddChild("Burst", kUp * 0.3f);
    if (plan.trigger) {
        fill.isDetectingWithCollider = true;
        fill.detectionCollider = node.Add<BoxCollider>(*plan.trigger, kUp * plan.trigger->y / 2.0f);
        fill.detectionCollider->isTrigger = true;
    }
    return fill;
}

void AddTaskEffects(Node& parent) {
    const ParticleEffect sparkles{
        .sprite = sprites::Sparkle,
        .colors = {kWhite, paint::kLampLight, paint::kYellow},
        .burst = 8,
        .area = {0.8f, 0.2f, 0.5f},
        .spread = 50,
        .speed = {1, 2.2f},
        .drag = 2,
        .lifetime = {0.5f, 0.8f},
        .size = {0.35f, 0.6f},
        .endScale = 0.3f,
        .spin = 180,
    };
    const ParticleEffect confetti{
        .colors = {paint::kLime, paint::kGreen, paint::kYellow, kWhite},
        .burst = 16,
        .spread = 65,
        .speed = {3.5f, 5.5f},
        .gravity = 9,
        .drag = 1.5f,
        .lifetime = {0.45f, 0.7f},
        .size = {0.16f, 0.28f},
        .endScale = 0.5f,
    };
    using enum ParticleManager::ParticleType;
    parent.Add<ParticleManager>().particleDictionary = {
        {CleanParticle, parent.AddChild("Sparkles").Add<ParticleSystem>(sparkles)},
        {TaskCompleteParticle, parent.AddChild("Confetti").Add<ParticleSystem>(confetti)},
    };
}

}  // namespace

World AddWorld(Node& root) {
    Node& world = root.AddChild("World");
    AddTaskEffects(world);
    return {world.Add<ShopManager>(), world.Add<FloorDetector>()};
}

std::vector<Ref<Node>> AddWalkway(Node& parent, std::string name, const std::vector<Vec3>& points) {
    return AddPointGroup(parent, std::move(name), {}, points).Add<WalkableCheck>().node().Children();
}

Node& AddLinePlaces(Node& parent, std::string name, const LinePlan& plan) {
    constexpr float kMarkDiameter = 0.7f;
    std::vector<Vec3> points;
    // A head at z 2 with a step of -1 and three places gives z 2, 1 and 0; the tail's own points
    // follow. With no places only the tail is left.
    for (int place = 0; place < plan.places; ++place) points.push_back(plan.head + plan.step * float(place));
    points.insert(points.end(), plan.tail.begin(), plan.tail.end());

    // The group's own node stands one step before the head, at z 3 in that example.
    Node& places = AddPointGroup(parent, std::move(name), plan.head - plan.step, points);
    // Other lines get neither check nor marks, so their places may lie off the mesh.
    if (plan.onFoot) {
        places.Add<WalkableCheck>();
        for (const Ref<Node> place : places.Children()) AddFloorMark(*place, {}, kMarkDiameter);
    }
    return places;
}

void LayOutStackDropArea(StackDropArea& area, const StackDropPlan& plan, Ref<Storage> money) {
    Node& shop = area.node();
    area.type = plan.type;
    area.moneyStorage = money;
    area.linePoints = AddLinePlaces(shop, "Line", plan.line).Children();
    area.checkPoints = AddWalkway(shop, "Walkway", plan.walkway);
    area.customerInstantSpawnPoints = AddWalkway(shop, "FirstCustomers", plan.firstCustomers);
    area.areaExitPoint = AddWalkway(shop, "Exit", {plan.exit}).front();
}

Task& AddTaskSpot(Node& parent, std::string name, const TaskPlan& plan) {
    Node& spot = parent.AddChild(std::move(name), plan.at);
    // Belongs to the spot and not to the fill's visual, so it shows even while that is scaled to
    // zero.
    AddFloorMark(spot, {}, kRingDiameter);

    Task& task = spot.Add<Task>();
    task.startFixed = !plan.startsOpen;
    task.taskFill = AddFill(spot, plan);
    task.helperPoint = spot.AddChild("HelperPoint");
    task.helperLookTransform = task.doneParticlePoint = spot.AddChild("Work", plan.toWork);
    return task;
}

void LayOutSeat(ChairBase& seat, const SeatPlan& plan) {
    // The points below are in the seat's own frame and turn with it: at a yaw of 90, an approach
    // from z 1 lies on the parent's +X side. Only the approach is checked against the mesh, as the
    // sitting point may be on the furniture.
    Node& node = seat.node().SetLocalPosition(plan.at).SetLocalEulerAngles({0, plan.yaw, 0});
    seat.sittingPoint = node.AddChild("SittingPoint", plan.sitAt);
    seat.movePoint = AddWalkway(node, "Approach", {plan.approachFrom}).front();
}

}  // namespace mall::prefabs
