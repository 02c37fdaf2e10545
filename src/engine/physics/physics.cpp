/*
 * Answers ray questions by asking the physics world for the colliders near the box around the ray,
 * crossing the shape of each that passes the filter, and sorting the hits by distance. It also
 * hands the physics step on to the current world.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace mall {
namespace {

// Keeps the swept box finite for an endless ray, as infinity times a zero direction component is
// not a number.
constexpr float kLongestRay = 1e5f;
// A ray that starts on a surface hits it, whichever way the rounding went.
constexpr float kSurfaceTolerance = 1e-3f;

bool Admits(const PhysicsFilter& filter, const Collider& collider) {
    return (filter.layers & LayerBit(collider.node().layer)) != 0 && !(filter.ignoreTriggers && collider.isTrigger);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Ray ray, float maxDistance, PhysicsFilter filter) {
    const auto hits = RaycastAll(ray, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, PhysicsFilter filter) {
    ray.direction = Normalized(ray.direction);
    const Vec3 end = ray.At(std::min(maxDistance, kLongestRay));
    const Extent swept{glm::min(ray.origin, end), glm::max(ray.origin, end)};

    std::vector<RaycastHit> hits;
    for (const PlacedCollider* placed : PhysicsWorld::Current().Near(swept)) {
        if (!Admits(filter, *placed->collider)) continue;
        const auto crossing = Cross(placed->shape, ray.origin, ray.direction);
        // The entry is negative when the ray starts inside the shape or past it: 0.5 inside gives
        // -0.5 and is dropped, while -0.0005 passes as rounding and becomes 0 below.
        if (!crossing || crossing->enter < -kSurfaceTolerance || crossing->enter > maxDistance) continue;
        const float distance = std::max(crossing->enter, 0.0f);
        hits.push_back({placed->collider, ray.At(distance), crossing->normal, distance});
    }
    std::ranges::sort(hits, {}, &RaycastHit::distance);
    return hits;
}

void Physics::Step() { PhysicsWorld::Current().Step(); }

}  // namespace mall
