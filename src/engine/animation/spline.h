// Smooth tracks for rides and roads, and what rides along them.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace mall {

// A curve through points given in its node's space. A percent, from 0 to 1, is a share of its length.
class Spline : public Component {
public:
    enum class Ends { Open, Closed };

    struct Sample {
        Vec3 position;
        Vec3 forward = kForward;
    };

    // Throws std::invalid_argument for fewer than two points.
    explicit Spline(std::vector<Vec3> points, Ends ends = Ends::Open);

    // In the world; the percent is clamped.
    Sample Evaluate(float percent) const;
    // In the node's space, for building the track's model.
    Sample EvaluateLocal(float percent) const;
    float LocalLength() const { return distances_.back(); }

private:
    int SegmentCount() const;
    Vec3 Point(int index) const;
    Vec3 PointAlong(float segments) const;

    std::vector<Vec3> points_;
    Ends ends_;
    std::vector<float> distances_;  // from the start, at even steps through each segment
};

enum class SplineDirection { Forward = 1, Backward = -1 };

// Stands its node on a spline, facing along it. It moves only when it is given a percent.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    SplineDirection direction = SplineDirection::Forward;
    // Stays upright on slopes, as a cable car does.
    bool yawOnly = false;
    // From the spline, in the follower's own axes.
    Vec3 offset;

    void SetPercent(float percent);
    float GetPercent() const { return percent_; }

private:
    float percent_ = 0;
};

}  // namespace mall
