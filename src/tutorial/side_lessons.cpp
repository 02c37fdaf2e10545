// The lessons that begin when their occasion first comes up. They may run beside the main chain, and each other.
#include "core/static_routines.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "engine/storage/prefs.h"
#include "offers/level_pass/fund_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/food/chair.h"
#include "world/storage/player_storage.h"
#include "world/storage/transfer_points.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

// MapButtonTutorial turns a stored 0 under this key into -1 and leaves other values alone.
constexpr std::string_view kLastOpenedMapKey = "lastOpenedMap";

// Holds the level pass on its first rows, under its hint.
void HoldForLesson(FundPanel& panel, bool held) {
    // The four settings change together, so a call with held true must be followed by one with
    // held false. Otherwise the pass stays fixed on its first rows.
    panel.tutorialDone = !held;
    panel.tutorial1->SetActive(held);
    panel.scroll->vertical = !held;
    panel.scroll->SetEnabled(!held);
}

}  // namespace

// ---- The toilet

Routine TutorialManager::ToiletTutorial() {
    D("ToiletTutorial: Started");
    // Lives as long as the routine, so the hint goes when the last task is done.
    const ScopedHint hint(*this, {"hint_stock_toilets"});
    CameraManager::instance->SetShowTarget({.priority = Priority::VeryHigh,
                                            .target = toiletTutorialCameraPoint,
                                            .transitionTime = 1,
                                            .gap = toiletCamGap,
                                            .waitTime = 2});

    D("ToiletTutorial: Spawning {0} task arrows", toiletTasks.size());
    // Every routine is started before the first is awaited, so all arrows stand at once. Awaiting
    // them in turn ends with the slowest: tasks done after 3, 9 and 5 seconds end the lesson after
    // 9.
    std::vector<RoutineHandle> tasks;
    for (std::size_t index = 0; index < toiletTasks.size(); ++index) {
        tasks.push_back(StartRoutine(PointAtToiletTask(index)));
    }
    D("ToiletTutorial: Waiting for all tasks to complete");
    for (const RoutineHandle& task : tasks) co_await task;
    D("ToiletTutorial: All tasks complete");
}

// Runs once per toilet task and takes away its own arrow, whatever the others are doing. A task
// that is already completed passes the wait at once.
Routine TutorialManager::PointAtToiletTask(std::size_t index) {
    const Ref<Task> task = toiletTasks[index];
    const Ref<Node> arrow = SpawnArrow(task->taskFill->Position());
    co_await WaitUntil([task] { return task->taskCompleted; });
    D("ToiletTutorial: Task {0} completed", index);
    DestroyArrow(arrow);
}

// ---- Clearing a table

Routine TutorialManager::CleanTutorial() {
    D("CleanTutorial: Started");
    // Kept as a local because OnChairDirtied may point dirtyChair at another chair while this
    // lesson waits.
    const Ref<Chair> chair = dirtyChair;
    D("CleanTutorial: dirtyChair={0}", chair->node().name);
    const ScopedHint hint(*this, {"hint_clear_table"});
    const Ref<Node> arrow = SpawnArrow(chair->trayDishPos->Position());
    Show(chair->trayDishPos, 0.5f, 1);
    co_await StaticRoutines::wait_1;

    D("CleanTutorial: Waiting for player to pick up tray dish");
    const auto holdsDish = [] { return PlayerStorage::instance->HasType(PoolObjectType::TrayDish); };
    const auto isGone = [chair] { return !chair->node().IsActiveInHierarchy(); };
    // Three things end the wait: the player holds a dish, the chair has been hidden, or it is no
    // longer dirty. Without the last two, a table cleared by someone else would leave the lesson
    // hanging.
    co_await StaticRoutines::WaitUntilOptimized([&] { return holdsDish() || isGone() || !chair->isDirty; });
    DestroyArrow(arrow);

    // Tested before the dish, so a hidden chair ends the lesson even if the player holds one.
    if (isGone()) co_return D("CleanTutorial: Chair became inactive, exiting");
    if (holdsDish()) co_await TeachBin();  // otherwise a cleaner was quicker
    D("CleanTutorial: Complete");
}

