// The two kinds of coroutine. Both run inside the call that starts them, up to their first wait.
//
//   Routine  does nothing until a component hosts it (StartRoutine) or a coroutine awaits it, which nests it. It stops
//            with its handle, with StopAllRoutines, or when its host's node is deactivated.
//   Job      starts when called and needs no host, so it outlives deactivation. It ends through the cancel tokens
//            given to its waits. It may be awaited, kept or dropped.
//
// A member coroutine is never resumed once its own object is destroyed, whoever hosts it. Stopping unwinds the
// coroutine, so a Finally runs; one that stops itself runs on to its next wait. Whoever awaits a stopped one is
// cancelled. A nested Routine's or an awaited Job's exception reaches the awaiter.
//
// Take parameters by value, and never make a capturing lambda a coroutine: neither a reference nor the captures
// would outlive the first wait.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/errors.h"
#include "engine/ref.h"
#include "engine/routines/cancel_token.h"

namespace mall {

class Scheduler;

namespace detail {

// One started Routine or Job, together with the Routines nested in it.
struct Fiber;

struct Promise {
    Promise() = default;

    // A member coroutine's promise is handed *this ahead of the parameters.
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) {
        if constexpr (std::is_base_of_v<Object, First>) self = const_cast<std::remove_const_t<First>&>(first);
    }

    struct ReturnToParent {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return promise.Finish(); }
        void await_resume() noexcept {}

        Promise& promise;
    };

    ReturnToParent final_suspend() noexcept { return {*this}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    // What runs next, now that this coroutine is over.
    std::coroutine_handle<> Finish() noexcept;

    std::coroutine_handle<> handle;
    Ref<Object> self;
    Fiber* fiber = nullptr;
    Promise* parent = nullptr;
    std::exception_ptr failure;
};

}  // namespace detail

// The point of the frame at which a wait is looked at.
enum class Phase { Update, PhysicsStep, EndOfFrame };

// Base of everything a coroutine can wait for. A wait lives in the coroutine's frame, so waiting allocates nothing.
class [[nodiscard]] Wait {
public:
    bool await_ready() { return IsOverAtOnce(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        Park(coroutine.promise());
    }

    void await_resume() const;

protected:
    explicit Wait(CancelToken token = {}, Phase phase = Phase::Update) : token_(std::move(token)), phase_(phase) {}
    ~Wait() = default;

    // Asked as the wait begins; if true, the coroutine goes straight on and the token is not looked at.
    virtual bool IsOverAtOnce() { return false; }
    // Asked each time the phase comes round. What it throws is thrown in the waiting coroutine.
    virtual bool IsOver() = 0;

private:
    friend class Scheduler;

    void Park(detail::Promise& promise);
    bool Poll();

    CancelToken token_;
    Phase phase_;
    std::exception_ptr failure_;
};

class [[nodiscard("a Routine does nothing until it is started or awaited")]] Routine {
public:
    struct promise_type : detail::Promise {
        using Promise::Promise;

        Routine get_return_object() {
            handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(this);
        }
        std::suspend_always initial_suspend() { return {}; }
    };

    // An empty Routine ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(promise_, other.promise_);
        return *this;
    }
    ~Routine() {
        if (promise_) promise_->handle.destroy();
    }

    bool await_ready() const { return !promise_ || promise_->handle.done(); }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        return NestIn(parent.promise());
    }

    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(detail::Promise* promise) : promise_(promise) {}
    std::coroutine_handle<> NestIn(detail::Promise& parent);

    detail::Promise* promise_ = nullptr;
};

// Names a started coroutine. Dropping the handle does not stop it. An empty handle counts as stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::Fiber> fiber) : fiber_(std::move(fiber)) {}

    bool IsRunning() const;
    void Stop() const;

    class Join : public Wait {
    public:
        explicit Join(std::shared_ptr<detail::Fiber> target) : target_(std::move(target)) {}

        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> coroutine) {
            Wait::await_suspend(coroutine);
            Enlist(coroutine.promise());
        }

        void await_resume() const;

    private:
        bool IsOverAtOnce() override { return IsOver(); }
        bool IsOver() override;
        void Enlist(detail::Promise& waiter) const;

        std::shared_ptr<detail::Fiber> target_;
    };

    Join operator co_await() const { return Join(fiber_); }

private:
    std::shared_ptr<detail::Fiber> fiber_;
};

class Job : public RoutineHandle {
public:
    struct promise_type : detail::Promise {
        using Promise::Promise;

        struct StartAtOnce {
            bool await_ready() { return false; }
            void await_suspend(std::coroutine_handle<promise_type> coroutine) { coroutine.promise().Start(); }
            void await_resume() {}
        };

        Job get_return_object();
        StartAtOnce initial_suspend() { return {}; }
        void Start();
    };

    using RoutineHandle::RoutineHandle;
};

}  // namespace mall
