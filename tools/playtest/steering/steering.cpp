#include "playtest/steering/steering.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/app.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/bodies.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/slide.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "player/joystick.h"
#include "player/player_movement.h"

namespace mall {
namespace {

constexpr float kGroundNormalY = 0.7f;
// A point of the grid counts as floor where the navigation mesh lies this near it.
constexpr float kMeshReach = 0.3f;
// Where the player cannot stand still without being pushed this far, it does not fit.
constexpr float kMostSettling = 0.05f;
// As far down as the player looks for ground before it lets itself fall.
constexpr float kGroundReach = 0.2f;
// A direction is open if a step that way gets this much of a step along it.
constexpr float kOpenPartOfStep = 0.9f;
constexpr float kOpenProbeDegrees = 7.5f;
constexpr std::size_t kMostReported = 60;
// A step that gets this part of its way goes on.
constexpr float kGoesOn = 0.5f;
// Of the screen's height.
constexpr float kThumbTravel = 0.065f;

Vec2 ScreenSize() { return {App::Settings().screenWidth, App::Settings().screenHeight}; }

bool IsWalkedOn(const Collider& collider) {
    return collider.IsActiveAndEnabled() && !collider.isTrigger && collider.navigation == NavRole::Floor &&
           !collider.IsPartOfBody();
}

std::optional<Extent> FloorExtent() {
    std::optional<Extent> all;
    for (const auto collider : Scene::Root().GetAllInChildren<Collider>()) {
        if (!IsWalkedOn(*collider)) continue;
        const Extent extent = ExtentOf(collider->WorldShape());
        all = all ? Extent{glm::min(all->min, extent.min), glm::max(all->max, extent.max)} : extent;
    }
    return all;
}

// The solid scenery, other than the ground, that a capsule a little fatter than this one would sink into.
std::vector<Ref<Collider>> TouchedBy(Capsule capsule) {
    constexpr float kReach = 0.05f;
    capsule.radius += kReach;
    std::vector<Ref<Collider>> touched;
    for (const auto collider : Scene::Root().GetAllInChildren<Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->isTrigger || collider->IsPartOfBody()) continue;
        const auto contact = Penetrate(capsule, collider->WorldShape());
        if (contact && contact->depth > kReach / 2 && contact->normal.y < kGroundNormalY) touched.push_back(collider);
    }
    return touched;
}

std::vector<std::string> NamesOf(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const Ref<Collider>& collider : colliders) names.push_back(collider->node().Path());
    return names;
}

std::vector<std::string> Touching(const Capsule& capsule) { return NamesOf(TouchedBy(capsule)); }

Sinking SinkingOf(const Capsule& capsule, const Node& player) {
    Sinking deepest;
    for (const PlacedCollider* placed : PhysicsWorld::Current().Near(ExtentOf(capsule))) {
        const Collider& collider = *placed->collider;
        if (placed->isBody || collider.isTrigger || collider.node().IsInside(player)) continue;
        const auto contact = Penetrate(capsule, placed->shape);
        if (contact && contact->normal.y < kGroundNormalY && contact->depth > deepest.depth) {
            deepest = {contact->depth, capsule.center, collider.node().Path()};
        }
    }
    return deepest;
}

// Whether the player's feet alone, sliding along what they meet, would go on by most of that: then what holds the
// player is higher up.
bool FeetCouldGoOn(const CharacterController& controller, Vec3 motion) {
    const Capsule body = controller.WorldCapsule();
    const Capsule feet{.center = body.center - kUp * body.halfSpine, .radius = body.radius};
    const Footing footing{.steepestSlope = std::tan(glm::radians(controller.slopeLimit)),
                          .stepHeight = controller.stepOffset};
    const Slide slide = SlideCapsule(feet, motion, footing, controller.node());
    return Length(Flattened(slide.capsule.center - feet.center)) >= kGoesOn * Length(motion);
}

