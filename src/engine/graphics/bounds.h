#pragma once

#include <limits>

#include "engine/math.h"

namespace mall {

// A box along the axes. It starts empty and grows around what is added to it.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return Empty() ? Vec3(0) : (min + max) * 0.5f; }
    Vec3 Size() const { return Empty() ? Vec3(0) : max - min; }

    void Add(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }

    // The smallest box along the axes that holds this one after it is moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const {
        if (Empty()) return {};
        const Vec3 center(matrix * Vec4(Center(), 1));
        const Vec3 half = Size() * 0.5f;
        const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                           glm::abs(Vec3(matrix[2])) * half.z;
        return {center - reach, center + reach};
    }
};

}  // namespace mall
