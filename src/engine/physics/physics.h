// Questions about the enabled colliders. One that was just moved is found at its new place from the next frame or
// physics step on; one that is scaled to nothing is not found at all.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace mall {

// One bit for each value of Node::layer.
constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

struct PhysicsFilter {
    std::uint32_t layers = ~0u;
    bool ignoreTriggers = false;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Physics {
public:
    static constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

    // A ray does not hit a collider that it starts inside, so one cast down from the feet misses their owner.
    static std::optional<RaycastHit> Raycast(Ray ray, float maxDistance = kAnyDistance, PhysicsFilter filter = {});
    // Nearest first.
    static std::vector<RaycastHit> RaycastAll(Ray ray, float maxDistance = kAnyDistance, PhysicsFilter filter = {});

private:
    friend class Engine;

    // Lets the rigid bodies fall, then reports to the triggers.
    static void Step();
};

}  // namespace mall