// One end of an escalator, where the player walks onto it from a storey's floor.
struct EscalatorEnd {
    Vec3 middle;  // on the floor, halfway across
    Vec3 inward;  // flat, from the floor onto the escalator
    Vec3 across;  // flat, to the right of the way in
    float halfWidth = 0;
    // The pieces of the storey's wall that the escalator passes through there, and of a wall meeting it beside.
    std::vector<Ref<Collider>> wall;
};

// The pieces of the storey's own wall whose line runs through the middle of the end, at its height; and, where the
// pocket beside it reaches a corner of the storey, the wall that meets it there.
std::vector<Ref<Collider>> WallThrough(const Node& storey, Vec3 middle, Vec3 across, float halfWidth) {
    constexpr float kOnTheLine = 0.05f;
    // A body's width and half a wall's thickness.
    constexpr float kCornerReach = 0.6f;
    std::vector<Ref<Collider>> wall;
    const Ref<Node> shell = storey.Find("Shell");
    if (!shell) return wall;
    for (const Ref<Node>& piece : shell->Children()) {
        const Ref<BoxCollider> solid = piece->Get<BoxCollider>();
        if (piece->name != "Wall" || !solid) continue;
        // A piece of wall runs along its own X.
        const Vec3 offset = middle - piece->Position();
        if (std::abs(offset.y) > kMeshReach) continue;
        const bool through = std::abs(glm::dot(offset, piece->Rotation() * kForward)) <= kOnTheLine;
        const bool atTheCorner =
            std::abs(glm::dot(piece->Rotation() * kRight, across)) <= kOnTheLine &&
            std::abs(glm::dot(offset, across)) <= halfWidth + SteeringTest::kPocketWidth + kCornerReach;
        if (through || atTheCorner) wall.push_back(solid);
    }
    return wall;
}

// The foot, on the storey that holds the escalator, and the top, on whichever storey lies there.
std::vector<EscalatorEnd> EndsOf(const Node& escalator, const BoxCollider& ramp) {
    const Vec3 line = Flattened(escalator.Rotation() * kForward);
    const Vec3 across = Flattened(escalator.Rotation() * kRight);
    const Vec3 climb = ramp.node().Rotation() * kForward * ramp.Size().z;
    const Vec3 foot = escalator.Position();
    const Vec3 top = foot + climb;
    const float halfWidth = ramp.Size().x / 2;
    std::vector<EscalatorEnd> ends;
    const Ref<Node> storey = escalator.Parent();
    if (!storey) return ends;
    ends.push_back({foot, line, across, halfWidth, WallThrough(*storey, foot, across, halfWidth)});
    const Ref<Node> holder = storey->Parent();
    for (const Ref<Node>& other : (holder ? *holder : Scene::Root()).Children()) {
        if (other == storey || std::abs(other->Position().y - top.y) > kMeshReach) continue;
        ends.push_back({top, -line, -across, halfWidth, WallThrough(*other, top, across, halfWidth)});
    }
    return ends;
}

bool IsOnMesh(Vec3 point) {
    const auto onMesh = NavMesh::SamplePosition(point, 2 * kMeshReach);
    return onMesh && Length(Flattened(*onMesh - point)) <= kMeshReach && std::abs(onMesh->y - point.y) <= kMeshReach;
}

// The player, pushed by a thumb that stays on the joystick from the first trial to the last.
class Thumb {
public:
    explicit Thumb(PlayerMovement& movement)
        : movement_(movement),
          joystick_(*movement.joystick),
          controller_(*movement.characterController),
          rest_(ScreenSize() * Vec2{0.5f, 0.2f}) {
        joystick_.OnPointerDown({.position = rest_, .pressPosition = rest_});
        const float speed = movement.speed;
        stride_ = (speed + speed / 100) * Time::kPhysicsStep;
        leastProgress_ = speed * SteeringTest::kLeastPartOfSpeed * SteeringTest::kStepsWatched * Time::kPhysicsStep;
        cameraYaw_ = movement.cameraTransform ? movement.cameraTransform->EulerAngles().y : 0;
        // The first step in the finger's grip hands the player from its rigid body to its controller.
        const Vec3 home = movement.Position();
        Point(0);
        movement.FixedUpdate();
        movement.node().SetPosition(home);
    }

