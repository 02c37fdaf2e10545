/*
 * Runs coroutines on two actors and reads what happened, and in which order, from a list of words
 * they share. Actor's methods add a word after their wait, and some add another while unwinding,
 * so the trace tells a coroutine that finished from one that was ended while waiting. Tests start
 * a few, then deactivate, destroy, cancel or fail something, step the engine and compare the
 * trace.
 */
#include <stdexcept>

#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

struct Actor : Component {
    explicit Actor(Trace* sharedTrace) : trace(sharedTrace) {}

    // Writes "~word" however it ends: after the word when it finishes, alone when it is ended at
    // the wait. The captured word is a parameter kept in the coroutine's frame, so it is still
    // there during unwinding.
    Routine Say(std::string word, int frames) {
        const Finally unwinding([&] { trace->push_back("~" + word); });
        co_await WaitFrames(frames);
        trace->push_back(word);
    }
    Job SayInJob(std::string word, int frames, CancelToken token = {}) {
        co_await WaitFrames(frames, token);
        trace->push_back(word);
    }
    // Awaits a routine that has not been started yet and runs it nested, whereas After joins one
    // already running through its handle.
    Routine Then(Routine first, std::string word) {
        co_await first;
        trace->push_back(word);
    }
    Job After(RoutineHandle first, std::string word) {
        co_await first;
        trace->push_back(word);
    }
    // With 0 frames it throws before any wait, with more it throws when resumed, so both paths of
    // an exception can be tried.
    Job Fail(int frames) {
        if (frames > 0) co_await WaitFrames(frames);
        throw std::runtime_error("boom");
    }
    Job Catch(int frames) {
        try {
            co_await Fail(frames);
        } catch (const std::exception& error) {
            trace->push_back(error.what());
        }
    }
    // "ran on" shows that the code after the action still ran; "resumed" appears only if the
    // coroutine outlived its next wait.
    Routine Do(std::function<void()> action) {
        co_await NextFrame();
        action();
        trace->push_back("ran on");
        co_await NextFrame();
        trace->push_back("resumed");
    }
    Job Watch(std::function<bool()> condition) {
        const Finally unwinding([&] { trace->push_back("unwound"); });
        co_await WaitUntil(condition);
        trace->push_back("resumed");
    }

    Trace* trace;
};

struct Routines : EngineTest {
    Trace trace;
    Ref<Actor> actor = Spawn<Actor>(&trace);
    Ref<Actor> other = Spawn<Actor>(&trace);
};

TEST_F(Routines, NestedAndAwaitedOnesHandOverWithinTheFrame) {
    actor->After(actor->StartRoutine(actor->Then(other->Say("inner", 2), "outer")), "joined");
    Step();
    EXPECT_THAT(trace, IsEmpty());
    Step();
    // Only inner waits for frames. Everything that awaits it, directly or through another, goes on
    // in the same second frame.
    EXPECT_THAT(trace, ElementsAre("inner", "~inner", "outer", "joined"));
}

TEST_F(Routines, DeactivationStopsRoutinesButNotJobs) {
    other->After(actor->StartRoutine(actor->Say("routine", 1)), "cancelled with it");
    actor->SayInJob("job", 1);
    actor->node().SetActive(false);
    // Refused before its body began, so there is no "~refused" in the trace either.
    EXPECT_FALSE(actor->StartRoutine(actor->Say("refused", 1)).IsRunning());
    Step(3);
    EXPECT_THAT(trace, ElementsAre("~routine", "job"));
}

TEST_F(Routines, AMemberCoroutineDiesWithItsObjectWhoeverHostsIt) {
    other->StartRoutine(other->Then(actor->Say("nested", 1), "outer"));
    actor->SayInJob("job", 1);
    Destroy(actor->node());
    // Unwound within Destroy, before any step, although other hosts the routine. "outer" never
    // follows, as what it awaited did not finish.
    EXPECT_THAT(trace, ElementsAre("~nested"));
    Step(3);
    EXPECT_THAT(trace, ElementsAre("~nested"));
}

