#include "kit/runtime/zav_scheduler.h"

#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/runtime/zav_main_thread_queue.h"

namespace mall::kit {
namespace {

Routine RunAfter(float seconds, std::function<void()> action) {
    if (seconds > 0) co_await WaitRealSeconds(seconds);
    ZavMainThreadQueue::Invoke(action);
}

}  // namespace

CoroutineScheduler& CoroutineScheduler::Instance() {
    static CoroutineScheduler instance;
    return instance;
}

void CoroutineScheduler::After(float seconds, std::function<void()> action) {
    ZavCoroutineRunner::Run(RunAfter(seconds, std::move(action)));
}

}  // namespace mall::kit
