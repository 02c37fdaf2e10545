#include "engine/physics/slide.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace mall {
namespace {

// Leaving one solid can mean entering the next, as in a corner.
constexpr int kMostPasses = 4;
constexpr float kNegligibleDepth = 1e-5f;
constexpr float kShortestStride = 0.02f;
constexpr float kCeilingNormalY = -0.7f;
// Deeper than this in a wall, once the pushes are spent, it has not got out.
constexpr float kMostLeftInside = 1e-3f;

bool IsGround(const Solid& solid, Vec3 normal, float feet, const Footing& footing) {
    const bool isGentle = normal.y > 0 && Length(Flattened(normal)) <= normal.y * footing.steepestSlope;
    return isGentle || (normal.y >= 0 && solid.top - feet <= footing.stepHeight);
}

// Straight up until the lower cap clears the point that it touches, so that standing on a slope is not sliding.
Vec3 LiftOnto(const Penetration& contact, float radius) {
    const Vec3 fromContact = contact.normal * (radius - contact.depth);
    const float clearHeight = std::sqrt(std::max(0.0f, radius * radius - LengthSquared(Flattened(fromContact))));
    return kUp * (clearHeight - fromContact.y);
}

// Sideways only, so that pressing against a steep slope does not climb it.
Vec3 PushAway(const Penetration& contact) {
    if (contact.normal.y < kCeilingNormalY) return contact.normal * contact.depth;
    return Normalized(Flattened(contact.normal)) * contact.depth;
}

// False if there was nothing to get out of.
bool PushOut(Slide& slide, const std::vector<Solid>& solids, float feet, const Footing& footing) {
    bool pushed = false;
    for (const Solid& solid : solids) {
        const auto contact = Penetrate(slide.capsule, solid.shape);
        if (!contact || contact->depth < kNegligibleDepth) continue;

        const bool isGround = IsGround(solid, contact->normal, feet, footing);
        slide.capsule.center += isGround ? LiftOnto(*contact, slide.capsule.radius) : PushAway(*contact);
        slide.grounded |= isGround;
        if (std::ranges::count(slide.touched, solid.collider) == 0) slide.touched.push_back(solid.collider);
        pushed = true;
    }
    return pushed;
}

// How far it is inside an upright face, at most.
float DeepestInWalls(const Capsule& capsule, const std::vector<Solid>& solids) {
    float deepest = 0;
    for (const Solid& solid : solids) {
        const auto contact = Penetrate(capsule, solid.shape);
        if (contact && std::abs(contact->normal.y) <= kUprightNormalY) deepest = std::max(deepest, contact->depth);
    }
    return deepest;
}

}  // namespace

void GatherSolids(const Extent& area, const Node& mover, std::vector<Solid>& solids) {
    solids.clear();
    for (const PlacedCollider* placed : PhysicsWorld::Current().Near(area)) {
        const Collider& collider = *placed->collider;
        if (placed->isBody || collider.isTrigger || collider.node().IsInside(mover)) continue;
        solids.push_back({placed->collider, placed->shape, placed->extent.max.y});
    }
}

Slide SlideCapsule(const Capsule& capsule, Vec3 motion, const Footing& footing, const Node& mover) {
    std::vector<Solid> solids;
    GatherSolids(ExtentOf(capsule).Grown(Vec3(Length(motion) + capsule.radius)), mover, solids);
    return SlideCapsule(capsule, motion, footing, solids);
}

Slide SlideCapsule(const Capsule& capsule, Vec3 motion, const Footing& footing, const std::vector<Solid>& solids) {
    const float distance = Length(motion);

    // Half a radius at a time, so that no wall is too thin to stop it.
    const float strides = std::max(1.0f, std::ceil(distance / std::max(capsule.radius / 2, kShortestStride)));
    const Vec3 stride = motion / strides;
    Slide slide{capsule};
    for (int i = 0; i < static_cast<int>(strides); ++i) {
        const Capsule before = slide.capsule;
        const bool wasGrounded = slide.grounded;
        const float feet = slide.capsule.Bottom();
        slide.capsule.center += stride;
        slide.grounded = false;
        bool settled = false;
        for (int pass = 0; pass < kMostPasses && !settled; ++pass) settled = !PushOut(slide, solids, feet, footing);
        // Between two walls closer than its width each push puts it back into the other, as in a gap narrower than
        // itself: walking in from where it was clear, it stops there. Put down inside something, it is only pushed.
        if (!settled && DeepestInWalls(slide.capsule, solids) > kMostLeftInside &&
            DeepestInWalls(before, solids) <= kMostLeftInside) {
            slide.capsule = before;
            slide.grounded = wasGrounded;
            break;
        }
    }
    return slide;
}

}  // namespace mall
