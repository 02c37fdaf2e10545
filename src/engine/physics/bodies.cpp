#include "engine/physics/bodies.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/slide.h"
#include "engine/scene/node.h"
#include "engine/time.h"

namespace mall {
namespace {

constexpr float kGravity = 9.81f;
// Further than this in one step is a teleport, which is not smoothed.
constexpr float kLongestStride = 1;
// A move that gets less than this part of its way is blocked, and one that gets this much of it is free.
constexpr float kBlockedPartOfMove = 0.35f;
constexpr float kFreePartOfMove = 0.9f;
// Slipping round, it tries directions this many degrees apart.
constexpr float kSlipStepDegrees = 7.5f;
// Stepping down that is pushed sideways by more than this, in metres, is pushed aside; unless it gets out of what the
// slide left it inside by more than a touch.
constexpr float kMostSidewaysWhileLowering = 1e-3f;
constexpr float kTouch = 5e-3f;
// Two normals this close belong to one face.
constexpr float kSameFace = 1 - 1e-5f;

// Colliders that woke before their body was added took themselves for scenery.
void ClaimColliders(const Node& body) {
    for (const auto collider : body.GetAllInChildren<Collider>()) PhysicsWorld::Current().Reconsider(*collider);
}

Ref<Collider> SolidColliderOf(const Node& node) {
    for (const auto collider : node.GetAll<Collider>()) {
        if (collider->IsEnabled() && !collider->isTrigger) return collider;
    }
    return {};
}

Capsule CapsuleWithin(const Shape& shape) {
    const Extent extent = ExtentOf(shape);
    const Vec3 halfSize = (extent.max - extent.min) / 2.0f;
    const float radius = std::min({halfSize.x, halfSize.y, halfSize.z});
    return {extent.min + halfSize, radius, halfSize.y - radius};
}

}  // namespace

void CharacterController::OnCreate() { ClaimColliders(node()); }

void CharacterController::Move(Vec3 motion) {
    if (!IsActiveAndEnabled()) return;

    const Capsule start = WorldCapsule();
    // Any direction of the same length, and then down by a step.
    GatherSolids(ExtentOf(start).Grown(Vec3(Length(motion) + start.radius + stepOffset)), node(), nearby_);
    Slide slide = SlideAndFollowGround(start, motion);
    if (slipAngle > 0 &&
        Length(Flattened(slide.capsule.center - start.center)) < kBlockedPartOfMove * Length(Flattened(motion))) {
        if (auto slipped = SlipRound(start, motion, slide)) slide = std::move(*slipped);
    }
    grounded_ = slide.grounded;
    nearby_.clear();
    node().SetPosition(Position() + (slide.capsule.center - start.center));
}

Slide CharacterController::SlideAndFollowGround(const Capsule& start, Vec3 motion) const {
    const Footing footing{.steepestSlope = std::tan(glm::radians(slopeLimit)), .stepHeight = stepOffset};
    Slide slide = SlideCapsule(start, motion, footing, nearby_);
    if (!slide.grounded && motion.y <= 0) {
        // Straight down. What pushes it aside on the way without getting it out of anything, such as the foot of a
        // ramp that reaches below the floor, is in the way of the step and no ground to follow.
        Slide lowered = SlideCapsule(slide.capsule, -kUp * stepOffset, footing, nearby_);
        const bool pushedAside =
            Length(Flattened(lowered.capsule.center - slide.capsule.center)) >= kMostSidewaysWhileLowering;
        if (lowered.grounded && (!pushedAside || DeepestIn(lowered.capsule) < DeepestIn(slide.capsule) - kTouch)) {
            // It met what it slid along as well as what it stepped down onto.
            for (const auto& met : slide.touched) {
                if (std::ranges::count(lowered.touched, met) == 0) lowered.touched.push_back(met);
            }
            slide = std::move(lowered);
        }
    }
    return slide;
}

float CharacterController::DeepestIn(const Capsule& capsule) const {
    float deepest = 0;
    for (const Solid& solid : nearby_) {
        if (const auto contact = Penetrate(capsule, solid.shape)) deepest = std::max(deepest, contact->depth);
    }
    return deepest;
}

// Nearest direction first; of two as near, the one that the blocked slide leant towards. A side is given up once a
// turn to it is stopped by a flat face that stands across the widest turn to that side as well.
std::optional<Slide> CharacterController::SlipRound(const Capsule& start, Vec3 motion, const Slide& blocked) const {
    const Vec3 along = Flattened(motion);
    const float distance = Length(along);
    const Vec3 leant = Flattened(blocked.capsule.center - start.center);
    const float first = glm::cross(along, leant).y < 0 ? -1.0f : 1.0f;
    std::array closed{false, false};
    for (float degrees = kSlipStepDegrees; degrees <= slipAngle + kSlipStepDegrees / 2; degrees += kSlipStepDegrees) {
        for (int i = 0; i < 2; ++i) {
            if (closed[i]) continue;
            const float side = i == 0 ? first : -first;
            const Vec3 turned = AngleAxis(side * degrees, kUp) * along;
            Slide slide = SlideAndFollowGround(start, turned + kUp * motion.y);
            const float gone = glm::dot(Flattened(slide.capsule.center - start.center), turned / distance);
            if (gone >= kFreePartOfMove * distance) return slide;
            closed[i] = IsClosedUpTo(start, slide, turned, AngleAxis(side * slipAngle, kUp) * along);
        }
        if (closed[0] && closed[1]) break;
    }
    return std::nullopt;
}

// Against a flat upright face, a turned move gets `distance - depth * cos` of its way, where both the depth that it
// would go into the face and the cosine grow as the move turns to meet the face more squarely. Between two turns that
// meet the same face, the turn is at least as square as at one of them, so if both are stopped, so is every one
// between.
bool CharacterController::IsClosedUpTo(const Capsule& start, const Slide& stopped, Vec3 turned, Vec3 widest) const {
    const float distance = Length(turned);
    const auto meet = [&](const Solid& solid, Vec3 way) -> std::optional<Vec3> {
        const Capsule moved{start.center + way, start.radius, start.halfSpine};
        const auto contact = Penetrate(moved, solid.shape);
        if (!contact || std::abs(contact->normal.y) > kUprightNormalY || solid.top - start.Bottom() <= stepOffset) {
            return std::nullopt;
        }
        const Vec3 face = Normalized(Flattened(contact->normal));
        const float gone = distance + contact->depth * glm::dot(face, way) / distance;
        return gone < kFreePartOfMove * distance ? std::optional(face) : std::nullopt;
    };
    for (const Solid& solid : nearby_) {
        if (std::ranges::count(stopped.touched, solid.collider) == 0) continue;
        const auto there = meet(solid, turned), furthest = meet(solid, widest);
        if (there && furthest && glm::dot(*there, *furthest) >= kSameFace) return true;
    }
    return false;
}

void RigidBody::OnCreate() { ClaimColliders(node()); }

void RigidBody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void RigidBody::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void RigidBody::Simulate(float seconds) {
    if (isKinematic) {
        velocity = {};
        touching_.clear();
        return;
    }
    velocity.y -= kGravity * seconds;

    const Ref<Collider> collider = SolidColliderOf(node());
    if (!collider) {
        node().SetPosition(Position() + velocity * seconds);
        return;
    }

    const auto controller = node().Get<CharacterController>();
    const Capsule start = controller ? controller->WorldCapsule() : CapsuleWithin(collider->WorldShape());
    const Footing footing{.steepestSlope = collider->friction, .stepHeight = controller ? controller->stepOffset : 0};
    Slide slide = SlideCapsule(start, velocity * seconds, footing, node());
    node().SetPosition(Position() + (slide.capsule.center - start.center));
    if (slide.grounded) velocity = MoveTowards(Flattened(velocity), Vec3{}, collider->friction * kGravity * seconds);
    ReportNewContacts(std::move(slide.touched));
}

void RigidBody::ReportNewContacts(std::vector<Ref<Collider>> touched) {
    const auto before = std::exchange(touching_, touched);
    for (const auto other : touched) {
        if (other && std::ranges::count(before, other) == 0) OnCollisionEnter.Raise(*other);
    }
}

void StepSmoother::OnEnable() {
    lastPosition_ = node().Parent()->Position();
    travelPerStep_ = {};
}

void StepSmoother::FixedUpdate() {
    lastStepTime_ = Time::Now();
    ++stepsThisFrame_;
}

void StepSmoother::Update() {
    const Vec3 position = node().Parent()->Position();
    if (const int steps = std::exchange(stepsThisFrame_, 0); steps > 0) {
        travelPerStep_ = (position - std::exchange(lastPosition_, position)) / static_cast<float>(steps);
        if (Length(travelPerStep_) > kLongestStride) travelPerStep_ = {};
    }
    const float partOfStep = Clamp01(static_cast<float>(Time::Now() - lastStepTime_) / Time::kPhysicsStep);
    node().SetPosition(position - travelPerStep_ * (1 - partOfStep));
}

}  // namespace mall