// One bin is pointed at, but any will do.
Routine TutorialManager::TeachBin() {
    D("CleanTutorial: Player picked up tray dish, showing trash");
    const ScopedHint hint(*this, {"hint_use_bin"});
    // at() throws for a chair without a pair, so cleanChair must be set by now. CleanedChairAssign
    // does that when a chair reports being cleared by the player.
    const Ref<Trash> bin = chairTrashDict.at(cleanChair);
    const Ref<Node> arrow = SpawnArrow(bin->Position());
    Show(bin->node(), 0.5f, 1);
    co_await StaticRoutines::wait_1;

    // Declared before the subscriptions, whose callbacks write to it by reference. Locals go in
    // reverse order, so the callbacks are gone before the flag is.
    bool reached = false;
    std::list<ScopedSubscription> listening;
    for (const auto& [chair, anyBin] : chairTrashDict) {
        // Chairs may share a bin, which is then subscribed to once for each of them. The exchange
        // lets the first contact through to the log and keeps the rest silent.
        listening.emplace_back(anyBin->OnCollidedPlayer.Add(this, [&, this] {
            if (!std::exchange(reached, true)) D("CleanTutorial: OnCollidedTrash triggered");
        }));
    }
    D("CleanTutorial: Waiting for player to reach trash");
    co_await StaticRoutines::WaitUntilOptimized([&] { return reached; });
    D("CleanTutorial: Player reached trash");
    DestroyArrow(arrow);
}

// ---- The level pass

Routine TutorialManager::FundTutorial() {
    const Ref<FundPanel> panel = FundManager::instance->fundPanel;
    HoldForLesson(*panel, true);
    PopupManager::instance->ShowPopup(PopupType::FundTutorialPanel, Priority::Urgent);
    // Leftover scrolling speed is cleared before the reset, so an earlier swipe does not carry the
    // rows away from the hint.
    panel->scroll->velocity = {};
    panel->ResetToZero();

    // There is no time limit: the panel stays held until the prize is claimed.
    co_await WaitUntil([panel] { return panel->tutorialPrizeHolder->claimed; });
    HoldForLesson(*panel, false);
}

// ---- The islands

Routine TutorialManager::MapButtonTutorial() {
    D("MapButtonTutorial: Started");
    const Ref<MapSceneForGameScene> islands = mapSceneForGameScene;
    // Leaving here still counts as finishing, so TutorialRoutine goes on to save and report the
    // step.
    if (!islands) co_return D("MapButtonTutorial: mapSceneForGameScene is null, exiting");

    D("MapButtonTutorial: Triggering tutorial (false)");
    islands->TriggerTutorial(false);
    co_await StaticRoutines::wait_05;

    D("MapButtonTutorial: Showing MapTutorialPanel popup");
    PopupManager::instance->ShowPopup(PopupType::MapTutorialPanel, Priority::VeryLow);
    if (Prefs::GetInt(kLastOpenedMapKey) == 0) {
        D("MapButtonTutorial: Setting lastOpenedMap to -1");
        Prefs::SetInt(kLastOpenedMapKey, -1);
        Prefs::Flush();
    }
    co_await StaticRoutines::wait_05;

    D("MapButtonTutorial: Waiting for mapScene to be active");
    // Two waits in order: first the islands' own node has to be active, then their panel opened.
    // The second call of TriggerTutorial comes after both.
    co_await StaticRoutines::WaitUntilOptimized([islands] { return islands->node().IsActiveSelf(); });
    D("MapButtonTutorial: mapScene is active");
    co_await StaticRoutines::wait_05;

    D("MapButtonTutorial: Waiting for IslandPanelOpened");
    co_await StaticRoutines::WaitUntilOptimized([] { return *IslandEarning::IslandPanelOpened; });
    D("MapButtonTutorial: IslandPanelOpened, triggering tutorial (true)");
    islands->TriggerTutorial(true);
    D("MapButtonTutorial: Complete");
}

}  // namespace mall
