/*
 * Tests how a task opens, fills, pauses, stops and completes, and what follows from it: sounds,
 * quest progress, morphing models and machines. Open builds one task that is ready for work, with
 * the player out of range, and waits until it has opened. The tests then move the player in and
 * out, or fill the task directly as a helper would, and compare progress with the time passed.
 */
#include "content/panels/kit/look.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/image.h"
#include "offers/daily_quests.h"
#include "support/game/shop_floor_test.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

constexpr Vec3 kSpot{0, 0, 0};
// Long enough for the opening to be over, so that work done after Open is timed from zero.
constexpr float kOpening = 0.55f;

// Has two blend shapes, numbered 0 and 1, so that a test can see in which order they change.
void TwoShapes(MeshBuilder& m) { m.Box({}, Vec3(1), kWhite).Morph(0, {.move = kUp}).Morph(1, {.move = kRight}); }

struct Till final : TaskFixObject {
    bool IsCashRegister() const override { return true; }
};

class TaskTest : public ShopFloorTest {
protected:
    // An open task, with the player out of range.
    void Open(prefabs::TaskPlan plan = {}, const std::function<void()>& wire = [] {}) {
        plan.icon = panels::icons::kWrench;
        plan.startsOpen = true;
        BuildMall([&](Node& stage) {
            task = prefabs::AddTaskSpot(stage, "Task", plan);
            fill = task->taskFill;
            stage.Add<DailyQuests>();
            wire();
        });
        Run(kOpening);
    }

    template <class Fix = TaskFixObject>
    Fix& AddMorphingFix() {
        mesh = AddModel(task->node(), "Mesh", {}, Model(TwoShapes));
        Fix& fix = prefabs::AddFix<Fix>(*task);
        fix.skinMeshRenderers = {mesh};
        return fix;
    }

    static int QuestProgress() { return Prefs::GetInt("QuestProgress3"); }

    Ref<Task> task;
    Ref<TaskFill> fill;
    Ref<MeshRenderer> mesh;
};