    ~Thumb() {
        joystick_.OnPointerUp({.position = rest_, .pressPosition = rest_});
        joystick_.Reset();
    }

    // Where the player comes to rest if put down here, if it fits. It stands where it finds ground below its feet.
    std::optional<Vec3> Settle(Vec3 point) {
        movement_.node().SetPosition(point);
        controller_.Move({});
        const Vec3 settled = movement_.Position();
        if (Length(Flattened(settled - point)) > kMostSettling) return std::nullopt;
        if (!controller_.IsGrounded() && !Physics::Raycast({settled, -kUp}, kGroundReach, {.ignoreTriggers = true})) {
            return std::nullopt;
        }
        return settled;
    }

    const Sinking& Deepest() const { return deepest_; }
    // As far as the player goes in a step.
    float Stride() const { return stride_; }

    std::optional<StuckTrial> Try(Vec3 from, float degrees) {
        Start(from, degrees);

        Vec3 path[SteeringTest::kStepsHeld + 1];
        path[0] = from;
        for (int step = 1; step <= SteeringTest::kStepsHeld; ++step) {
            movement_.FixedUpdate();
            path[step] = movement_.Position();
            if (Sinking sinking = SinkingOf(controller_.WorldCapsule(), movement_.node());
                sinking.depth > deepest_.depth) {
                deepest_ = std::move(sinking);
            }
            if (step < SteeringTest::kStepsWatched) continue;
            const Vec3 stoodAt = path[step];
            if (Distance(path[step - SteeringTest::kStepsWatched], stoodAt) >= leastProgress_) continue;
            if (const auto open = OpenNear(stoodAt, degrees)) {
                return StuckTrial{from, degrees, stoodAt, *open, Touching(controller_.WorldCapsule())};
            }
        }
        return std::nullopt;
    }

    // Held that way in the world, from there, for that many steps: where the player ends, if it stood still over the
    // last of them and is not going on.
    std::optional<Vec3> StoppedAfter(Vec3 from, Vec3 direction, int steps) {
        Start(from, YawOf(direction) - cameraYaw_);
        std::vector<Vec3> path{from};
        for (int step = 1; step <= steps; ++step) {
            movement_.FixedUpdate();
            path.push_back(movement_.Position());
        }
        const std::size_t watchedFrom =
            path.size() - 1 - std::min<std::size_t>(path.size() - 1, SteeringTest::kStepsWatched);
        if (Distance(path[watchedFrom], path.back()) >= leastProgress_) return std::nullopt;
        // Creeping along a wall up to a corner that it is rounding is not standing still.
        if (Distance(path[path.size() - 2], path.back()) >= kGoesOn * stride_) return std::nullopt;
        return path.back();
    }

private:
    // Put there facing the finger, which points that way.
    void Start(Vec3 from, float degrees) {
        movement_.node().SetPosition(from);
        movement_.characterVisualTransform->SetEulerAngles({0, cameraYaw_ + degrees, 0});
        Point(degrees);
    }

    void Point(float degrees) {
        const float radians = glm::radians(degrees);
        const float pixels = ScreenSize().y * kThumbTravel;
        joystick_.OnDrag(
            {.position = rest_ + Vec2{std::sin(radians), std::cos(radians)} * pixels, .pressPosition = rest_});
    }

    // The direction nearest the finger's in which a step is free, if any is within reach.
    std::optional<float> OpenNear(Vec3 at, float degrees) {
        std::optional<float> open;
        const Vec3 walkedTo = movement_.Position();
        for (float off = 0; off <= SteeringTest::kNearDegrees && !open; off += kOpenProbeDegrees) {
            for (const float side : {off, -off}) {
                if (IsOpen(at, degrees + side)) {
                    open = degrees + side;
                    break;
                }
            }
        }
        movement_.node().SetPosition(walkedTo);
        return open;
    }

