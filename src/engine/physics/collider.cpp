/*
 * Turns collider settings and the node's pose into world shapes, and tells the physics world when
 * a collider is switched on or off or changes shape. Shapes are computed afresh on each call.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bodies.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace mall {

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

bool Collider::IsPartOfBody() const {
    return node().GetInParent<RigidBody>() || node().GetInParent<CharacterController>();
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void Collider::ShapeChanged() { PhysicsWorld::Current().Reconsider(*this); }

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    // The absolute value keeps the half size positive under a mirroring scale.
    return OrientedBox{.center = node().TransformPoint(Center()),
                       .halfSize = glm::abs(size_ * node().WorldScale()) / 2.0f,
                       .axes = glm::mat3_cast(node().Rotation())};
}

// Of the node's rotation, only its effect on the centre counts. Unscaled, radius 0.35 and height
// 1.6 give a half spine of 0.45; a height below twice the radius gives 0, a sphere.
Capsule CapsuleCollider::WorldCapsule() const {
    const Vec3 scale = glm::abs(node().WorldScale());
    const float radius = radius_ * std::max(scale.x, scale.z);
    return {.center = node().TransformPoint(Center()),
            .radius = radius,
            .halfSpine = std::max(0.0f, height_ * scale.y / 2 - radius)};
}

}  // namespace mall
