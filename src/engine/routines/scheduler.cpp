/*
 * Drives coroutines as fibers kept in one agenda, next to a list of delayed calls. An adopted
 * fiber is resumed and runs until it parks a wait or is over, and Settle decides which. Run then
 * polls the waiting fibers of one phase and resumes those whose wait is over. Game code may stop
 * fibers or cancel calls in the middle of this, so both are only marked as ended, and EndFrame
 * takes them off the lists.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>
#include <deque>

#include "engine/per_run.h"
#include "engine/time.h"

namespace mall {

namespace {

using detail::Fiber;
using State = Fiber::State;

// Both lists grow while they are walked, and shrink only in EndFrame.
struct Agenda {
    ~Agenda() {
        for (const auto& fiber : fibers) Scheduler::Stop(*fiber);
    }

    std::vector<std::shared_ptr<Fiber>> fibers;
    // A deque, because appending leaves references to its elements valid: a call that schedules
    // another one must not have its own function moved while it runs.
    std::deque<DelayedCall> delayedCalls;
};

PerRun<Agenda> agenda;

bool IsGone(Ref<Object> object) {
    const Object* target = object.Get();
    // An Id without an object means that the object has died. An Id of 0 means there never was
    // one, as with the host of a Job, and does not count as gone.
    return target ? target->IsBeingDestroyed() : object.Id() != 0;
}

// Those started meanwhile are left for the next time.
template <class Visit>
void ForEachFiber(Visit visit) {
    const auto& fibers = agenda->fibers;
    for (std::size_t index = 0, count = fibers.size(); index < count; ++index) visit(*fibers[index]);
}

void ReportIfUnclaimed(Fiber& fiber) {
    if (!fiber.failure || fiber.failureWasClaimed) return;
    Errors::ReportFromCoroutine(std::exchange(fiber.failure, nullptr));
    // Whoever awaits the fiber after this gets Cancelled instead of mistaking the failed run for a
    // success.
    fiber.state = State::Stopped;
}

}  // namespace

bool Fiber::MustEnd(const Promise* from) const {
    for (const Promise* promise = from; promise; promise = promise->parent) {
        if (IsGone(promise->self)) return true;
    }
    return stopRequested || IsGone(host);
}

RoutineHandle Scheduler::Host(Object& host, Routine routine) {
    if (routine.await_ready()) {
        const auto finished = std::make_shared<Fiber>();
        finished->state = State::Finished;
        return RoutineHandle(finished);
    }
    // The Routine gives up its frame here, or its destructor would destroy it a second time. The
    // host must be set before Resume, since the first stretch may already stop the host's routines
    // or finish.
    const auto fiber = Adopt(*std::exchange(routine.promise_, nullptr));
    fiber->host = host;
    Resume(*fiber);
    return RoutineHandle(fiber);
}

std::shared_ptr<Fiber> Scheduler::Adopt(detail::Promise& root) {
    auto fiber = std::make_shared<Fiber>();
    fiber->root = fiber->innermost = &root;
    root.fiber = fiber.get();
    return agenda->fibers.emplace_back(std::move(fiber));
}

void Scheduler::Resume(Fiber& fiber) {
    fiber.state = State::Executing;
    // Settle relies on this: a wait that is still null after the resume means that nothing was
    // parked.
    fiber.wait = nullptr;
    fiber.innermost->handle.resume();
    Settle(fiber);
}

// Decides what becomes of a fiber that has just stopped executing.
void Scheduler::Settle(Fiber& fiber) {
    if (fiber.root->handle.done()) {
        Finish(fiber);
    } else if (!fiber.wait || fiber.MustEnd(fiber.innermost)) {
        End(fiber, State::Stopped);
    } else {
        fiber.state = State::Waiting;
    }
}

void Scheduler::Finish(Fiber& fiber) {
    // Copied out first, as End destroys the frame that holds the promise.
    fiber.failure = fiber.root->failure;
    End(fiber, State::Finished);
    const bool isJob = fiber.host.Id() == 0;
    if (!isJob) ReportIfUnclaimed(fiber);

    // Joiners are polled at once, whatever the phase, so they go on in the same frame. Those of a
    // stopped fiber learn of it at their next regular poll.
    for (const auto& entry : std::exchange(fiber.joiners, {})) {
        if (const auto joiner = entry.lock(); joiner && joiner->state == State::Waiting) Poll(*joiner);
    }
}

void Scheduler::End(Fiber& fiber, State state) {
    fiber.state = state;
    fiber.wait = nullptr;
    fiber.innermost = nullptr;
    // State and root are settled before the frame unwinds, so a destructor that stops this fiber
    // again finds nothing to do.
    std::exchange(fiber.root, nullptr)->handle.destroy();
}

void Scheduler::Stop(Fiber& fiber) {
    // A running frame cannot be destroyed, so the request waits until Settle or Poll sees it
    // through MustEnd.
    if (fiber.state == State::Executing) fiber.stopRequested = true;
    if (fiber.state == State::Waiting) End(fiber, State::Stopped);
}

void Scheduler::StopHostedBy(const Object& host) {
    ForEachFiber([&](Fiber& fiber) {
        if (fiber.host == host) Stop(fiber);
    });
}

void Scheduler::StopOrphans() {
    ForEachFiber([](Fiber& fiber) {
        if (fiber.state == State::Waiting && fiber.MustEnd(fiber.innermost)) Stop(fiber);
    });
}

void Scheduler::StopEverything() {
    ForEachFiber(Stop);
    for (DelayedCall& call : agenda->delayedCalls) call.owner = nullptr;
    EndFrame();
}

void Scheduler::Run(Phase phase) {
    ForEachFiber([phase](Fiber& fiber) {
        if (fiber.state == State::Waiting && fiber.phase == phase) Poll(fiber);
    });
}

void Scheduler::Poll(Fiber& fiber) {
    if (fiber.MustEnd(fiber.innermost)) return Stop(fiber);

    fiber.state = State::Executing;  // a condition is the game's code, and may end the very coroutine that waits on it
    const bool isOver = fiber.wait->Poll();
    fiber.state = State::Waiting;

    // A Stop from inside the condition has only set the flag, because the wait lives in the frame
    // that would have been destroyed. The state has to be Waiting again by now, or this Stop would
    // do no more than that either.
    if (fiber.MustEnd(fiber.innermost)) return Stop(fiber);
    if (isOver) Resume(fiber);
}

void Scheduler::EndFrame() {
    ForEachFiber(ReportIfUnclaimed);
    std::erase_if(agenda->fibers, [](const auto& fiber) { return fiber->HasEnded(); });
    std::erase_if(agenda->delayedCalls, [](const DelayedCall& call) { return !call.owner; });
}

void Scheduler::Schedule(DelayedCall call) { agenda->delayedCalls.push_back(std::move(call)); }

void Scheduler::Unschedule(const Object& owner, std::optional<std::string_view> name) {
    for (DelayedCall& call : agenda->delayedCalls) {
        if (call.owner == owner && (!name || call.name == *name)) call.owner = nullptr;
    }
}

bool Scheduler::IsScheduled(const Object& owner, std::string_view name) {
    return std::ranges::any_of(agenda->delayedCalls,
                               [&](const DelayedCall& call) { return call.owner == owner && call.name == name; });
}

void Scheduler::RunDelayedCalls() {
    auto& calls = agenda->delayedCalls;
    for (std::size_t index = 0, count = calls.size(); index < count; ++index) {
        DelayedCall& call = calls[index];
        if (!call.owner || call.dueTime > Time::Now()) continue;
        if (call.interval) {
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0
            // with interval 0.5 and run at 2.1, it is next due at 2.5. A single call is released
            // before it runs, so it may schedule itself again under the same name.
            call.dueTime += *call.interval;
        } else {
            call.owner = nullptr;
        }
        Guarded(call.call);
    }
}

}  // namespace mall
