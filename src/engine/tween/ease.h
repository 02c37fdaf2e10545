// Easing: how a tween's progress follows its time.
#pragma once

#include <initializer_list>
#include <vector>

namespace mall {

// After Linear, every family comes as In, Out and InOut, in that order.
enum class Ease {
    Linear,
    // clang-format off
    InSine,   OutSine,   InOutSine,
    InQuad,   OutQuad,   InOutQuad,
    InCubic,  OutCubic,  InOutCubic,
    InQuint,  OutQuint,  InOutQuint,
    InExpo,   OutExpo,   InOutExpo,
    InBack,   OutBack,   InOutBack,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;  // swings a tenth past the end

// The progress at `time`, both from 0 to 1 and exact at either end. Only the Back eases read `overshoot`.
float Eased(Ease ease, float time, float overshoot = kDefaultOvershoot);

// A hand-drawn ease or profile: a smooth line through keys, level before the first and after the last.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float slope = 0;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : keys_(keys) {}  // in order of time

    static Curve Linear() { return {{0, 0, 1}, {1, 1, 1}}; }
    static Curve EaseInOut() { return {{0, 0}, {1, 1}}; }

    bool IsEmpty() const { return keys_.empty(); }
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

// The cubic from `from` to `to` with the given slopes, at `t` from 0 to 1.
template <typename T>
T Hermite(const T& from, const T& fromSlope, const T& to, const T& toSlope, float t) {
    const float rest = 1 - t;
    return from + (to - from) * (t * t * (3 - 2 * t)) + fromSlope * (t * rest * rest) - toSlope * (t * t * rest);
}

}  // namespace mall
