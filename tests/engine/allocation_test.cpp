/*
 * Counts heap allocations while waits and tweens run, and expects none once they are going. Each
 * allocation is counted in a replaced operator new, or in the sanitizer's hook where that is built
 * in. Fifty-one components start every kind of wait and tween in the test, run for a second, and
 * are then watched for three more.
 */
#include <cstdlib>
#include <new>

#include "engine/routines/waits.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace {

// One count per thread, so allocations on other threads do not disturb the test's figure.
thread_local long allocationCount = 0;

}  // namespace

// AddressSanitizer has its own operator new, whose checks a replacement would lose.
#if __has_feature(address_sanitizer)
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) { ++allocationCount; }
#else
void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace mall {
namespace {

struct Fidget : Component {
    int rounds = 0;
    int tweenSteps = 0;

    void Start() override {
        StartRoutine(WaitInEveryWay());
        PollForever(DestroyToken());
        InvokeRepeating("tick", 0, 0.1f, [] {});
        Tweens::Move(node(), kUp, 0.2f).SetLoops(kLoopForever, LoopType::Yoyo).OnUpdate(this, [this] { ++tweenSteps; });
        // Lasts 100 seconds, so it is still running when the test ends.
        Tweens::Float(this, 0, 1, 100, [this](float scale) { node().SetLocalScale(scale); });
    }

    Routine WaitInEveryWay() {
        for (;; ++rounds) {
            co_await NextFrame();
            co_await WaitSeconds(0.05);
            co_await WaitRealSeconds(0.05);
            co_await WaitPhysicsSteps(2);
            co_await EndOfFrame();
        }
    }

    // Each wait remembers the round it began in and ends once that has passed, so new waits keep
    // starting during the measured time.
    Job PollForever(CancelToken token) {
        while (true) co_await WaitUntil([this, seen = rounds] { return rounds > seen; }, token, {.every = 5});
    }
};

using AllocationTest = EngineTest;

TEST_F(AllocationTest, RunningWaitsAndTweensAllocateNothing) {
    const long atLaunch = allocationCount;
    for (int i = 0; i < 50; ++i) Spawn<Fidget>();
    const auto fidget = Spawn<Fidget>();
    Run(1);
    ASSERT_GT(allocationCount, atLaunch) << "allocations are not being counted";

    const long whenRunning = allocationCount;
    Run(3);
    EXPECT_EQ(allocationCount - whenRunning, 0);
    // A round waits at least 0.1 seconds, so the first second gives ten at most; passing 15 shows
    // the waits went on while being counted.
    EXPECT_GT(fidget->rounds, 15);
    EXPECT_GT(fidget->tweenSteps, 200);
}

}  // namespace
}  // namespace mall
