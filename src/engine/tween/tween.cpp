/*
 * Passes each call made on a handle to the timeline behind it, and does nothing when that timeline
 * is absent or dead. Settings and controls go through With, which tests for life, applies one
 * change and returns a handle for chaining. Sequence adds layout on the same timeline: Append and
 * Join both come down to Insert, at the time held in lastAppendedAt. Ending lets a coroutine wait
 * for the timeline to finish or die.
 */
#include "engine/tween/tween.h"

#include "engine/tween/timeline.h"
#include "engine/tween/tweens.h"

namespace mall {

using detail::SequenceTimeline;
using detail::Timeline;

Timeline* Tween::Live() const { return timeline_ && timeline_->IsAlive() ? timeline_.get() : nullptr; }

template <class Change>
Tween Tween::With(Change change) const {
    // Copied first: a callback run by the change may reassign this handle.
    Tween self = *this;
    if (Timeline* timeline = Live()) change(*timeline);
    return self;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return With([&](Timeline& tween) {
        tween.ease = ease;
        tween.overshoot = overshoot;
        // Clears any curve, so that a named ease given after a curve replaces it. The other
        // overload leaves ease and overshoot as they are.
        tween.curve = {};
    });
}

Tween Tween::SetEase(Curve curve) const {
    return With([&](Timeline& tween) { tween.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](Timeline& tween) { tween.delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return With([&](Timeline& tween) {
        // Any negative count means endless, and 0 still plays one leg: -5 gives kLoopForever, 0
        // gives 1, 3 stays 3.
        tween.legs = count < 0 ? kLoopForever : std::max(count, 1);
        tween.loopType = type;
    });
}

Tween Tween::SetRelative() const {
    return With([](Timeline& tween) { tween.relative = true; });
}

Tween Tween::SetSpeedBased() const {
    return With([](Timeline& tween) { tween.speedBased = true; });
}

Tween Tween::SetUnscaled() const {
    return With([](Timeline& tween) { tween.unscaled = true; });
}

Tween Tween::From() const {
    return With([](Timeline& tween) { tween.PlayFromEnd(); });
}

Tween Tween::From(detail::TweenValue start) const {
    return With([&](Timeline& tween) { tween.PlayFrom(start.parts); });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return With([&](Timeline& tween) { tween.autoKill = autoKill; });
}

Tween Tween::SetId(std::string id) const {
    return With([&](Timeline& tween) { tween.id = std::move(id); });
}

Tween Tween::SetLink(Ref<Object> object) const {
    return With([&](Timeline& tween) { tween.link = object; });
}

Tween Tween::OnStart(Ref<Object> owner, Callback callback) const {
    return With([&](Timeline& tween) { tween.onStart = {owner, std::move(callback)}; });
}

Tween Tween::OnUpdate(Ref<Object> owner, Callback callback) const {
    return With([&](Timeline& tween) { tween.onUpdate = {owner, std::move(callback)}; });
}

Tween Tween::OnComplete(Ref<Object> owner, Callback callback) const {
    return With([&](Timeline& tween) { tween.onComplete = {owner, std::move(callback)}; });
}

Tween Tween::OnKill(Ref<Object> owner, Callback callback) const {
    return With([&](Timeline& tween) { tween.onKill = {owner, std::move(callback)}; });
}

Tween Tween::Pause() const {
    return With([](Timeline& tween) { tween.playing = false; });
}

Tween Tween::Play() const {
    // A tween that has run forward to its end has nowhere to go and stays paused; a backwards one
    // may leave the end.
    return With([](Timeline& tween) { tween.playing = tween.backwards || !tween.IsComplete(); });
}

Tween Tween::PlayForward() const {
    // The direction must be set first, because Play decides by it.
    return With([](Timeline& tween) { tween.backwards = false; }).Play();
}

Tween Tween::PlayBackwards() const {
    return With([](Timeline& tween) { tween.backwards = true; }).Play();
}

Tween Tween::SetTimeScale(float scale) const {
    // A negative scale becomes 0. Direction is held apart, in `backwards`.
    return With([&](Timeline& tween) { tween.timeScale = std::max(scale, 0.0f); });
}

Tween Tween::Rewind() const {
    return With([](Timeline& tween) { tween.Rewind(); });
}

void Tween::Complete(Callbacks callbacks) const {
    With([&](Timeline& tween) { tween.Complete(callbacks); });
}

void Tween::Kill() const {
    With([](Timeline& tween) { tween.Kill(Callbacks::Run); });
}

bool Tween::IsActive() const { return Live() != nullptr; }

// Leaves out the test for life, so a tween that completed and then died can still say so.
bool Tween::IsComplete() const { return timeline_ && timeline_->IsComplete(); }

// ---- Waiting

Tween::Ending::Ending(std::shared_ptr<Timeline> timeline, CancelToken token)
    : Wait(token), timeline_(std::move(timeline)), killToken_(std::move(token)) {}

bool Tween::Ending::IsOver() { return !timeline_ || !timeline_->IsAlive() || timeline_->IsComplete(); }

void Tween::Ending::await_resume() const {
    // Killing comes before the base's await_resume, so it happens even if that call leaves by an
    // exception.
    if (killToken_.IsCancelled()) Tween(timeline_).Kill();
    Wait::await_resume();
}

// ---- Sequence

SequenceTimeline* Sequence::Layout() const { return dynamic_cast<SequenceTimeline*>(Live()); }

Sequence Sequence::Append(const Tween& tween) const { return AppendInterval(0).Join(tween); }

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceTimeline* layout = Layout()) {
        // The old end is noted before the duration grows. With a duration of 2, adding 0.5 gives
        // lastAppendedAt 2 and duration 2.5, so a Join after it starts with the pause, not behind
        // it.
        layout->lastAppendedAt = layout->duration;
        layout->duration += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const {
    // The call becomes a tween of zero length with the sequence's own target. IsActive is tested
    // first because Live() is null otherwise.
    return IsActive() ? Append(Tweens::DelayedCall(Live()->target, 0, std::move(callback))) : *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    return IsActive() ? Insert(Layout()->lastAppendedAt, tween) : *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    // Both must be alive. If only the sequence is dead, the tween is left untouched and plays on
    // by itself.
    if (IsActive() && tween.IsActive()) Layout()->Insert(atSeconds, tween.timeline_);
    return *this;
}

}  // namespace mall
