#include "kit/runtime/zav_main_thread_queue.h"

#include <atomic>

#include "engine/errors.h"
#include "engine/per_run.h"
#include "kit/runtime/zav_coroutine_runner.h"

namespace mall::kit {
namespace {

// Other threads must not touch PerRun state, so they find the queue through this.
std::atomic<ZavMainThreadQueue*> published;

struct SharedQueue {
    SharedQueue() { published = &queue; }
    ~SharedQueue() { published = nullptr; }

    ZavMainThreadQueue queue;
};
PerRun<SharedQueue> shared;

}  // namespace

std::unique_ptr<ZavMainThreadQueue> ZavMainThreadQueue::ForCurrentThread() {
    return std::make_unique<ZavMainThreadQueue>();
}

ZavMainThreadQueue* ZavMainThreadQueue::Shared() { return published; }

ZavMainThreadQueue& ZavMainThreadQueue::EnsureShared() {
    ZavCoroutineRunner::Instance();
    return shared->queue;
}

void ZavMainThreadQueue::RunOnShared(Action action) {
    if (ZavMainThreadQueue* queue = Shared()) {
        queue->Run(std::move(action));
    } else {
        Invoke(action);
    }
}

void ZavMainThreadQueue::Invoke(const Action& action) {
    if (action) Guarded(action);
}

int ZavMainThreadQueue::Pending() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(queue_.size());
}

void ZavMainThreadQueue::Run(Action action) {
    if (!action) return;
    if (IsMainThread() && Pending() == 0) return Invoke(action);
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(std::move(action));
    }
    Drain();
}

int ZavMainThreadQueue::Drain() {
    if (!IsMainThread()) return 0;
    int count = 0;
    for (; const Action action = TakeNext(); ++count) Invoke(action);
    return count;
}

ZavMainThreadQueue::Action ZavMainThreadQueue::TakeNext() {
    const std::scoped_lock lock(mutex_);
    if (queue_.empty()) return {};
    Action action = std::move(queue_.front());
    queue_.pop_front();
    return action;
}

}  // namespace mall::kit