TEST_F(Routines, OneThatEndsItselfRunsOnToItsNextWait) {
    const std::function<void(Ref<Actor>)> endings[] = {
        [](Ref<Actor> self) { self->StopAllRoutines(); },
        [](Ref<Actor> self) { self->node().SetActive(false); },
        [](Ref<Actor> self) { Destroy(self); },
        [](Ref<Actor> self) { Destroy(self->node()); },
    };
    for (const auto& ending : endings) {
        trace.clear();
        const Ref<Actor> self = Spawn<Actor>(&trace);
        const RoutineHandle handle = self->StartRoutine(self->Then(self->Do([=] { ending(self); }), "outer"));
        Step(3);
        EXPECT_THAT(trace, ElementsAre("ran on"));
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, AConditionThatDestroysItsOwnObjectEndsTheCoroutineThere) {
    for (const bool answer : {true, false}) {
        trace.clear();
        const Ref<Actor> self = Spawn<Actor>(&trace);
        // The first test is made inside the call to Watch and has to answer false, so that the
        // object is destroyed by a later test, during Step. Even an answer of true must not resume
        // the coroutine then.
        self->Watch([=, isFirstTest = true]() mutable {
            if (std::exchange(isFirstTest, false)) return false;
            Destroy(self);
            return answer;
        });
        Step();
        EXPECT_THAT(trace, ElementsAre("unwound")) << answer;
    }
}

TEST_F(Routines, ACancelledTokenEndsTheJobAndItsAwaiterSilently) {
    CancelSource source;
    // The linked source is a temporary that is gone after this statement, yet its token still has
    // to follow the cancelling of source.
    other->After(actor->SayInJob("job", 2, CancelSource::Linked(source.Token()).Token()), "awaiter");
    source.Cancel();
    Step(3);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(Routines, AFailureReachesTheAwaiterOrElseIsReportedAndEndsNothingElse) {
    // The two failures under Catch are handled by their awaiter. Nobody awaits the third, so it
    // alone is logged and counted.
    actor->Catch(0);
    actor->Catch(1);
    actor->Fail(1);
    actor->SayInJob("unharmed", 2);
    Step(2);
    EXPECT_THAT(trace, ElementsAre("boom", "boom", "unharmed"));
    EXPECT_EQ(CountLogged("runtime_error: boom"), 1);
    ExpectUncaughtErrors(1);
}

TEST_F(Routines, UsingADestroyedTargetAbandonsTheCoroutineWhileAnEmptyRefIsAnError) {
    actor->StartRoutine(actor->Do([target = other] { target->Position(); }));
    actor->StartRoutine(actor->Do([] { Ref<Actor>()->Position(); }));
    Destroy(other->node());
    Step(2);
    // Neither got as far as "ran on". The destroyed target is counted as abandoned, the empty Ref
    // as an uncaught error.
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(Errors::AbandonedCount(), 1);
    ExpectUncaughtErrors(1);
}

// Takes a maker and not a wait, so that the wait is created inside the coroutine that awaits it.
template <class MakeWait>
Job Await(MakeWait makeWait) {
    co_await makeWait();
}

TEST_F(Routines, AtTimeScaleZeroOnlyFramesAndRealTimeGoOn) {
    // All four waits last 30 frames of a sixtieth: 0.5 s, or 25 steps of 0.02 s. The frames passed
    // at scale zero count nothing towards the last two, which need 30 more.
    Time::SetScale(0);
    const Job frames = Await([] { return WaitFrames(30); });
    const Job real = Await([] { return WaitRealSeconds(0.5); });
    const Job scaled = Await([] { return WaitSeconds(0.5); });
    const Job steps = Await([] { return WaitPhysicsSteps(25); });
    Step(29);
    EXPECT_TRUE(frames.IsRunning() && real.IsRunning());
    Step();
    EXPECT_FALSE(frames.IsRunning() || real.IsRunning());

    Time::SetScale(1);
    Step(29);
    EXPECT_TRUE(scaled.IsRunning() && steps.IsRunning());
    Step();
    EXPECT_FALSE(scaled.IsRunning() || steps.IsRunning());
}

TEST_F(Routines, AConditionIsTestedAtOnceAndThenAtItsOwnPace) {
    int tests = 0;
    // Tested at the call, then after 5 and after 10 frames; the third test is the one that answers
    // true.
    const Job job = Await([&] { return WaitUntil([&] { return ++tests == 3; }, {}, {.every = 5}); });
    EXPECT_EQ(tests, 1);
    Step(9);
    EXPECT_EQ(tests, 2);
    Step();
    EXPECT_FALSE(job.IsRunning());
}

TEST_F(Routines, DelayedCallsOutliveDeactivationButNotTheirNameOrOwner) {
    int ticks = 0;
    actor->InvokeRepeating("Tick", 0.1f, 0.2f, [&] { ++ticks; });
    actor->Invoke("Cancelled", 0.1f, [&] { trace.push_back("cancelled"); });
    other->Invoke("Orphan", 0.1f, [&] { trace.push_back("orphan"); });
    actor->node().SetActive(false);
    actor->CancelInvoke("Cancelled");
    Destroy(other);
    Run(1);
    // Calls fall at 0.1, 0.3, 0.5, 0.7 and 0.9 s.
    EXPECT_EQ(ticks, 5);
    EXPECT_THAT(trace, IsEmpty());

    actor->CancelInvoke();
    EXPECT_FALSE(actor->IsInvoking("Tick"));
}

TEST_F(Routines, UnloadingTheSceneUnwindsWhatWaitsInIt) {
    actor->StartRoutine(actor->Say("routine", 5));
    actor->SayInJob("job", 5);
    Scene::Load(engine->AddScene("Empty", [](Node&) {}));
    // Twice the frames that were waited for, so a survivor would have added its word.
    Step(10);
    EXPECT_THAT(trace, ElementsAre("~routine"));
}

}  // namespace
}  // namespace mall
