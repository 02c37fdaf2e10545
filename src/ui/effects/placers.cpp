/*
 * Positions and turns nodes, each component on its own schedule: every frame, on a repeating
 * timer, or when enabled. The camera and ground components fill in what was left unset at start,
 * before their updates rely on it.
 */
#include "ui/effects/placers.h"

#include "core/kinds/layers.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/time.h"

namespace mall {

namespace {

constexpr float kGroundCheckSeconds = 0.15f;

}  // namespace

void TransformFollower::Update() {
    if (!target) return;
    const Vec3 goal = target->Position() + offset;
    // At smoothSpeed 5 and a frame of 0.02 seconds, a tenth of the remaining way is closed, so the
    // node slows down as it gets near.
    node().SetPosition(useSmoothing ? Lerp(Position(), goal, smoothSpeed * Time::Delta()) : goal);
}

void LookAtCamera::Start() {
    if (!cameraTransform) cameraTransform = Camera::Main()->node();
}

void GroundAdjuster::Start() {
    if (!target) target = node();
    if (groundLayer == 0) groundLayer = LayerBit(kGroundLayer);
    InvokeRepeating("UpdateGround", kGroundCheckSeconds, kGroundCheckSeconds, [this] { UpdateGround(); });
}

void GroundAdjuster::UpdateGround() const {
    if (!target) return;
    const Vec3 position = target->Position();
    // Starts above the target and runs twice the distance: with rayDistance 1, from 1 above to 1
    // below.
    const Ray down{position + kUp * rayDistance, -kUp};
    for (const RaycastHit& hit : Physics::RaycastAll(down, 2 * rayDistance, {groundLayer, true})) {
        // Without this the target could be set down on its own collider and climb with each check.
        if (target == hit.collider->node()) continue;
        target->SetPosition(WithY(position, hit.point.y + heightOffset));
        return;
    }
}

void ObjectPlacer::OnEnable() {
    const Vec3 before = target->Position();
    space == Space::Self ? target->SetLocalPosition(pos) : target->SetPosition(pos);
    // Measured in world space, so the others move by the same world distance even when pos is
    // local.
    const Vec3 shift = target->Position() - before;
    for (const Ref<Node> other : relativePlaceTransforms) other->SetPosition(other->Position() + shift);
}

void ObjectRotater::OnEnable() {
    space == Space::Self ? target->SetLocalEulerAngles(euler) : target->SetEulerAngles(euler);
}

void DelayedEnablePositionSetter::OnEnable() {
    Invoke("OnEnableDelayed", delay, [this] { node().SetLocalPosition(locPosSet); });
}

}  // namespace mall
