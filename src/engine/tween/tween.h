// A handle to one tween. They are made in tweens.h.
//
//     co_await Tweens::Scale(bill, 1.5f, 0.25f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//     Tweens::Jump(bill, pile, 1, 1, 0.5f).OnComplete(this, [this] { Stack(); });
//
// A tween plays from the moment it is made, on game time, whether or not the handle is kept and whether or not its
// object is active. It reads its start value at its first step. Each step runs the setter, then the update callback,
// then, at the end, the completion callback and the kill callback. It dies without any callback when its object is
// destroyed. Every call on an empty handle, or on that of a dead tween, does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"

namespace mall {

enum class LoopType { Restart, Yoyo, Incremental };
enum class Callbacks { Run, Skip };

inline constexpr int kLoopForever = -1;

namespace detail {

class SequenceTimeline;
class Timeline;

// Whatever can be tweened, as the four floats that a tween works on.
struct TweenValue {
    TweenValue(float value) : parts(value) {}
    TweenValue(int value) : parts(static_cast<float>(value)) {}
    TweenValue(Vec2 value) : parts(value, 0, 0) {}
    TweenValue(Vec3 value) : parts(value, 0) {}
    TweenValue(Vec4 value) : parts(value) {}
    TweenValue(Color value) : parts(value.r, value.g, value.b, value.a) {}

    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, float>) {
            return parts.x;
        } else if constexpr (std::is_same_v<T, int>) {
            return static_cast<int>(std::lround(parts.x));
        } else if constexpr (std::is_same_v<T, Color>) {
            return {parts.x, parts.y, parts.z, parts.w};
        } else {
            return T(parts);
        }
    }

    Vec4 parts;
};

}  // namespace detail

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Timeline> timeline) : timeline_(std::move(timeline)) {}

    // ---- Settings, to be given before the first step

    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    // `count` is the number of legs in all, or kLoopForever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start.
    Tween SetRelative() const;
    // The duration that was given is a speed: units, or degrees, a second.
    Tween SetSpeedBased() const;
    // Runs on real time.
    Tween SetUnscaled() const;
    // Jumps to the given end value at once and plays back to the present one.
    Tween From() const;
    // Jumps to `start` at once and plays on from there.
    Tween From(detail::TweenValue start) const;
    // When off, the tween stays at its end and can be rewound and played again.
    Tween SetAutoKill(bool autoKill) const;

    Tween SetId(std::string id) const;
    // One more object that the tween dies with.
    Tween SetLink(Ref<Object> object) const;

    // ---- Callbacks. Each replaces the one set before, and is passed over once its owner is destroyed.

    Tween OnStart(Ref<Object> owner, Callback callback) const;
    // Killing the tween from here suppresses its completion, even on the last step.
    Tween OnUpdate(Ref<Object> owner, Callback callback) const;
    Tween OnComplete(Ref<Object> owner, Callback callback) const;
    Tween OnKill(Ref<Object> owner, Callback callback) const;

    // ---- Control

    Tween Pause() const;
    // Goes on in the direction it had.
    Tween Play() const;
    Tween PlayForward() const;
    // Pauses on reaching the start.
    Tween PlayBackwards() const;
    Tween SetTimeScale(float scale) const;
    // Back to the start value, paused.
    Tween Rewind() const;
    Tween Restart() const { return Rewind().PlayForward(); }
    // Goes to the end at once. An endless tween has none, and plays on.
    void Complete(Callbacks callbacks = Callbacks::Run) const;
    // Leaves the value where it is, and runs the kill callback within the call.
    void Kill() const;

    // Neither killed nor dead with its object; it may be paused.
    bool IsActive() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    // ---- Waiting: over once the tween is complete, killed or dead

    class Ending : public Wait {
    public:
        Ending(std::shared_ptr<detail::Timeline> timeline, CancelToken token);
        void await_resume() const;

    private:
        bool IsOverAtOnce() override { return IsOver(); }
        bool IsOver() override;

        std::shared_ptr<detail::Timeline> timeline_;
        CancelToken killToken_;
    };

    Ending operator co_await() const { return {timeline_, {}}; }
    // The same wait; cancelling it also kills the tween.
    Ending UntilDone(CancelToken token) const { return {timeline_, std::move(token)}; }

protected:
    // Null unless the tween is active.
    detail::Timeline* Live() const;

private:
    friend class Sequence;

    template <class Change>
    Tween With(Change change) const;

    std::shared_ptr<detail::Timeline> timeline_;
};

// Tweens, pauses and calls laid out on one clock, linear unless given an ease. Lay it out before its first step.
// A tween that is added belongs to the sequence from then on: set its ease, delay and loops first.
class Sequence : public Tween {
public:
    using Tween::Tween;

    // After everything so far.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    // Alongside what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;

private:
    detail::SequenceTimeline* Layout() const;
};

}  // namespace mall
