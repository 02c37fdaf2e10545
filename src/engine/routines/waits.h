// What a coroutine can wait for. Each takes an optional token, and throws Cancelled if that is cancelled meanwhile.
//
//     co_await WaitSeconds(0.5f);
//     co_await WaitUntil([=, this] { return StandsAtHead(customer); }, token, {.every = 5});
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"

namespace mall {

namespace detail {

// How often the phase has come round: physics steps, or frames.
std::int64_t TicksOf(Phase phase);

class WaitTicks : public Wait {
protected:
    WaitTicks(int count, CancelToken token, Phase phase);

private:
    bool IsOver() override;

    Phase phase_;
    std::int64_t lastTick_;
};

class WaitOnClock : public Wait {
protected:
    WaitOnClock(double (*clock)(), double seconds, CancelToken token);

private:
    bool IsOver() override;

    double (*clock_)();
    double endTime_;
    std::int64_t firstFrame_;
};

}  // namespace detail

// Frames go on at time scale 0.
struct WaitFrames : detail::WaitTicks {
    explicit WaitFrames(int count, CancelToken token = {}) : WaitTicks(count, std::move(token), Phase::Update) {}
};

struct NextFrame : WaitFrames {
    explicit NextFrame(CancelToken token = {}) : WaitFrames(1, std::move(token)) {}
};

struct WaitPhysicsSteps : detail::WaitTicks {
    explicit WaitPhysicsSteps(int count = 1, CancelToken token = {})
        : WaitTicks(count, std::move(token), Phase::PhysicsStep) {}
};

// Until this frame's late updates have run.
struct EndOfFrame : detail::WaitTicks {
    explicit EndOfFrame(CancelToken token = {}) : WaitTicks(0, std::move(token), Phase::EndOfFrame) {}
};

// Game time. However short, it lasts until the next frame.
struct WaitSeconds : detail::WaitOnClock {
    explicit WaitSeconds(double seconds, CancelToken token = {});
};

struct WaitRealSeconds : detail::WaitOnClock {
    explicit WaitRealSeconds(double seconds, CancelToken token = {});
};

struct Polling {
    int every = 1;
    Phase phase = Phase::Update;
};

// Tests the condition at once, then at every so many frames or physics steps.
template <class Condition>
class WaitUntil : public Wait {
public:
    explicit WaitUntil(Condition condition, CancelToken token = {}, Polling polling = {})
        : Wait(std::move(token), polling.phase), condition_(std::move(condition)), polling_(polling) {}

private:
    bool IsOverAtOnce() override { return Test(); }
    bool IsOver() override { return detail::TicksOf(polling_.phase) >= nextTest_ && Test(); }

    bool Test() {
        nextTest_ = detail::TicksOf(polling_.phase) + polling_.every;
        return static_cast<bool>(condition_());
    }

    Condition condition_;
    Polling polling_;
    std::int64_t nextTest_ = 0;
};

template <class Condition>
auto WaitWhile(Condition condition, CancelToken token = {}, Polling polling = {}) {
    return WaitUntil([condition]() mutable { return !condition(); }, std::move(token), polling);
}

}  // namespace mall
