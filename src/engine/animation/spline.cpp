/*
 * Builds a curve through points and reads it by share of its length. The constructor walks the
 * curve in small steps and records the distance covered at each. A lookup searches that table to
 * turn a distance back into a place on a segment, and evaluates the curve there. The follower
 * turns the result into its node's position and rotation.
 */
#include "engine/animation/spline.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace mall {
namespace {

constexpr int kStepsPerSegment = 16;
// Half the span, in segments, over which the direction is measured.
constexpr float kTangentReach = 0.005f;

}  // namespace

// The table must begin with the single entry 0, as each step adds to the entry before it. An open
// spline of two points ends with 17 entries.
Spline::Spline(std::vector<Vec3> points, Ends ends) : points_(std::move(points)), ends_(ends), distances_{0} {
    if (points_.size() < 2) throw std::invalid_argument("A spline needs at least two points");

    Vec3 last = points_.front();
    for (int step = 1; step <= SegmentCount() * kStepsPerSegment; ++step) {
        const Vec3 point = PointAlong(static_cast<float>(step) / kStepsPerSegment);
        distances_.push_back(distances_.back() + Distance(std::exchange(last, point), point));
    }
}

Spline::Sample Spline::Evaluate(float percent) const {
    const Sample local = EvaluateLocal(percent);
    // The 0 keeps the node's translation out of the direction, and normalizing undoes its scale.
    return {node().TransformPoint(local.position), Normalized(Vec3(node().WorldMatrix() * Vec4(local.forward, 0)))};
}

Spline::Sample Spline::EvaluateLocal(float percent) const {
    const float distance = Clamp01(percent) * LocalLength();
    // Leaving the first and last entries out of the search means that both neighbours exist, even
    // at percent 0 and 1.
    const auto next = std::lower_bound(distances_.begin() + 1, distances_.end() - 1, distance);
    const float steps = static_cast<float>(next - 1 - distances_.begin()) + InverseLerp(*(next - 1), *next, distance);
    const float segments = steps / kStepsPerSegment;
    return {PointAlong(segments),
            Normalized(PointAlong(segments + kTangentReach) - PointAlong(segments - kTangentReach))};
}

int Spline::SegmentCount() const { return static_cast<int>(points_.size()) - (ends_ == Ends::Open ? 1 : 0); }

// Beyond either end, a closed spline wraps round and an open one runs straight on.
Vec3 Spline::Point(int index) const {
    const int count = static_cast<int>(points_.size());
    // Indices run from -1 to count + 1 here; with four points, -1 gives point 3 and 5 gives point
    // 1.
    if (ends_ == Ends::Closed) return points_[(index + count) % count];
    if (index < 0) return 2.0f * points_[0] - points_[1];
    if (index >= count) return 2.0f * points_[count - 1] - points_[count - 2];
    return points_[index];
}

// Catmull-Rom, with slopes no longer than the segment, so that a short one between long ones does not loop.
Vec3 Spline::PointAlong(float segments) const {
    // Clamps the index but not the fraction: at the very end the last segment is read at 1, and
    // the direction's samples just beyond an end continue that segment's curve.
    const int index = std::clamp(static_cast<int>(segments), 0, SegmentCount() - 1);
    const Vec3 from = Point(index);
    const Vec3 to = Point(index + 1);
    const auto slopeAt = [&](int point) {
        return Normalized(Point(point + 1) - Point(point - 1)) * Distance(from, to);
    };
    return Hermite(from, slopeAt(index), to, slopeAt(index + 1), segments - static_cast<float>(index));
}

void SplineFollower::SetPercent(float percent) {
    percent_ = Clamp01(percent);
    if (!spline) return;

    const Spline::Sample sample = spline->Evaluate(percent_);
    // Backward turns the node round; the percent is still measured from the spline's start.
    const Vec3 heading = sample.forward * static_cast<float>(direction);
    const Quat rotation = LookRotation(yawOnly ? Flattened(heading) : heading);
    node().SetPosition(sample.position + rotation * offset).SetRotation(rotation);
}

}  // namespace mall
