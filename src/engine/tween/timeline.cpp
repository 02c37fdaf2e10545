/*
 * Moves tweens through time. Advance uses up the delay and hands the rest to Seek, which starts
 * the tween once, fixes its position, shows it through the virtual Show and finishes it at the
 * end. A ValueTimeline shows a value between two ends; a SequenceTimeline passes the time on to
 * its children's Seek. Callbacks may kill or move the tween that runs them, so its state is asked
 * again after each.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/errors.h"
#include "engine/scene/scene.h"

namespace mall::detail {
namespace {

// Sums of frame times and of durations round differently; an end this near counts as reached.
constexpr double kTimeSlack = 1e-5;

// Id 0 names no object, so a tween without a target or link is not ended by the lack of one.
bool IsGone(Ref<Object> object) { return object.Id() != 0 && (!object || object->IsBeingDestroyed()); }

}  // namespace

void Timeline::Handler::Run() {
    if (!callback || IsGone(owner)) return;

    // Held aside, because the callback may set its own successor.
    Tween::Callback running = std::exchange(callback, nullptr);
    Guarded(running);
    // Put back for the next run, as onUpdate runs on every Seek with callbacks, unless the
    // callback has set a successor.
    if (!callback) callback = std::move(running);
}

Timeline::Timeline(Ref<Object> owner, float legSeconds)
    : target(owner), duration(std::max(legSeconds, 0.0f)), owner_(owner.Id() != 0 ? owner : Scene::Root()) {}

// Asked afresh each time, so a tween ends with its objects without being told; a later Kill then
// finds it dead and runs no onKill.
bool Timeline::IsAlive() const { return !killed_ && !IsGone(owner_) && !IsGone(target) && !IsGone(link); }

double Timeline::Length() const {
    return legs == kLoopForever ? std::numeric_limits<double>::infinity() : double{duration} * legs;
}

void Timeline::Advance(float seconds) {
    seconds *= timeScale;
    if (backwards) {
        // Running backwards ignores the delay, and a tween that never started just stops at 0.
        if (started_) Seek(position_ - seconds, Callbacks::Run);
        if (position_ == 0) playing = false;
        return;
    }

    // The part of this frame that the delay still takes. With a delay of 0.5, 0.4 waited and a
    // frame of 0.25, it is 0.1, and the tween moves by 0.15.
    const float wait = std::clamp(delay - waited_, 0.0f, seconds);
    waited_ += wait;
    if (waited_ + kTimeSlack >= delay) Seek(position_ + (seconds - wait), Callbacks::Run);
}

void Timeline::Seek(double position, Callbacks callbacks) {
    // Must come before Length(), because Begin may turn a speed into a duration.
    Start(callbacks);
    if (!IsAlive()) return;

    const bool atEnd = position + kTimeSlack >= Length();
    // Snaps to the exact length, so that the == tests here and in ShowPosition hold.
    position_ = atEnd ? Length() : std::max(position, 0.0);
    // Leaving the end allows the tween to finish again; staying there does not repeat onComplete.
    complete_ = complete_ && atEnd;
    ShowPosition(callbacks);
    if (callbacks == Callbacks::Run && IsAlive()) onUpdate.Run();

    // The update callback may have killed, rewound or completed the tween.
    if (IsAlive() && position_ == Length() && !complete_) Finish(callbacks);
}

void Timeline::Rewind() {
    position_ = 0;
    waited_ = 0;
    complete_ = false;
    playing = false;
    // Calls Show directly, so no callback runs. The tween stays started, so its start value is not
    // read again.
    if (started_) DieIfThrows([this] { Show(0, 0, Callbacks::Skip); });
}

void Timeline::Complete(Callbacks callbacks) {
    if (legs == kLoopForever || complete_) return;
    waited_ = delay;
    Seek(std::numeric_limits<double>::max(), callbacks);
}

void Timeline::Kill(Callbacks callbacks) {
    const bool wasAlive = IsAlive();
    killed_ = true;
    if (wasAlive && callbacks == Callbacks::Run) onKill.Run();
}

void Timeline::Release() {
    killed_ = true;
    onStart = onUpdate = onComplete = onKill = {};
}

void Timeline::Start(Callbacks callbacks) {
    // Marked before Begin and onStart, so a call back into Seek cannot start it twice. If the
    // first Seek skips callbacks, onStart never runs.
    if (std::exchange(started_, true)) return;
    DieIfThrows([this] { Begin(); });
    if (callbacks == Callbacks::Run && IsAlive()) onStart.Run();
}

void Timeline::ShowPosition(Callbacks callbacks) {
    const bool atEnd = position_ == Length() || duration == 0;
    // At the end the division would name a leg past the last, and a zero duration cannot be
    // divided by. Three legs of 0.5 at position 0.8 give leg 1, time 0.6, or 0.4 on a yo-yo.
    const int leg = atEnd ? std::max(legs - 1, 0) : static_cast<int>(position_ / duration);
    float time = atEnd ? 1 : static_cast<float>(position_ / duration - leg);
    if (loopType == LoopType::Yoyo && leg % 2 == 1) time = 1 - time;

    const float progress = curve.IsEmpty() ? Eased(ease, time, overshoot) : curve.Evaluate(time);
    DieIfThrows([&] { Show(leg, progress, callbacks); });
}

void Timeline::Finish(Callbacks callbacks) {
    complete_ = true;
    playing = false;
    if (callbacks == Callbacks::Run) onComplete.Run();
    // An onComplete that rewinds the tween clears complete_, and so keeps it alive.
    if (autoKill && complete_) Kill(callbacks);
}

// A getter or setter that throws would do so again every frame.
template <class Step>
void Timeline::DieIfThrows(Step step) {
    try {
        step();
    } catch (...) {
        // Set directly rather than through Kill, so onKill does not run.
        killed_ = true;
        Errors::ReportUncaught(std::current_exception());
    }
}

// ---- ValueTimeline

void ValueTimeline::PlayFromEnd() {
    const Vec4 present = property_.read();
    // Clears `relative`, or Begin would add the start to the end once more. From a present 5, a
    // relative 2 runs from 7 to 5.
    const Vec4 start = std::exchange(relative, false) ? present + to_ : to_;
    to_ = present;
    PlayFrom(start);
}

void ValueTimeline::PlayFrom(Vec4 start) {
    from_ = start;
    startIsGiven_ = true;
    // Shown at once, so the start is in place during the delay too.
    property_.show(from_, to_, 0);
}

void ValueTimeline::Release() {
    Timeline::Release();
    property_ = {};
}

void ValueTimeline::Begin() {
    if (!startIsGiven_) from_ = property_.read();
    if (relative && !property_.endIsAmount) to_ += from_;
    // Until here `duration` holds a speed: a way of 10 at 4 a second becomes 2.5 seconds.
    if (speedBased && duration > 0)
        duration = property_.measure(property_.endIsAmount ? Vec4() : from_, to_) / duration;
}

void ValueTimeline::Show(int leg, float progress, Callbacks) {
    // Incremental legs go on past the end: leg 2 at 0.25 asks for 2.25.
    property_.show(from_, to_, loopType == LoopType::Incremental ? progress + static_cast<float>(leg) : progress);
}

// ---- SequenceTimeline

SequenceTimeline::SequenceTimeline(Ref<Object> owner) : Timeline(owner, 0) { ease = Ease::Linear; }

void SequenceTimeline::Insert(float at, std::shared_ptr<Timeline> child) {
    child->nested = true;
    // The sequence may rewind and replay a child, so finishing must not kill it.
    child->autoKill = false;
    if (child->legs == kLoopForever) child->legs = 1;

    // Seek counts from the end of the delay, so the delay moves into the start: at 1 with delay
    // 0.5 and length 2, the child runs from 1.5 to 3.5.
    const float start = at + child->delay;
    duration = std::max(duration, start + static_cast<float>(child->Length()));
    entries_.insert(std::ranges::upper_bound(entries_, start, {}, &Entry::start), {start, std::move(child)});
}

void SequenceTimeline::Release() {
    Timeline::Release();
    for (const Entry& entry : std::exchange(entries_, {})) entry.child->Release();
}

void SequenceTimeline::Show(int leg, float progress, Callbacks callbacks) {
    // A frame seldom lands on the end of a leg, yet whatever lies there must not be skipped.
    for (; leg_ < leg; ++leg_) {
        const bool yoyo = loopType == LoopType::Yoyo;
        ShowTime(yoyo && leg_ % 2 == 1 ? 0 : duration, callbacks);
        // A leg that restarts needs its children back at their beginnings; a yo-yo plays them back
        // from where they are.
        if (!yoyo) TakeBackAfter(-1);
    }
    leg_ = leg;

    const bool rewound = callbacks == Callbacks::Skip && progress == 0;
    // -1 lies before a start of 0, so a rewind takes back even the children that begin there.
    ShowTime(rewound ? -1 : progress * duration, callbacks);
}

void SequenceTimeline::ShowTime(float time, Callbacks callbacks) {
    // Later children are taken back before earlier ones are shown, so the earlier have the last
    // word on a shared value.
    TakeBackAfter(time);
    for (std::size_t i = 0; i < entries_.size() && entries_[i].start <= time + kTimeSlack && IsAlive(); ++i) {
        entries_[i].reached = true;
        Timeline& child = *entries_[i].child;
        const double position = time - entries_[i].start;
        // A finished child is left alone, or each frame would run its onUpdate and write its end
        // value over that of a later tween.
        const bool staysOver = child.IsComplete() && position + kTimeSlack >= child.Length();
        if (child.IsAlive() && !staysOver) child.Seek(position, callbacks);
    }
}

// Last first, so that a value which several tweens moved ends up where the earliest found it.
void SequenceTimeline::TakeBackAfter(float time) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend() && entry->start > time + kTimeSlack; ++entry) {
        // Only children that were shown are rewound, and once each.
        if (std::exchange(entry->reached, false) && entry->child->IsAlive()) entry->child->Rewind();
    }
}

}  // namespace mall::detail
