/*
 * Each wait fixes its end when it is constructed and compares against it on every poll, with no
 * countdown to update.
 */
#include "engine/routines/waits.h"

#include "engine/time.h"

namespace mall {

namespace detail {

std::int64_t TicksOf(Phase phase) {
    return phase == Phase::PhysicsStep ? Time::PhysicsStepCount() : Time::FrameCount();
}

// Built at tick 10, a count of 1 is over at tick 11. A count of 0 is over at the first poll.
WaitTicks::WaitTicks(int count, CancelToken token, Phase phase)
    : Wait(std::move(token), phase), phase_(phase), lastTick_(TicksOf(phase) + count) {}

bool WaitTicks::IsOver() { return TicksOf(phase_) >= lastTick_; }

WaitOnClock::WaitOnClock(double (*clock)(), double seconds, CancelToken token)
    : Wait(std::move(token)), clock_(clock), endTime_(clock() + seconds), firstFrame_(Time::FrameCount() + 1) {}

bool WaitOnClock::IsOver() { return clock_() >= endTime_ && Time::FrameCount() >= firstFrame_; }

}  // namespace detail

WaitSeconds::WaitSeconds(double seconds, CancelToken token) : WaitOnClock(Time::Now, seconds, std::move(token)) {}

WaitRealSeconds::WaitRealSeconds(double seconds, CancelToken token)
    : WaitOnClock(Time::Real, seconds, std::move(token)) {}

}  // namespace mall
