#pragma once

#include "engine/animation/spline.h"
#include "engine/tween/tweens.h"

namespace mall {

// The base of whatever rides along a spline.
class SplineMover : public Component {
public:
    // Found on the node unless it is set.
    Ref<SplineFollower> splineFollower;
    float moveDuration = 0;

    // Between two shares of the spline's length, from 0 to 1.
    virtual Job Move(float from, float to, float duration, Ease ease) {
        const auto place = [this](float percent) { splineFollower->SetPercent(percent); };
        co_await Tweens::Float(this, from, to, duration, place).SetEase(ease);
    }

    void OnValidate() override {
        if (!splineFollower) splineFollower = node().Get<SplineFollower>();
        Require(splineFollower, "a spline mover needs a follower");
    }
};

}  // namespace mall
