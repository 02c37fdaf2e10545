/*
 * Countdowns are grouped by interval, and one coroutine drives a running group. The group's `run`
 * is filled when that coroutine starts and emptied by a stop, so it both marks the group as
 * running and carries the cancellation. Groups are held by shared pointers, which lets a tick
 * finish on a group that its own callbacks stop or dispose of.
 */
#include "core/timer.h"

#include "core/on_application_handler.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"

namespace mall {

namespace {

constexpr std::string_view kNoSuchTimer = "This timer doesn't exist! Try adding it first!";

}  // namespace

void Timer::OnCreate() {
    Instance = this;
    OnApplicationHandler::Instance()->AddEvents(this, &Timer::ApplicationQuit, &Timer::ApplicationQuit);
}

void Timer::ApplicationQuit() { Prefs::SetString("LastClosedTime", WallClock::Now().ToText()); }

void Timer::AddTimer(float interval, double time, Ref<Node> attachedObject, std::function<void(double)> onTimerTick,
                     std::function<void()> onTimerCompleted, bool startTimer) {
    if (interval <= 0 || time <= 0) return;
    std::shared_ptr<TimerType>& group = timerTypes_[interval];
    if (!group) group = std::make_shared<TimerType>();
    TimerObject countdown{time, time, std::move(onTimerTick), std::move(onTimerCompleted)};
    group->timerObjects.TryAdd(attachedObject, std::make_shared<TimerObject>(std::move(countdown)));
    if (startTimer) StartTimer(interval);
}

void Timer::RemoveTimer(float interval, Ref<Node> attachedObject) {
    // Tested first because operator[] would insert a null group for an unknown interval, and the
    // other methods dereference groups unchecked.
    if (timerTypes_.contains(interval)) timerTypes_[interval]->Remove(attachedObject);
}

void Timer::StartTimer(float interval) {
    const auto group = FindOrLog(interval, kNoSuchTimer);
    if (group && !group->run && !group->timerObjects.empty()) StartRoutine(TimerCoroutine(group, interval));
}

void Timer::StopTimer(float interval) {
    if (const auto group = FindOrLog(interval, kNoSuchTimer)) group->Stop();
}

void Timer::StopAllTimers() {
    for (const auto& [interval, group] : timerTypes_) group->Stop();
}

void Timer::Dispose(float interval) {
    // The coroutine shares ownership of the group, so erasing the entry alone would leave it
    // ticking.
    if (const auto group = FindOrLog(interval, "This timer already disposed or doesn't exist!")) group->Stop();
    timerTypes_.erase(interval);
}

void Timer::DisposeAll() {
    StopAllTimers();
    timerTypes_.clear();
}

std::shared_ptr<Timer::TimerType> Timer::FindOrLog(float interval, std::string_view complaint) const {
    if (timerTypes_.contains(interval)) return timerTypes_.at(interval);
    Log::Info(complaint);
    return nullptr;
}

Routine Timer::TimerCoroutine(std::shared_ptr<TimerType> group, float interval) {
    // The token is taken before the first tick, as a callback may empty `run` before the wait is
    // reached.
    const CancelToken stopped = group->run.emplace().Token();
    for (;;) {
        group->Tick();
        co_await WaitSeconds(interval, stopped);
    }
}

void Timer::TimerType::Tick() {
    // Callbacks may add or remove countdowns, so the loop walks a copy. The copied pointers lead
    // to the same countdowns, so the decrements last.
    const auto snapshot = timerObjects;
    for (const auto& [owner, countdown] : snapshot) {
        // Fractions round up: a time of 2.5 leaves 1.5, then 0.5, and completes on the third tick
        // at -0.5.
        countdown->timeLeft -= 1;
        if (owner && countdown->timeLeft > 0) {
            if (countdown->onTimerTick) countdown->onTimerTick(countdown->timeLeft);
            continue;
        }
        // A countdown whose owner is gone gets neither callback and is just removed.
        if (owner && countdown->onTimerCompleted) countdown->onTimerCompleted();
        Remove(owner);
    }
}

void Timer::TimerType::Remove(Ref<Node> attachedObject) {
    timerObjects.erase(attachedObject);
    if (timerObjects.empty()) Stop();
}

void Timer::TimerType::Stop() {
    if (run) run->Cancel();
    run.reset();
}

}  // namespace mall
