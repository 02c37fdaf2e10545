/*
 * Passes control between a coroutine, the ones nested in it and the scheduler. Nesting moves the
 * fiber's innermost pointer down to the child and finishing moves it back up, so the scheduler
 * resumes the right frame. A wait parks itself on the fiber, is polled from there, and hands any
 * failure over in await_resume.
 */
#include "engine/routines/routine.h"

#include "engine/routines/scheduler.h"

namespace mall {

using detail::Fiber;
using detail::Promise;

// Handing control to no coroutine returns it to the scheduler, which ends a fiber that left no wait behind.
std::coroutine_handle<> Promise::Finish() noexcept {
    if (!parent || fiber->MustEnd(parent)) return std::noop_coroutine();
    fiber->innermost = parent;
    return parent->handle;
}

void Wait::await_resume() const {
    if (failure_) std::rethrow_exception(failure_);
}

void Wait::Park(Promise& promise) {
    promise.fiber->wait = this;
    promise.fiber->phase = phase_;
}

bool Wait::Poll() {
    // The token is asked first, so cancellation wins over a condition that comes true on the same
    // poll. Both failures return true because the coroutine must be resumed for await_resume to
    // throw.
    if (token_.IsCancelled()) {
        failure_ = std::make_exception_ptr(Cancelled{});
        return true;
    }
    try {
        return IsOver();
    } catch (...) {
        failure_ = std::current_exception();
        return true;
    }
}

std::coroutine_handle<> Routine::NestIn(Promise& parent) {
    if (parent.fiber->MustEnd(&parent)) return std::noop_coroutine();
    promise_->parent = &parent;
    promise_->fiber = parent.fiber;
    parent.fiber->innermost = promise_;
    return promise_->handle;
}

void Routine::await_resume() const {
    if (promise_ && promise_->failure) std::rethrow_exception(promise_->failure);
}

bool RoutineHandle::IsRunning() const { return fiber_ && !fiber_->HasEnded() && !fiber_->stopRequested; }

void RoutineHandle::Stop() const {
    if (fiber_) Scheduler::Stop(*fiber_);
}

bool RoutineHandle::Join::IsOver() { return !target_ || target_->HasEnded(); }

void RoutineHandle::Join::Enlist(Promise& waiter) const { target_->joiners.push_back(waiter.fiber->weak_from_this()); }

void RoutineHandle::Join::await_resume() const {
    if (!target_ || target_->state == Fiber::State::Stopped) throw Cancelled{};
    if (!target_->failure) return;
    // Claiming keeps EndFrame from reporting the failure too. The failure itself stays, so several
    // awaiters can each receive it.
    target_->failureWasClaimed = true;
    std::rethrow_exception(target_->failure);
}

Job Job::promise_type::get_return_object() {
    handle = std::coroutine_handle<promise_type>::from_promise(*this);
    return Job(Scheduler::Adopt(*this));
}

// Called from the initial await, when the coroutine already counts as suspended and may be
// resumed. It can finish and lose its frame before this returns.
void Job::promise_type::Start() { Scheduler::Resume(*fiber); }

}  // namespace mall