    bool IsOpen(Vec3 at, float degrees) {
        const Vec3 direction = Euler(0, cameraYaw_ + degrees, 0) * kForward;
        movement_.node().SetPosition(at);
        // Straight that way, without slipping round anything.
        const float slipAngle = std::exchange(controller_.slipAngle, 0.0f);
        controller_.Move(direction * stride_);
        controller_.slipAngle = slipAngle;
        return glm::dot(Flattened(movement_.Position() - at), direction) >= kOpenPartOfStep * stride_;
    }

    PlayerMovement& movement_;
    Joystick& joystick_;
    CharacterController& controller_;
    Vec2 rest_;
    float stride_ = 0, leastProgress_ = 0, cameraYaw_ = 0;
    Sinking deepest_;
};

// The player's steps take a physics step's time, as they do in play, and it ends where and as it stood.
void WithTheThumb(const std::function<void(Thumb&)>& trials) {
    PlayerMovement& movement = *PlayerMovement::instance;
    const Vec3 home = movement.Position();
    const Vec3 facing = movement.characterVisualTransform->EulerAngles();
    {
        const Time::AsInPhysicsStep inStep;
        Thumb thumb(movement);
        trials(thumb);
    }
    movement.node().SetPosition(home);
    movement.characterVisualTransform->SetEulerAngles(facing);
    const Time::AsInPhysicsStep inStep;
    movement.FixedUpdate();
}

// From each starting point out on the floor, the thumb held at the end in each direction in turn.
void Approach(Thumb& thumb, const EscalatorEnd& end, ApproachReport& report) {
    const CharacterController& controller = *PlayerMovement::instance->characterController;
    const float reach = end.halfWidth + SteeringTest::kApproachBeside;
    for (float offset = -reach; offset <= reach + SteeringTest::kApproachSpacing / 2;
         offset += SteeringTest::kApproachSpacing) {
        const std::optional<Vec3> from =
            thumb.Settle(end.middle - end.inward * SteeringTest::kApproachDistance + end.across * offset);
        if (!from) {
            ++report.unfit;
            continue;
        }
        for (float degrees = -SteeringTest::kApproachWidestDegrees;
             degrees <= SteeringTest::kApproachWidestDegrees + SteeringTest::kApproachStepDegrees / 2;
             degrees += SteeringTest::kApproachStepDegrees) {
            ++report.approaches;
            const Vec3 direction = AngleAxis(degrees, kUp) * end.inward;
            const float way =
                SteeringTest::kApproachDistance / std::cos(glm::radians(degrees)) + SteeringTest::kApproachOvershoot;
            const int steps = static_cast<int>(std::ceil(way / thumb.Stride())) + SteeringTest::kStepsWatched;
            const std::optional<Vec3> stoodAt = thumb.StoppedAfter(*from, direction, steps);
            // Reaching the escalator, or standing on it, going up or down, is getting on.
            if (!stoodAt || glm::dot(*stoodAt - end.middle, end.inward) >= 0 ||
                std::abs(stoodAt->y - from->y) > kMeshReach) {
                continue;
            }
            // Out in front, something standing on the floor may stop the player. In the pocket beside the end only
            // the wall the escalator passes through may, and only where the feet are held too: anything else put
            // there leaves a notch.
            const std::vector<Ref<Collider>> touched = TouchedBy(controller.WorldCapsule());
            const bool held = !FeetCouldGoOn(controller, direction * thumb.Stride());
            const bool inThePocket =
                glm::dot(end.middle - *stoodAt, end.inward) <= SteeringTest::kPocketDepth &&
                std::abs(glm::dot(*stoodAt - end.middle, end.across)) <= end.halfWidth + SteeringTest::kPocketWidth;
            const bool byTheWall = std::ranges::all_of(touched, [&](const Ref<Collider>& collider) {
                return std::ranges::find(end.wall, collider) != end.wall.end();
            });
            if (held && (!inThePocket || byTheWall)) continue;
            report.stopped.push_back({*from, degrees, *stoodAt, NamesOf(touched)});
        }
    }
}

}  // namespace

