/*
 * Builds tweens as timelines, lists them in one shared playlist and steps that list once per
 * Advance. The node functions pair an Aspect, which reads and writes one property, with a formula
 * from start, end and progress to a value; Animate turns the pair into a timeline and Enlist adds
 * it to the playlist. Kill, KillId, Complete and IsTweening search the same list, passing over
 * dead tweens and those nested in a sequence. Entries leave the list only in Sweep, after the
 * step, so callbacks may make or kill tweens while it is being walked.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <vector>

#include "engine/per_run.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/timeline.h"

namespace mall {
namespace {

using detail::Timeline;
using detail::TweenValue;
using Animated = detail::ValueTimeline::Property;

// Every tween outside a sequence, oldest first. The dead stay listed until the next sweep.
struct Playlist {
    ~Playlist() {
        // Handles may share these timelines and outlive the list, so dropping the pointers would
        // not be enough to end them.
        for (const auto& tween : tweens) tween->Release();
    }

    // Those that the action makes are not visited.
    template <class Action>
    void ForEach(Action action) {
        // Walks by index up to the count at the start, since an action may add tweens and make the
        // vector reallocate. With three tweens listed, one made by the second's callback lands at
        // index 3 and waits for the next walk. The reference stays good because the timeline
        // itself does not move.
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
            if (Timeline& tween = *tweens[i]; !tween.nested && tween.IsAlive()) action(tween);
        }
    }

    template <class Action>
    void ForEachOf(Ref<Object> target, Action action) {
        // An empty target finds nothing, rather than every tween that has none.
        if (!target) return;
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
            if (Timeline& tween = *tweens[i]; tween.target == target && !tween.nested && tween.IsAlive()) action(tween);
        }
    }

    void Sweep() {
        std::erase_if(tweens, [](const std::shared_ptr<Timeline>& tween) {
            // A nested tween belongs to its sequence by now, so it is dropped from the list
            // without being released.
            if (tween->nested) return true;
            if (tween->IsAlive()) return false;
            tween->Release();
            return true;
        });
    }

    std::vector<std::shared_ptr<Timeline>> tweens;
};

PerRun<Playlist> playlist;
PerRun<Rng> shakeRng;

template <class T, class... Args>
std::shared_ptr<Timeline> Enlist(Args&&... args) {
    // Returns a copy of the pointer, so the caller is unaffected when the vector grows later.
    return playlist->tweens.emplace_back(std::make_shared<T>(std::forward<Args>(args)...));
}

Tween Animate(Ref<Object> target, Animated property, TweenValue to, float duration) {
    return Tween(Enlist<detail::ValueTimeline>(target, std::move(property), to.parts, duration));
}

// Exact at the end, which the plain formula is not.
Vec4 Along(Vec4 from, Vec4 to, float progress) { return progress == 1 ? to : LerpUnclamped(from, to, progress); }

// One of a node's vectors or rotations.
template <class T>
struct Aspect {
    // Holding the accessors as member pointers lets one animation function serve world position,
    // local position and scale alike.
    T (Node::*get)() const;
    Node& (Node::*set)(T);

    T Of(Ref<Node> node) const { return (*node.*get)(); }
    void Set(Ref<Node> node, T value) const { (*node.*set)(value); }
};

constexpr Aspect<Vec3> kPosition{&Node::Position, &Node::SetPosition};
constexpr Aspect<Vec3> kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Aspect<Vec3> kScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr Aspect<Quat> kRotation{&Node::Rotation, &Node::SetRotation};
constexpr Aspect<Quat> kLocalRotation{&Node::LocalRotation, &Node::SetLocalRotation};

// `way` gives the vector from the two ends and the progress.
template <class Way>
Tween AnimateVector(Ref<Node> node, Aspect<Vec3> aspect, Vec3 to, float duration, Way way) {
    // Each step writes the whole vector, so of two such tweens on one property the later to run
    // wins. AnimateAxis is the way to run them side by side.
    Animated property{
        .read = [=] { return Vec4(aspect.Of(node), 0); },
        .show = [=](Vec4 from, Vec4 end, float progress) { aspect.Set(node, Vec3(way(from, end, progress))); }};
    return Animate(*node, std::move(property), to, duration);
}

// Leaves the other two axes to whoever else moves them.
Tween AnimateAxis(Ref<Node> node, Aspect<Vec3> aspect, Axis axis, float to, float duration) {
    const int index = static_cast<int>(axis);
    const auto set = [=](float value) {
        // The vector is read afresh at each step and one part replaced, so an X tween and a Y
        // tween on the same node can run together.
        Vec3 vector = aspect.Of(node);
        vector[index] = value;
        aspect.Set(node, vector);
    };
    return Tweens::Property(*node, [=] { return aspect.Of(node)[index]; }, set, to, duration);
}

// For the two adding modes `to` is an amount: 90 degrees at progress 0.5 turns by 45. Multiplying
// it on the left turns about the outer axes, on the right about the node's own. From 0 to 270
// about one axis, Shortest goes 90 back while Beyond360 goes 270 forward.
Quat Turned(RotateMode mode, Vec3 from, Vec3 to, float progress) {
    switch (mode) {
        case RotateMode::Shortest: return glm::normalize(glm::slerp(Euler(from), Euler(to), progress));
        case RotateMode::Beyond360: return Euler(LerpUnclamped(from, to, progress));
        case RotateMode::WorldAxisAdd: return Euler(to * progress) * Euler(from);
        case RotateMode::LocalAxisAdd: return Euler(from) * Euler(to * progress);
    }
    return {};
}

Tween AnimateRotation(Ref<Node> node, Aspect<Quat> aspect, Vec3 degrees, float duration, RotateMode mode) {
    Animated property{
        .read = [=] { return Vec4(ToEuler(aspect.Of(node)), 0); },
        .show = [=](Vec4 from, Vec4 to, float progress) { aspect.Set(node, Turned(mode, from, to, progress)); },
        .endIsAmount = mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd};
    if (mode == RotateMode::Shortest) {
        // Measures the angle really turned: 0 to 270 about one axis counts as 90, not 270.
        property.measure = [](Vec4 from, Vec4 to) { return AngleBetween(Euler(Vec3(from)), Euler(Vec3(to))); };
    }
    return Animate(*node, std::move(property), degrees, duration);
}

Tween AnimateJump(Ref<Node> node, Aspect<Vec3> aspect, Vec3 to, float height, int jumps, float duration) {
    const auto arcs = [=](Vec4 from, Vec4 end, float progress) {
        // `hop` runs from 0 to 1 within each arc, and 4 * hop * (1 - hop) peaks at 1 halfway. With
        // two jumps, progress 0.25 gives hop 0.5 and the full height; progress 1 gives hop 0, so
        // the node lands exactly on the end.
        const float hop = glm::fract(progress * static_cast<float>(std::max(jumps, 1)));
        return Along(from, end, progress) + Vec4(0, 4 * height * hop * (1 - hop), 0, 0);
    };
    return AnimateVector(node, aspect, to, duration, arcs).SetEase(Ease::Linear);
}

int SwingCount(int vibrato, float duration) {
    // The product is cut down to a whole number: 10 a second for 0.25 seconds gives 2. A single
    // swing would have no offset between start and end, and nothing would move.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Visits each of `count` offsets in turn, the last of which is back at the start.
template <class OffsetOf>
Tween AnimateSwings(Ref<Node> node, Aspect<Vec3> aspect, int count, float duration, OffsetOf offsetOf) {
    // The first and last offsets stay zero, which makes the swings begin and end on the start
    // value. The loop fills those between: with a count of 5, four offsets at vigour 1, 0.8, 0.6
    // and 0.4.
    std::vector<Vec3> offsets(count + 1);
    for (int swing = 0; swing + 1 < count; ++swing) {
        // `offsetOf` is called only here, before the function returns, so callers may let it
        // capture locals by reference.
        offsets[swing + 1] = offsetOf(swing, 1 - static_cast<float>(swing) / static_cast<float>(count));
    }
    const auto swings = [=](Vec4 from, Vec4, float progress) {
        // Clamped because an ease may overshoot, which would index outside the offsets. With a
        // count of 5, progress 0.5 gives place 2.5, between offsets 2 and 3. At progress 1 the
        // index is held at 4 and the share is 1, which is the last offset.
        const float place = Clamp01(progress) * static_cast<float>(count);
        const int index = std::min(static_cast<int>(place), count - 1);
        const float share = Eased(Ease::OutQuad, place - static_cast<float>(index));
        return Vec3(from) + Lerp(offsets[index], offsets[index + 1], share);
    };
    // The end value is empty because `swings` ignores it.
    return AnimateVector(node, aspect, {}, duration, swings).SetEase(Ease::Linear);
}

}  // namespace

Tween Tweens::Make(Ref<Object> target, std::function<TweenValue()> get, std::function<void(TweenValue)> set,
                   TweenValue to, float duration, bool scalar) {
    Animated property{
        .read = [get = std::move(get)] { return get().parts; },
        .show = [set = std::move(set)](Vec4 from, Vec4 end, float progress) { set(Along(from, end, progress)); }};
    // A number fills all four parts, and must count only once.
    if (scalar) property.measure = [](Vec4 from, Vec4 end) { return std::abs(end.x - from.x); };
    return Animate(target, std::move(property), to, duration);
}

Tween Tweens::Move(Ref<Node> node, Vec3 to, float duration) {
    return AnimateVector(node, kPosition, to, duration, Along);
}

Tween Tweens::Move(Ref<Node> node, Axis axis, float to, float duration) {
    return AnimateAxis(node, kPosition, axis, to, duration);
}

Tween Tweens::LocalMove(Ref<Node> node, Vec3 to, float duration) {
    return AnimateVector(node, kLocalPosition, to, duration, Along);
}

Tween Tweens::LocalMove(Ref<Node> node, Axis axis, float to, float duration) {
    return AnimateAxis(node, kLocalPosition, axis, to, duration);
}

Tween Tweens::Scale(Ref<Node> node, Vec3 to, float duration) {
    return AnimateVector(node, kScale, to, duration, Along);
}

Tween Tweens::Scale(Ref<Node> node, Axis axis, float to, float duration) {
    return AnimateAxis(node, kScale, axis, to, duration);
}

Tween Tweens::Rotate(Ref<Node> node, Vec3 degrees, float duration, RotateMode mode) {
    return AnimateRotation(node, kRotation, degrees, duration, mode);
}

// Shortest, the default mode, builds a rotation from the angles again, so it does not matter which
// of several equal sets of angles ToEuler picks.
Tween Tweens::Rotate(Ref<Node> node, Quat to, float duration) { return Rotate(node, ToEuler(to), duration); }

Tween Tweens::LocalRotate(Ref<Node> node, Vec3 degrees, float duration, RotateMode mode) {
    return AnimateRotation(node, kLocalRotation, degrees, duration, mode);
}

Tween Tweens::LocalRotate(Ref<Node> node, Quat to, float duration) { return LocalRotate(node, ToEuler(to), duration); }

Tween Tweens::LookAt(Ref<Node> node, Vec3 point, float duration, LookMode mode) {
    // The direction is worked out now, not at the first step, so later movement of the node or the
    // point is not followed.
    const Vec3 offset = point - node->Position();
    const Vec3 direction = Normalized(mode == LookMode::YawOnly ? Flattened(offset) : offset);
    // A zero direction gives no heading, so the node then keeps the rotation it has.
    return Rotate(node, direction == Vec3() ? node->Rotation() : LookRotation(direction), duration);
}

Tween Tweens::Jump(Ref<Node> node, Vec3 to, float height, int jumps, float duration) {
    return AnimateJump(node, kPosition, to, height, jumps, duration);
}

Tween Tweens::LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float duration) {
    return AnimateJump(node, kLocalPosition, to, height, jumps, duration);
}

Tween Tweens::ShakePosition(Ref<Node> node, float duration, ShakeOptions options) {
    Vec3 direction = Normalized(shakeRng->InsideUnitSphere());
    return AnimateSwings(node, kLocalPosition, SwingCount(options.vibrato, duration), duration, [&](int, float vigour) {
        // Each swing heads back against the last one, turned by a random angle of up to
        // `randomness` about each axis. At 0 it shakes along a single line. The offsets are all
        // drawn when the tween is made.
        direction = Euler(shakeRng->InsideUnitSphere() * options.randomness) * -direction;
        return direction * options.strength * (options.fadeOut ? vigour : 1);
    });
}

Tween Tweens::PunchScale(Ref<Node> node, Vec3 punch, float duration, PunchOptions options) {
    return AnimateSwings(node, kScale, SwingCount(options.vibrato, duration), duration, [&](int swing, float vigour) {
        // Even swings go out by the punch and odd ones back past the start. Five swings at
        // elasticity 1 give 1, -0.8, 0.6, -0.4 and 0 times the punch; at elasticity 0 the odd ones
        // stop at the start.
        return punch * vigour * (swing % 2 == 0 ? 1 : -Clamp01(options.elasticity));
    });
}

Tween Tweens::DelayedCall(Ref<Object> owner, float delay, Tween::Callback call) {
    // The delay is the length of a bare timeline and the call is its completion callback, so
    // setting OnComplete on the returned handle replaces the call.
    return Tween(Enlist<Timeline>(owner, delay)).OnComplete(owner, std::move(call));
}

Sequence Tweens::MakeSequence(Ref<Object> target) { return Sequence(Enlist<detail::SequenceTimeline>(target)); }

void Tweens::Kill(Ref<Object> target) {
    playlist->ForEachOf(target, [](Timeline& tween) { tween.Kill(Callbacks::Run); });
}

void Tweens::KillId(std::string_view id) {
    playlist->ForEach([&](Timeline& tween) {
        if (!id.empty() && tween.id == id) tween.Kill(Callbacks::Run);
    });
}

void Tweens::Complete(Ref<Object> target, Callbacks callbacks) {
    playlist->ForEachOf(target, [&](Timeline& tween) { tween.Complete(callbacks); });
}

bool Tweens::IsTweening(Ref<Object> target) {
    bool found = false;
    // A paused tween counts, but one resting at its end does not, though ActiveCount includes
    // both.
    playlist->ForEachOf(target, [&](Timeline& tween) { found = found || !tween.IsComplete(); });
    return found;
}

int Tweens::ActiveCount() {
    int count = 0;
    playlist->ForEach([&](Timeline&) { ++count; });
    return count;
}

void Tweens::Advance() {
    playlist->ForEach([](Timeline& tween) {
        if (tween.playing) tween.Advance(tween.unscaled ? Time::UnscaledDelta() : Time::Delta());
    });
    // Must follow the walk: erasing during it would shift the entries under the index.
    playlist->Sweep();
}

}  // namespace mall
