/*
 * Throws std::bad_alloc from one chosen place in a component and checks that the run ends with
 * nothing saved beyond the last flush. PlayAWhile leaves one preference flushed and one pending,
 * the test sets off the failure, and ExpectTheSaveAsLastFlushed relaunches and reads what
 * survived. Memory is not really used up; the thrown exception stands for that.
 */
#include <new>

#include "engine/errors.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

// The places where a run can meet the end of its memory, each of which catches what it meets on its own.
enum class Where { Update, Routine, RoutineEnd, Tween, DelayedCall, QuitNotice };

struct Starved : Component {
    Where where = Where::Update;
    bool starving = false;
    int updates = 0;

    void Start() override {
        if (where == Where::Routine) StartRoutine(FailWhenStarving());
        if (where == Where::RoutineEnd) StartRoutine(FailOnTheWayOut());
        // The tween lasts far longer than the few frames played, so it is still running when
        // starving is set.
        if (where == Where::Tween) Tweens::Float(this, 0, 1, 100, [this](float) { FailIfStarving(); });
        if (where == Where::DelayedCall) InvokeRepeating("starve", 0, 0.01f, [this] { FailIfStarving(); });
    }

    void Update() override {
        ++updates;
        if (where == Where::Update) FailIfStarving();
    }

    // In the other cases the notice leaves a mark, "quit", by which a later check can tell that it
    // was both sent and saved.
    void OnApplicationQuit() override {
        if (where == Where::QuitNotice) throw std::bad_alloc();
        Prefs::SetInt("quit", 1);
    }

    void FailIfStarving() const {
        if (starving) throw std::bad_alloc();
    }

    Routine FailWhenStarving() {
        for (;;) {
            co_await NextFrame();
            FailIfStarving();
        }
    }

    Routine FailOnTheWayOut() {
        // Throws as the coroutine leaves its body, after the loop has ended normally, and not from
        // a wait.
        const Finally last([this] { FailIfStarving(); });
        while (!starving) co_await NextFrame();
    }
};

class OutOfMemory : public EngineTest {
protected:
    // A game that has saved some, and has more waiting to be saved.
    Ref<Starved> PlayAWhile(Where where) {
        const Ref<Starved> starved = Spawn<Starved>();
        // Start reads this to decide what to set going, so it has to be set before the first step.
        starved->where = where;
        Step(5);
        Prefs::SetInt("saved", 1);
        EXPECT_TRUE(Prefs::Flush());
        Prefs::SetInt("pending", 1);
        return starved;
    }

    void ExpectTheSaveAsLastFlushed() {
        // Relaunching first makes the checks below read what was stored, not values still held in
        // memory.
        EXPECT_NO_THROW(Relaunch());
        EXPECT_FALSE(Errors::RanOutOfMemory());
        EXPECT_EQ(Prefs::GetInt("saved"), 1);
        EXPECT_FALSE(Prefs::HasKey("pending"));
        EXPECT_FALSE(Prefs::HasKey("quit"));
    }
};

class OutOfMemoryInAFrame : public OutOfMemory, public testing::WithParamInterface<Where> {};

TEST_P(OutOfMemoryInAFrame, EndsTheRunWithNothingMoreSavedWhereverItWasCaught) {
    const Ref<Starved> starved = PlayAWhile(GetParam());
    starved->starving = true;
    EXPECT_THROW(Step(), std::bad_alloc);
    EXPECT_TRUE(Errors::RanOutOfMemory());

    // Nothing of the run goes on, however it is driven.
    const int updates = starved->updates;
    EXPECT_THROW(Step(), std::bad_alloc);
    EXPECT_THROW(engine->SetPaused(true), std::bad_alloc);
    EXPECT_EQ(starved->updates, updates);
    // Running out of memory is told by its own flag and does not count as an uncaught error.
    EXPECT_EQ(Errors::UncaughtCount(), 0);
    ExpectTheSaveAsLastFlushed();
}

// QuitNotice is left out because no Step reaches it; it has a test of its own below.
INSTANTIATE_TEST_SUITE_P(Everywhere, OutOfMemoryInAFrame,
                         testing::Values(Where::Update, Where::Routine, Where::RoutineEnd, Where::Tween,
                                         Where::DelayedCall));

TEST_F(OutOfMemory, AtTheQuitNoticeTakesTheGameDownWithNothingMoreSaved) {
    PlayAWhile(Where::QuitNotice);
    // Unlike Step, Quit keeps the exception to itself, so only the flag tells of it.
    EXPECT_NO_THROW(engine->Quit());
    EXPECT_TRUE(Errors::RanOutOfMemory());
    ExpectTheSaveAsLastFlushed();
}

}  // namespace
}  // namespace mall
