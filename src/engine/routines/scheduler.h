// Runs the coroutines and the delayed calls. Only the engine uses this header.
//
// The scheduler owns every started coroutine's frame. Waits are polled in the order their coroutines were started,
// which keeps a run repeatable.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine.h"

namespace mall {

struct detail::Fiber : std::enable_shared_from_this<Fiber> {
    enum class State { Waiting, Executing, Finished, Stopped };

    bool HasEnded() const { return state == State::Finished || state == State::Stopped; }
    // True if this coroutine, or one that it is nested in, may not go on.
    bool MustEnd(const Promise* from) const;

    State state = State::Waiting;
    bool stopRequested = false;  // while it was executing
    Phase phase = Phase::Update;
    Wait* wait = nullptr;
    Promise* root = nullptr;
    Promise* innermost = nullptr;
    Ref<Object> host;  // a Job has none

    std::vector<std::weak_ptr<Fiber>> joiners;
    std::exception_ptr failure;  // a Job's, kept for whoever awaits it
    bool failureWasClaimed = false;
};

struct DelayedCall {
    Ref<Object> owner;
    std::string name;
    std::function<void()> call;
    double dueTime = 0;
    std::optional<float> interval;
};

class Scheduler {
public:
    using Fiber = detail::Fiber;

    static RoutineHandle Host(Object& host, Routine routine);
    // Takes over a coroutine that has not run yet.
    static std::shared_ptr<Fiber> Adopt(detail::Promise& root);
    static void Resume(Fiber& fiber);

    static void Stop(Fiber& fiber);
    static void StopHostedBy(const Object& host);
    // Stops the coroutines of objects that are being destroyed, while their memory is still there to unwind through.
    static void StopOrphans();
    static void StopEverything();

    static void Schedule(DelayedCall call);
    // Without a name, all of the owner's.
    static void Unschedule(const Object& owner, std::optional<std::string_view> name);
    static bool IsScheduled(const Object& owner, std::string_view name);

    static void RunDelayedCalls();
    static void Run(Phase phase);
    // Forgets what has ended, and reports the failures that nobody awaited.
    static void EndFrame();

private:
    static void Poll(Fiber& fiber);
    static void Settle(Fiber& fiber);
    static void Finish(Fiber& fiber);
    static void End(Fiber& fiber, Fiber::State state);
};

}  // namespace mall