std::vector<Vec3> SteeringTest::Grid(float spacing) {
    std::vector<Vec3> points;
    const std::optional<Extent> floors = FloorExtent();
    if (!floors) return points;
    const float top = floors->max.y + 3;
    for (float x = std::ceil(floors->min.x / spacing) * spacing; x <= floors->max.x; x += spacing) {
        for (float z = std::ceil(floors->min.z / spacing) * spacing; z <= floors->max.z; z += spacing) {
            for (const RaycastHit& hit :
                 Physics::RaycastAll({{x, top, z}, -kUp}, Physics::kAnyDistance, {.ignoreTriggers = true})) {
                if (hit.normal.y >= kGroundNormalY && IsWalkedOn(*hit.collider) && IsOnMesh(hit.point)) {
                    points.push_back(hit.point);
                }
            }
        }
    }
    return points;
}

SteeringReport SteeringTest::Run(const SteeringOptions& options) {
    SteeringReport report;
    WithTheThumb([&](Thumb& thumb) {
        for (const Vec3& point : Grid(options.spacing)) {
            if (options.where && !options.where(point)) continue;
            const std::optional<Vec3> from = thumb.Settle(point);
            if (!from) {
                ++report.unfit;
                continue;
            }
            ++report.points;
            for (int i = 0; i < options.directions; ++i) {
                ++report.trials;
                const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(options.directions);
                if (auto stuck = thumb.Try(*from, degrees)) report.stuck.push_back(*stuck);
            }
        }
        report.deepest = thumb.Deepest();
    });
    return report;
}

ApproachReport SteeringTest::ApproachEscalators() {
    ApproachReport report;
    WithTheThumb([&](Thumb& thumb) {
        for (const auto ramp : Scene::Root().GetAllInChildren<BoxCollider>()) {
            const Ref<Node> escalator = ramp->node().Parent();
            if (ramp->node().name != "Ramp" || !escalator || escalator->name != "Escalator") continue;
            ++report.escalators;
            for (const EscalatorEnd& end : EndsOf(*escalator, *ramp)) {
                ++report.ends;
                Approach(thumb, end, report);
            }
        }
    });
    return report;
}

std::string ApproachReport::Describe() const {
    std::string text =
        fmt::format("approaches: {} of {} at {} ends of {} escalators stopped before the end ({} unfit starts)\n",
                    stopped.size(), approaches, ends, escalators, unfit);
    for (std::size_t i = 0; i < stopped.size() && i < kMostReported; ++i) {
        const StoppedApproach& approach = stopped[i];
        text +=
            fmt::format("  from ({:.2f} {:.2f}) at {:.0f} degrees: stood at ({:.2f} {:.2f} {:.2f})\n", approach.from.x,
                        approach.from.z, approach.degrees, approach.stoodAt.x, approach.stoodAt.y, approach.stoodAt.z);
        for (const std::string& name : approach.touching) text += fmt::format("    against {}\n", name);
    }
    return text;
}

bool SteeringReport::Passed() const { return stuck.empty() && deepest.depth <= SteeringTest::kMostSinking; }

std::string SteeringReport::Describe() const {
    std::string text =
        fmt::format("steering: {} stuck of {} trials from {} points ({} where the player does not fit)\n", stuck.size(),
                    trials, points, unfit);
    if (deepest.depth > 0) {
        text += fmt::format("  sank at most {:.3f} m, into {} at ({:.2f} {:.2f} {:.2f})\n", deepest.depth, deepest.into,
                            deepest.at.x, deepest.at.y, deepest.at.z);
    }
    for (std::size_t i = 0; i < stuck.size() && i < kMostReported; ++i) {
        const StuckTrial& trial = stuck[i];
        text += fmt::format(
            "  from ({:.2f} {:.2f} {:.2f}) at {:.1f} degrees: stood at ({:.2f} {:.2f} {:.2f}), "
            "open at {:.1f}\n",
            trial.from.x, trial.from.y, trial.from.z, trial.degrees, trial.stoodAt.x, trial.stoodAt.y, trial.stoodAt.z,
            trial.openDegrees);
        for (const std::string& name : trial.touching) text += fmt::format("    against {}\n", name);
    }
    return text;
}

}  // namespace mall
