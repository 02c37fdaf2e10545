// What moves among the scenery and sets off its triggers.
//
// A node may have both a controller and a rigid body with a collider, and switch between them at will. It then always
// meets the world with the controller's capsule, so the switch neither moves it nor enters or leaves a trigger.
#pragma once

#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/slide.h"

namespace mall {

// A capsule that goes where it is told: along walls, up ramps and over low steps. It feels no gravity.
// To teleport it, set the node's position.
class CharacterController : public CapsuleCollider {
public:
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    // Moved almost head-on into the end of something, it slips round it: it takes the nearest direction at most this
    // many degrees to either side that is free for the whole move. Against a wall it slides along. 0 turns it off.
    float slipAngle = 0;

    explicit CharacterController(float radius = 0.35f, float height = 1.6f) : CapsuleCollider(radius, height) {}

    // Unless it is moved upwards, it keeps to ground that falls away by less than a step, where it can step down
    // straight: where the way down would only push it aside, as at the lower edge of a ramp that reaches below the
    // floor, it keeps its height and the move does not end on the ground. Does nothing while disabled.
    void Move(Vec3 motion);
    // Whether the last move ended on the ground.
    bool IsGrounded() const { return grounded_; }

    void OnCreate() override;

private:
    // Along walls, then down onto ground that falls away by less than a step.
    Slide SlideAndFollowGround(const Capsule& start, Vec3 motion) const;
    std::optional<Slide> SlipRound(const Capsule& start, Vec3 motion, const Slide& blocked) const;
    // How far the capsule is inside the nearby solids, at most.
    float DeepestIn(const Capsule& capsule) const;
    // Whether what stopped the move `turned` also stops every turn further to the same side, up to `widest`.
    bool IsClosedUpTo(const Capsule& start, const Slide& stopped, Vec3 turned, Vec3 widest) const;

    bool grounded_ = false;
    // What is within reach of the move under way, kept from one move to the next so as not to allocate.
    std::vector<Solid> nearby_;
};

// Falls and comes to rest, upright, as the capsule that fits its node's collider. A kinematic one is moved by other
// means, and is there to set off triggers: that is how a door notices a customer.
class RigidBody : public Component {
public:
    bool isKinematic = false;
    Vec3 velocity;
    // With the scenery that it has just come to touch.
    Event<Collider&> OnCollisionEnter;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Simulate(float seconds);
    void ReportNewContacts(std::vector<Ref<Collider>> touched);

    std::vector<Ref<Collider>> touching_;
};

// Physics steps and frames do not keep time, so a body seen as it is would judder. This belongs on a child of the
// body, at its origin, that holds the model and the camera's target: it glides along, at most one step behind.
class StepSmoother : public Component {
public:
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    Vec3 lastPosition_;
    Vec3 travelPerStep_;
    double lastStepTime_ = 0;
    int stepsThisFrame_ = 0;
};

}  // namespace mall
