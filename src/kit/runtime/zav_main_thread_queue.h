// Hands actions from any thread to the main thread, in the order they were given.
// The routine host drains the shared queue every frame.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mall::kit {

class ZavMainThreadQueue {
public:
    using Action = std::function<void()>;

    static std::unique_ptr<ZavMainThreadQueue> ForCurrentThread();

    // Null until the kit's start-up has called EnsureShared.
    static ZavMainThreadQueue* Shared();
    // Creates the shared queue for the calling thread unless there is one, and the routine host that drains it.
    static ZavMainThreadQueue& EnsureShared();
    // For senders that may be on any thread: through the shared queue, or at once while there is none.
    static void RunOnShared(Action action);

    // Runs the action here and now. An exception is logged and goes no further.
    static void Invoke(const Action& action);

    bool IsMainThread() const { return std::this_thread::get_id() == mainThreadId_; }
    int Pending() const;

    // On the main thread the action has run when this returns, after any that were waiting.
    void Run(Action action);

    // Runs actions until none is left and says how many. Off the main thread it runs none.
    int Drain();

private:
    Action TakeNext();

    std::thread::id mainThreadId_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::deque<Action> queue_;
};

}  // namespace mall::kit
