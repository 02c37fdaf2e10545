// Distances without the square root. A radius compared with one is itself squared: a radius of 5 reaches 2.24 units.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace mall {

struct DistanceControl {
    static float GetDistanceSqr(Vec3 from, Vec3 to) { return glm::dot(to - from, to - from); }
    static float GetDistanceSqrWithoutY(Vec3 from, Vec3 to) { return GetDistanceSqr(Flattened(from), Flattened(to)); }
    // Squared too, whatever the name suggests.
    static float GetDistanceWithoutY(Vec3 from, Vec3 to) { return GetDistanceSqrWithoutY(from, to); }

    // Along one axis, and not squared.
    static float GetDistanceOnX(Vec3 from, Vec3 to) { return std::abs(to.x - from.x); }
    static float GetDistanceOnZ(Vec3 from, Vec3 to) { return std::abs(to.z - from.z); }
};

}  // namespace mall
