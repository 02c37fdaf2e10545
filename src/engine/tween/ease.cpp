/*
 * Turns a tween's time into progress. Eased splits the enum value into a family and a side by
 * arithmetic and derives Out and InOut from the family's In shape, while Curve::Evaluate joins the
 * two keys around a time with a cubic. Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mall {
namespace {

// The order must match that of Ease, because Eased casts computed numbers to these two enums.
enum class Family { Sine, Quad, Cubic, Quint, Expo, Back, Bounce };
enum class Side { In, Out, InOut };
constexpr int kSides = 3;

// Each half of an in-out covers half the way, so it needs a stronger swing to overshoot as far.
constexpr float kInOutOvershootFactor = 1.525f;

// A fall and three ever lower hops, all arcs of one parabola.
float BounceOut(float t) {
    constexpr float kTimeUnits = 2.75f;
    // The arcs meet at height 1: at x = 2 the second gives 0.25 + 0.75 and the third 0.0625 +
    // 0.9375.
    const auto arc = [x = t * kTimeUnits](float top, float height) { return (x - top) * (x - top) + height; };
    if (t < 1 / kTimeUnits) return arc(0, 0);
    if (t < 2 / kTimeUnits) return arc(1.5f, 0.75f);
    if (t < 2.5f / kTimeUnits) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float EaseIn(Family family, float t, float overshoot) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quint: return t * t * t * t * t;
        // Starts at 2^-10, not 0; the end tests in Eased supply the exact 0.
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float time, float overshoot) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    if (ease == Ease::Linear) return time;

    // InOutCubic has index 8: 8 / 3 is 2, Cubic, and 8 % 3 is 2, InOut.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / kSides);
    const auto side = static_cast<Side>(index % kSides);
    if (side == Side::In) return EaseIn(family, time, overshoot);
    if (side == Side::Out) return 1 - EaseIn(family, 1 - time, overshoot);

    overshoot *= kInOutOvershootFactor;
    // The second half is the first turned half round: InOutQuad at 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return time < 0.5f ? EaseIn(family, 2 * time, overshoot) / 2 : 1 - EaseIn(family, 2 - 2 * time, overshoot) / 2;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Finds the first key strictly later than `time`, so `span` below cannot be 0 even where two
    // keys share a time.
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    if (next == keys_.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys_.end()) return last.value;

    const float span = next->time - last.time;
    // Slopes are per unit of time, but Hermite runs from 0 to 1, so each is scaled by the span.
    return Hermite(last.value, last.slope * span, next->value, next->slope * span, (time - last.time) / span);
}

}  // namespace mall