TEST_F(TaskTest, ThePlayerCompletesItInASecondOnceItHasOpened) {
    Open();
    int completions = 0;
    task->OnTaskComplete.Add(listener, [&] { ++completions; });

    MovePlayerTo(kSpot);
    Run(0.5);
    EXPECT_NEAR(fill->fillSpriteRenderer->fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(IsPlaying(SoundTypes::Taskbar_Fill));
    Run(0.55);
    EXPECT_TRUE(task->taskCompleted && task->PlayerIn && !task->taskReady);
    EXPECT_TRUE(IsPlaying(SoundTypes::Task_Done));
    // Completing a finished task again must not count a second time.
    task->CompleteTask();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(QuestProgress(), 1);

    task->TaskReady();
    // The player has not moved, but the reopened task has to open first, so nothing is filled in
    // these 0.45 seconds. The next 1.15 cover the rest of the opening and the second of work.
    Run(0.45);
    EXPECT_EQ(task->progress(), 0);
    Run(1.15);
    EXPECT_EQ(completions, 2);
}

TEST_F(TaskTest, TheRadiusIsSquaredAndOnlyThePlayersFloorCounts) {
    // The radius is compared with the squared distance: 2.3 * 2.3 = 5.29 is outside 5, and 2.2 *
    // 2.2 = 4.84 is inside. The third player stands right above the task, but over the floor
    // height of 3.
    Open({}, [&] { fill->detectionRadius = 5; });
    FloorDetector::Instance()->floorHeights = {3};
    const struct {
        Vec3 player;
        bool fills;
    } cases[] = {{{2.3f, 0, 0}, false}, {{2.2f, 0, 0}, true}, {{0, 5, 0}, false}};

    for (const auto& [player, fills] : cases) {
        MovePlayerTo(player);
        Step();
        const float before = task->progress();
        Step(3);
        EXPECT_EQ(task->progress() > before, fills) << player.x;
    }
}

TEST_F(TaskTest, LeavingPausesTheWorkAndLetsTheSoundRunOut) {
    Open();
    MovePlayerTo(kSpot);
    Run(0.2);
    int stops = 0, exits = 0;
    fill->OnProgress.Add(listener, [&](bool working) { stops += !working; });
    fill->OnTaskExit.Add(listener, [&] { ++exits; });

    MovePlayerTo(kAside);
    Step(4);
    EXPECT_TRUE(IsPlaying(SoundTypes::Taskbar_Fill));
    Step(4);
    EXPECT_FALSE(IsPlaying(SoundTypes::Taskbar_Fill));
    EXPECT_EQ(stops, 1);
    // The exit is reported in each of the eight frames since the player left, while the stop of
    // the work is reported once.
    EXPECT_EQ(exits, 8);
    EXPECT_NEAR(task->progress(), 0.2f, 0.02f);
}

TEST_F(TaskTest, AContinuousFillGoesOnAloneUntilAHelperTakesOver) {
    Open({.continuous = true});
    MovePlayerTo(kSpot);
    Step();
    MovePlayerTo(kAside);
    Run(0.4);
    EXPECT_GT(task->progress(), 0.39f);

    // A helper's contribution ends the fill that ran by itself, so the second that follows adds
    // nothing.
    fill->IncreaseFillAmount(0.5f, true);
    Run(1);
    EXPECT_LT(task->progress(), 0.5f);

    while (!task->taskCompleted) fill->IncreaseFillAmount(0.5f, true);
    // Work finished by a helper counts towards no quest and makes no sound.
    EXPECT_EQ(QuestProgress(), 0);
    EXPECT_FALSE(IsPlaying(SoundTypes::Task_Done));
}

TEST_F(TaskTest, ATriggerStartsAContinuousFillFromBeyondItsReach) {
    Open({.continuous = true, .trigger = Vec3{8, 2, 2}});
    // Half of the trigger's width of 8 is 4, so 3.5 lies within it, though out of reach of the
    // fill itself.
    MovePlayerTo({3.5f, 0, 0});
    Run(0.1);
    MovePlayerTo(kAside);
    EXPECT_TRUE(RunUntil([&] { return task->taskCompleted; }, 1));
    EXPECT_FALSE(task->PlayerIn);
}

TEST_F(TaskTest, ADropTaskWaitsForItsConditionAndIsSilent) {
    bool carrying = false;
    // The condition reads the flag anew when asked, so setting carrying later is enough to let the
    // work begin.
    Open({}, [&] { fill->SetCanProgressTask(listener, [&] { return carrying; }); });
    MovePlayerTo(kSpot);
    Run(0.5);
    EXPECT_EQ(task->progress(), 0);

    carrying = true;
    ASSERT_TRUE(RunUntil([&] { return task->taskCompleted; }, 1.1));
    EXPECT_EQ(QuestProgress(), 1);
    EXPECT_FALSE(IsPlaying(SoundTypes::Taskbar_Fill) || IsPlaying(SoundTypes::Task_Done));
}

TEST_F(TaskTest, StoppingLosesTheWorkAndAKeptBarStaysInSight) {
    Open();
    for (const bool kept : {false, true}) {
        fill->isKeepEnable = kept;
        task->TaskReady();
        MovePlayerTo(kSpot);
        // Covers the opening and part of the work, but not all of it, so there is progress to
        // lose.
        Run(0.9);
        task->StopTask();
        Run(1.5);
        EXPECT_FALSE(task->taskReady || task->taskCompleted);
        EXPECT_EQ(task->progress(), 0);
        EXPECT_EQ(fill->visualParent->LocalScale().x, kept ? 1 : 0);
    }
}

TEST_F(TaskTest, ATaskReadiedBeforeItsFirstFrameCanStillBeCompleted) {
    BuildMall([&](Node& stage) {
        task = prefabs::AddTaskSpot(stage, "Task", {});
        task->node().SetActive(false);
    });
    // The task is readied while inactive, before it has had a frame. On waking it has to show its
    // bar at full size at once.
    task->TaskReady();
    Run(1);
    task->node().SetActive(true);
    MovePlayerTo(kSpot);
    Step();
    EXPECT_EQ(task->taskFill->visualParent->LocalScale().x, 1);
    EXPECT_TRUE(RunUntil([&] { return task->taskCompleted && !task->taskReady; }, 2));
}

TEST_F(TaskTest, AReversedTillFollowsTheProgressBackwardsAndRings) {
    Open({}, [&] { AddMorphingFix<Till>().reverseBlendShape = true; });
    EXPECT_EQ(mesh->GetBlendShapeWeight(1), 100);
    MovePlayerTo(kSpot);
    Run(0.25);
    // Reversed, the weight is what remains of the progress: (1 - 0.25) * 100 = 75.
    EXPECT_NEAR(mesh->GetBlendShapeWeight(1), 75, 2);
    Run(0.8);
    EXPECT_TRUE(IsPlaying(SoundTypes::Task_Cashier));

    // Filling far past the end must not push the weight below 0.
    fill->IncreaseFillAmount(30, true);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(1), 0, 2);
}

TEST_F(TaskTest, BlendShapesRiseInOrderOrSwing) {
    Ref<BlendLoopTaskFixObject> fix;
    Open({}, [&] { fix = AddMorphingFix<BlendLoopTaskFixObject>(); });
    fix->blendLoops = {mesh};
    // The weight rises and falls once in every half of the progress. At 0.625 it is 0.125 into the
    // second half, midway up to the peak at 0.75, which gives 50.
    for (const auto& [progress, weight] : {std::pair{0.25f, 100.0f}, {0.625f, 50.0f}, {0.5f, 0.0f}}) {
        fix->OnTaskProgress(progress);
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), weight);
    }

    fix->animateWhenComplete = fix->withOrder = true;
    task->CompleteTask();
    Run(0.45);
    // The second shape starts only when the first is full: after 0.45 seconds one is done and the
    // other about halfway.
    EXPECT_EQ(mesh->GetBlendShapeWeight(0), 100);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(1), 50, 12);
}

TEST_F(TaskTest, AMachineRunsOnlyWhileTheTaskIsWorked) {
    Ref<Animator> machine;
    Open({}, [&] { fill->taskAnimators = {machine = task->node().Add<Animator>()}; });
    EXPECT_EQ(machine->speed, 0);
    MovePlayerTo(kSpot);
    Run(0.5);
    EXPECT_EQ(machine->speed, 1);
    // Brings the work past its one second, so the machine stops because the task is complete, with
    // the player still there.
    Run(0.6);
    EXPECT_EQ(machine->speed, 0);
}

}  // namespace
}  // namespace mall
