// The game's customary waits. Conditions between objects are polled every few frames rather than in each one.
//
//     co_await StaticRoutines::wait_05;
//     co_await StaticRoutines::AsyncWaitUntil([=, this] { return StandsAtHead(customer); }, token);
//
// A wait lives in the frame of its coroutine, so none of these allocates and there is nothing to pool.
#pragma once

#include <utility>

#include "engine/routines/waits.h"

namespace mall {

struct BetterWaitForSeconds {
    static WaitSeconds Wait(double seconds) { return WaitSeconds(seconds); }
    static WaitRealSeconds WaitRealtime(double seconds) { return WaitRealSeconds(seconds); }
};

// A length that any number of coroutines may wait for at once, each from its own beginning.
template <class Kind, class Length = double>
struct SharedWait {
    Length length;

    Kind operator co_await() const { return Kind(length); }
};

struct StaticRoutines {
    static constexpr int kPollingFrames = 5;

    // A leading 0 stands for "0.": wait_025 is a quarter of a second of game time.
    static constexpr SharedWait<WaitSeconds> wait_001{0.01}, wait_002{0.02}, wait_01{0.1}, wait_02{0.2}, wait_025{0.25},
        wait_03{0.3}, wait_04{0.4}, wait_05{0.5}, wait_06{0.6}, wait_07{0.7}, wait_08{0.8}, wait_1{1}, wait_2{2},
        wait_3{3}, wait_4{4}, wait_5{5};
    static constexpr SharedWait<WaitRealSeconds> wait_1_real{1};
    static constexpr SharedWait<WaitPhysicsSteps, int> wait_fixed{1};

    // Tests at once, then every fifth frame, or physics step for a condition that follows the physics.
    static auto AsyncWaitUntil(auto condition, CancelToken token = {}, Phase phase = Phase::Update,
                               int frames = kPollingFrames) {
        return WaitUntil(std::move(condition), std::move(token), {.every = frames, .phase = phase});
    }
    static auto WaitUntilOptimized(auto condition) { return AsyncWaitUntil(std::move(condition)); }
    static auto WaitWhileOptimized(auto condition) {
        return WaitWhile(std::move(condition), {}, {.every = kPollingFrames});
    }

    // Already cancelled if the owner is gone.
    static CancelToken DestroyToken(Ref<Object> owner) { return CancelToken::WhenDestroyed(owner); }
};

struct CoroutineUtils {
    // Tests at once, then every second frame.
    static auto WaitUntilBool(auto condition) { return WaitUntil(std::move(condition), {}, {.every = 2}); }
};

}  // namespace mall
