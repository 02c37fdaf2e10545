// Makes tweens, and finds them again by target or id. tween.h says how they behave.
//
// The first argument is the tween's target and the object it dies with, so a setter may safely capture that object.
// Times are in seconds and the ease is out-quad until set. A node that is already destroyed throws, as any Ref does.
// A tween whose target is left empty dies with the scene.
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

enum class Axis { X, Y, Z };

enum class RotateMode {
    Shortest,      // the shortest way to the angles
    Beyond360,     // each angle runs to its value, however many turns that takes
    WorldAxisAdd,  // turns by the angles, about the world's axes
    LocalAxisAdd,  // turns by the angles, about the node's own axes
};

enum class LookMode { Free, YawOnly };

struct ShakeOptions {
    Vec3 strength{1};
    int vibrato = 10;       // swings a second; there are at least two
    float randomness = 90;  // degrees by which a swing may miss the way straight back
    bool fadeOut = true;
};

struct PunchOptions {
    int vibrato = 10;      // swings a second; there are at least two
    float elasticity = 1;  // 0..1: how far it swings back past the start
};

class Tweens {
public:
    // ---- Any value: float, int, Vec2, Vec3, Vec4 or Color

    // From whatever `get` answers at the first step.
    template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
    static Tween Property(Ref<Object> target, Get get, Set set, std::type_identity_t<T> to, float duration) {
        return Make(
            target, [get] { return detail::TweenValue(get()); },
            [set](detail::TweenValue value) mutable { set(value.As<T>()); }, to, duration, std::is_arithmetic_v<T>);
    }

    // `field` is a member of the target.
    template <class T>
    static Tween Field(Ref<Object> target, T& field, std::type_identity_t<T> to, float duration) {
        return Property(target, [&field] { return field; }, [&field](T value) { field = value; }, to, duration);
    }

    template <class T, class Set>
    static Tween Between(Ref<Object> target, T from, std::type_identity_t<T> to, float duration, Set set) {
        return Property(target, [from] { return from; }, std::move(set), to, duration);
    }

    static Tween Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> set) {
        return Between(target, from, to, duration, std::move(set));
    }

    // ---- Nodes

    static Tween Move(Ref<Node> node, Vec3 to, float duration);
    static Tween Move(Ref<Node> node, Axis axis, float to, float duration);
    static Tween LocalMove(Ref<Node> node, Vec3 to, float duration);
    static Tween LocalMove(Ref<Node> node, Axis axis, float to, float duration);

    static Tween Scale(Ref<Node> node, Vec3 to, float duration);
    static Tween Scale(Ref<Node> node, float to, float duration) { return Scale(node, Vec3(to), duration); }
    static Tween Scale(Ref<Node> node, Axis axis, float to, float duration);

    static Tween Rotate(Ref<Node> node, Vec3 degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Ref<Node> node, Quat to, float duration);
    static Tween LocalRotate(Ref<Node> node, Vec3 degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Ref<Node> node, Quat to, float duration);
    static Tween LookAt(Ref<Node> node, Vec3 point, float duration, LookMode mode = LookMode::Free);

    // `jumps` arcs, each rising `height` above the straight way. Linear until given an ease.
    static Tween Jump(Ref<Node> node, Vec3 to, float height, int jumps, float duration);
    static Tween LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float duration);

    // These swing about the local value they start from, and end on it.
    static Tween ShakePosition(Ref<Node> node, float duration, ShakeOptions options = {});
    static Tween PunchScale(Ref<Node> node, Vec3 punch, float duration, PunchOptions options = {});

    // ---- Timing

    // On game time; add SetUnscaled() for real time.
    static Tween DelayedCall(Ref<Object> owner, float delay, Tween::Callback call);
    static Sequence MakeSequence(Ref<Object> target);

    // ---- All tweens of a target or an id, other than those inside a sequence. A node's tweens do not include
    // those of its components or children.

    static void Kill(Ref<Object> target);
    static void KillId(std::string_view id);
    static void Complete(Ref<Object> target, Callbacks callbacks = Callbacks::Run);
    static bool IsTweening(Ref<Object> target);

    static int ActiveCount();

    // Steps every tween by the frame's time. The engine calls it.
    static void Advance();

private:
    static Tween Make(Ref<Object> target, std::function<detail::TweenValue()> get,
                      std::function<void(detail::TweenValue)> set, detail::TweenValue to, float duration, bool scalar);
};

}  // namespace mall
