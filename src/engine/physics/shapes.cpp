/*
 * Works out how boxes and upright capsules overlap, how a capsule gets out of either, and where a
 * line crosses them. The public functions pick a helper by the type that the shape holds; any
 * overlap with a capsule is settled by Penetrate, so only two boxes need a test of their own.
 * Capsules and lines are taken into a box's own frame, where it is axis-aligned around the origin,
 * and normals are turned back into world space.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mall {
namespace {

constexpr float kTiny = 1e-6f;
constexpr float kEndless = std::numeric_limits<float>::infinity();

// Multiplying from the left applies the transpose, which undoes the rotation only because the axes
// have unit length and are at right angles. It does not shift, so subtract the centre from a point
// first.
Vec3 ToLocal(const OrientedBox& box, Vec3 direction) { return direction * box.axes; }

// Half the length of the box's shadow on an axis.
float Reach(const OrientedBox& box, Vec3 axis) { return glm::dot(glm::abs(ToLocal(box, axis)), box.halfSize); }

// Two boxes are apart exactly when their shadows are apart on a face normal of either or on a
// cross product of two edges. Touching counts as overlap: unit cubes with centres 1 apart give 1 >
// 0.5 + 0.5 + kTiny, which is false. The slack also keeps rounding from separating them on the
// near-zero cross product of parallel edges.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    const auto separates = [&](Vec3 axis) {
        return std::abs(glm::dot(b.center - a.center, axis)) > Reach(a, axis) + Reach(b, axis) + kTiny;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(a.axes[i]) || separates(b.axes[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separates(glm::cross(a.axes[i], b.axes[j]))) return false;
        }
    }
    return true;
}

// The shortest vector from a box around the origin to a segment. Along the segment the distance falls and then
// rises, so halving on the sign of its slope finds the lowest point.
Vec3 GapToSegment(Vec3 halfSize, Vec3 middle, Vec3 halfSegment) {
    // The last gap is measured after 13 moves, within 1/8192 of the half segment from the lowest
    // point: about 0.06 mm for half a metre.
    constexpr int kHalvings = 14;
    Vec3 gap{0};
    for (int i = 0; i < kHalvings; ++i) {
        gap = middle - glm::clamp(middle, -halfSize, halfSize);
        const float slope = glm::dot(gap, halfSegment);
        // Also ends the search at once when the point is inside the box, where the gap is zero, or
        // when the segment has no length.
        if (slope == 0) break;
        halfSegment *= 0.5f;
        middle += slope > 0 ? -halfSegment : halfSegment;
    }
    return gap;
}

// For a capsule whose spine is inside the box: leave by the nearest face, but never downwards, through the ground.
Penetration LeaveByNearestFace(const Capsule& capsule, const OrientedBox& box) {
    constexpr float kDownwards = -0.5f;
    // Of each pair of opposite normals at least one does not point down, so a face is always
    // found.
    Penetration best{{0, 1, 0}, kEndless};
    for (int i = 0; i < 3; ++i) {
        for (const Vec3& normal : {box.axes[i], -box.axes[i]}) {
            // The distance between centres at which the capsule just clears this face. With radius
            // 0.3, half spine 0.6 and an upright box of half size 0.5, 1, 0.5, a centre 0.2 to the
            // side and 0.5 up needs 0.8 - 0.2 = 0.6 sideways but 1.9 - 0.5 = 1.4 upwards, so it
            // leaves sideways.
            const float reach = box.halfSize[i] + capsule.radius + capsule.halfSpine * std::abs(normal.y);
            const float depth = reach - glm::dot(capsule.center - box.center, normal);
            if (normal.y > kDownwards && depth < best.depth) best = {normal, depth};
        }
    }
    return best;
}

std::optional<Penetration> PenetrateShape(const Capsule& capsule, const OrientedBox& box) {
    const Vec3 gap =
        GapToSegment(box.halfSize, ToLocal(box, capsule.center - box.center), ToLocal(box, {0, capsule.halfSpine, 0}));
    const float distance = glm::length(gap);
    if (distance >= capsule.radius) return std::nullopt;
    constexpr float kTooCloseForANormal = 1e-3f;
    // So short a gap gives no reliable direction to divide out.
    if (distance < kTooCloseForANormal) return LeaveByNearestFace(capsule, box);
    return Penetration{box.axes * (gap / distance), capsule.radius - distance};
}

std::optional<Penetration> PenetrateShape(const Capsule& capsule, const Capsule& other) {
    Vec3 gap = capsule.center - other.center;
    const float spines = capsule.halfSpine + other.halfSpine;
    // Takes out the height that the spines cover: centres 1.5 apart in height with half spines of
    // 0.5 each leave 0.5, and spines side by side leave 0.
    gap.y -= std::clamp(gap.y, -spines, spines);
    const float distance = glm::length(gap);
    const float depth = capsule.radius + other.radius - distance;
    if (depth <= 0) return std::nullopt;
    // Capsules on the same axis have no direction between them, so one is picked to keep the
    // division from failing.
    return Penetration{distance > kTiny ? gap / distance : Vec3{1, 0, 0}, depth};
}

std::optional<Crossing> CrossShape(const OrientedBox& box, Vec3 origin, Vec3 direction) {
    const Vec3 from = ToLocal(box, origin - box.center);
    const Vec3 along = ToLocal(box, direction);
    Crossing crossing{-kEndless, kEndless, -direction};
    for (int i = 0; i < 3; ++i) {
        // The line runs along this pair of faces: it either misses the box or is not limited by
        // them.
        if (std::abs(along[i]) < kTiny) {
            if (std::abs(from[i]) > box.halfSize[i]) return std::nullopt;
            continue;
        }
        // Going up an axis, the line enters by the lower face. From -5 towards a half size of 1 it
        // enters at (-1 + 5) / 1 = 4 and leaves at 6.
        const float side = along[i] > 0 ? -1.0f : 1.0f;
        const float enter = (side * box.halfSize[i] - from[i]) / along[i];
        // The line is in the box only once it is between all three pairs of faces, so the latest
        // entry and the earliest exit count.
        if (enter > crossing.enter) {
            crossing.enter = enter;
            crossing.normal = side * box.axes[i];
        }
        crossing.leave = std::min(crossing.leave, (-side * box.halfSize[i] - from[i]) / along[i]);
    }
    if (crossing.enter > crossing.leave) return std::nullopt;
    return crossing;
}

// Where `from + t * along` is at `radius` from the origin.
std::optional<Crossing> CrossBall(Vec3 from, Vec3 along, float radius) {
    // Not always 1, as the tube of a capsule passes a flattened direction. It is near 0 for an
    // upright line, which never crosses the tube's side.
    const float a = glm::dot(along, along);
    const float b = glm::dot(from, along);
    const float discriminant = b * b - a * (glm::dot(from, from) - radius * radius);
    if (a < kTiny || discriminant <= 0) return std::nullopt;
    const float root = std::sqrt(discriminant);
    const float enter = (-b - root) / a;
    return Crossing{enter, (-b + root) / a, (from + enter * along) / radius};
}

std::optional<Crossing> CrossShape(const Capsule& capsule, Vec3 origin, Vec3 direction) {
    const Vec3 from = origin - capsule.center;
    // Starts inside out, so that a line that meets no part fails the last check.
    Crossing whole{kEndless, -kEndless, -direction};
    const auto include = [&](const Crossing& part, bool entry, bool exit) {
        if (entry && part.enter < whole.enter) whole = {part.enter, whole.leave, part.normal};
        if (exit) whole.leave = std::max(whole.leave, part.leave);
    };

    for (const float cap : {-capsule.halfSpine, capsule.halfSpine}) {
        if (const auto ball = CrossBall(from - Vec3{0, cap, 0}, direction, capsule.radius)) include(*ball, true, true);
    }
    constexpr Vec3 kLevel{1, 0, 1};
    if (const auto tube = CrossBall(from * kLevel, direction * kLevel, capsule.radius)) {
        // The tube has no ends, so its crossings count only at heights along the spine; beyond
        // them the caps decide. A line straight down from 5 above the centre, with radius 0.3 and
        // half spine 0.5, meets only the caps, at 4.2 and 5.8.
        const auto besideSpine = [&](float t) { return std::abs(from.y + t * direction.y) <= capsule.halfSpine; };
        include(*tube, besideSpine(tube->enter), besideSpine(tube->leave));
    }
    if (whole.enter > whole.leave) return std::nullopt;
    return whole;
}

}  // namespace

Extent ExtentOf(const Shape& shape) {
    if (const auto* box = std::get_if<OrientedBox>(&shape)) {
        const Vec3 reach{Reach(*box, {1, 0, 0}), Reach(*box, {0, 1, 0}), Reach(*box, {0, 0, 1})};
        return {box->center - reach, box->center + reach};
    }
    const auto& capsule = std::get<Capsule>(shape);
    const Vec3 reach{capsule.radius, capsule.radius + capsule.halfSpine, capsule.radius};
    return {capsule.center - reach, capsule.center + reach};
}

// Shapes that only touch overlap if both are boxes, but not if one is a capsule.
bool Overlap(const Shape& a, const Shape& b) {
    if (const auto* capsule = std::get_if<Capsule>(&a)) return Penetrate(*capsule, b).has_value();
    if (const auto* capsule = std::get_if<Capsule>(&b)) return Penetrate(*capsule, a).has_value();
    return BoxesOverlap(std::get<OrientedBox>(a), std::get<OrientedBox>(b));
}

// A new kind of shape will not compile here or in Cross without its own helper, whereas ExtentOf
// and Overlap would compile and throw when they meet it.
std::optional<Penetration> Penetrate(const Capsule& capsule, const Shape& obstacle) {
    return std::visit([&](const auto& shape) { return PenetrateShape(capsule, shape); }, obstacle);
}

std::optional<Crossing> Cross(const Shape& shape, Vec3 origin, Vec3 direction) {
    return std::visit([&](const auto& solid) { return CrossShape(solid, origin, direction); }, shape);
}

}  // namespace mall
