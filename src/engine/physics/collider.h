// The shapes that nodes have for walking, triggers, rays and the navigation mesh. They follow their node's pose.
//
// A collider is part of a *body* when its node, or one above, has a RigidBody or a CharacterController; otherwise it
// is *scenery*, which may still be moved. Solid scenery stops bodies, scenery triggers notice them, and bodies pass
// through one another.
//
//     floor.Add<BoxCollider>(Vec3{40, 1, 30}, Vec3{0, -0.5f, 0}).navigation = NavRole::Floor;
//     pad.Add<BoxCollider>(Vec3{2, 2, 2}).isTrigger = true;
#pragma once

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace mall {

// What solid scenery is to the navigation mesh.
enum class NavRole {
    Obstacle,  // walked around
    Floor,     // walked on: floors, ramps and stairs
    Ignored,   // stops only the player: doors, and fences that go when an area is bought
};

class Collider : public Component {
public:
    // A trigger stops nothing. Each physics step, the components on its node and on the visitor's are told who
    // entered, stays (from the step of entry on) and left. Switching either side off ends a visit without notice.
    bool isTrigger = false;
    NavRole navigation = NavRole::Obstacle;
    // A rigid body with this collider rests on slopes up to this rise per metre, and slides down steeper ones.
    float friction = 1;

    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);

    // Works on an inactive node too.
    virtual Shape WorldShape() const = 0;
    bool IsPartOfBody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Vec3 center) : center_(center) {}
    void ShapeChanged();

private:
    Vec3 center_;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : Collider(center), size_(size) {}

    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

    Shape WorldShape() const override;

private:
    Vec3 size_;
};

// Stays upright however its node is turned. The height includes both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider(float radius, float height, Vec3 center) : Collider(center), radius_(radius), height_(height) {}
    // Standing on the node's position.
    CapsuleCollider(float radius, float height) : CapsuleCollider(radius, height, {0, height / 2, 0}) {}

    Capsule WorldCapsule() const;
    Shape WorldShape() const override { return WorldCapsule(); }

private:
    float radius_;
    float height_;
};

class SphereCollider : public CapsuleCollider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : CapsuleCollider(radius, 0, center) {}
};

}  // namespace mall
