// Solid shapes in world space and the geometry between them. Plain values that know nothing of the scene.
#pragma once

#include <optional>
#include <variant>

#include "engine/math.h"

namespace mall {

// An axis-aligned box.
struct Extent {
    Vec3 min{0};
    Vec3 max{0};

    bool Overlaps(const Extent& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.z <= other.max.z && other.min.z <= max.z &&
               min.y <= other.max.y && other.min.y <= max.y;
    }
    Extent Grown(Vec3 margin) const { return {min - margin, max + margin}; }
};

struct OrientedBox {
    Vec3 center{0};
    Vec3 halfSize{0};
    glm::mat3 axes{1};  // Columns of unit length, at right angles.
};

// Always upright. With a spine of no length it is a sphere.
struct Capsule {
    Vec3 center{0};
    float radius = 0;
    float halfSpine = 0;  // From the centre to the centre of either cap.

    float Bottom() const { return center.y - halfSpine - radius; }
};

using Shape = std::variant<OrientedBox, Capsule>;

// The shortest way out of an overlap: move by `normal * depth`.
struct Penetration {
    Vec3 normal;
    float depth;
};

// Where an endless line enters and leaves a shape, as distances from its origin; either may be negative.
struct Crossing {
    float enter;
    float leave;
    Vec3 normal;  // Of the surface where the line enters.
};

Extent ExtentOf(const Shape& shape);
bool Overlap(const Shape& a, const Shape& b);

// How `capsule` gets out of `obstacle`, if it is in it.
std::optional<Penetration> Penetrate(const Capsule& capsule, const Shape& obstacle);

// `direction` must have unit length.
std::optional<Crossing> Cross(const Shape& shape, Vec3 origin, Vec3 direction);

}  // namespace mall
