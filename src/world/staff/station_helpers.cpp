/*
 * Adapts the shared cycle of ping, walk and work to three kinds of station. The toilet helper puts
 * an errand between ping and task: it keeps the pinged task aside in cachedTask1_, loads paper if
 * it has none, and takes the task in hand when it sets out for it. A completed toilet then gets a
 * roll from the player's storage or the helper's. The clothes helper writes its own frame update
 * around the stall checks, and the food helper ties its work to its area, stopping for upgrades
 * and while canWork is off.
 */
#include "world/staff/station_helpers.h"

#include <algorithm>

#include "core/helpers/transform_extensions.h"
#include "core/pool.h"
#include "core/settings/sound_manager.h"
#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "world/agents/ai_movement.h"
#include "world/areas/area.h"
#include "world/storage/player_storage.h"
#include "world/storage/transfer_points.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

using Status = AIStatus::Status;

constexpr float kLingerAtToiletSeconds = 0.7f;
// Squared, so about 0.71 units. It is wider than the distance at which a stalled helper counts as
// arrived, so one standing between the two is not sent back and forth.
constexpr float kPushedAwaySquared = 0.5f;

}  // namespace

// ---- ToiletHelper

void ToiletHelper::OnValidate() {
    TaskHelper::OnValidate();
    Require(storage, "needs a storage");
    Require(toiletPaperResource && toiletPaperPos && toiletPaperLookPos, "needs a paper shelf and its points");
}

bool ToiletHelper::HasPaper() const { return !storage->IsEmpty(); }

void ToiletHelper::GoToTask(Ref<Task> task) {
    // With no task in hand, reaching the shelf does not set working, which DestinationReach would
    // otherwise do. HasWork counts the running errand instead, so FinishTask does not send the
    // helper home meanwhile.
    cachedTask = nullptr;
    cachedTask1_ = task;
    inTime_ = 0;
    if (stabilizeHelper) {
        working = true;
        return;
    }
    Log::Info("go to task");
    // An errand that is under way ends at the new task instead.
    if (!working && !errand_.IsRunning()) errand_ = StartRoutine(TryGetToiletPaper());
}

void ToiletHelper::Update() {
    // Puts back the task that GoToTask took out of hand when no errand will do so: for a helper
    // that stays where it is, or one that was already working when the task was issued again.
    if (!cachedTask && working && cachedTask1_ && !cachedTask1_->taskCompleted) cachedTask = cachedTask1_;
    TaskHelper::Update();
}

Routine ToiletHelper::TryGetToiletPaper() {
    // Lets a walk in progress end first. A ping during this wait or the fetching just replaces
    // cachedTask1_, which is read afterwards.
    co_await StaticRoutines::WaitWhileOptimized([this] { return currentStatus == Status::Moving; });
    co_await StaticRoutines::wait_02;
    if (!HasPaper()) {
        co_await WalkTo(toiletPaperPos->Position(), toiletPaperLookPos->Position());
        co_await GetToiletPapers();
    }

    // The timer does not run while no task is in hand, so it may still hold time from an earlier
    // stall. Left as it was, it could cut short the wait before the helper is taken to have
    // arrived.
    stuckCheckTimer_ = 0;
    // The player may have finished the toilet while the paper was being fetched.
    if (cachedTask1_->taskCompleted) {
        StartRoutine(GoToWait());
    } else {
        cachedTask = cachedTask1_;
        WalkTo(cachedTask->GetHelperPointPosition(), cachedTask->GetHelperLookPosition());
    }
}

Routine ToiletHelper::GetToiletPapers() {
    SetCarryAnim(true);
    StartRoutine(toiletPaperResource->GetItemToStorage(storage));
    // Waits for a full storage rather than for the transfer routine, which runs on its own.
    co_await StaticRoutines::WaitUntilOptimized([this] { return storage->IsStorageMax(); });
}

void ToiletHelper::OnTaskComplete(Ref<Task> completingTask) {
    if (completingTask->taskFill->IsPlayerInProp() && PlayerStorage::instance->HasType(toiletPaperResource->myType)) {
        Log::Info("PlayerPaperToJumpPos:");
        PlayerPaperToJumpPos(completingTask);
    } else {
        PaperToJumpPos();
    }
}

void ToiletHelper::PaperToJumpPos() {
    if (HasPaper()) ThrowTopRoll(*storage);
    // Asked again after the throw, which may have taken the last roll.
    if (!HasPaper()) SetCarryAnim(false);
    Invoke("CheckStopped", kLingerAtToiletSeconds, [this] { CheckStopped(); });
}

void ToiletHelper::PlayerPaperToJumpPos(Ref<Task> completedTask) {
    if (PlayerStorage::instance->IsEmpty()) {
        return Log::Error("PlayerStorage is empty, cannot drop toilet paper. completing task: {}",
                          completedTask->node().name);
    }
    SoundManager::instance->PlaySound(SoundTypes::Pickup_Item);
    ThrowTopRoll(*PlayerStorage::instance);
}

// The player may carry other goods over the rolls, such as clothes from a fitting room: only a roll goes into the
// toilet, and what lay above it settles into the level it leaves.
void ToiletHelper::ThrowTopRoll(Storage& from) const {
    const auto& stored = from.storedObjects;
    const auto isRoll = [this](Ref<Node> entry) { return IsOfType(entry, toiletPaperResource->myType); };
    const auto top = std::ranges::find_if(stored.rbegin(), stored.rend(), isRoll);
    if (top == stored.rend()) return;
    const Ref<Node> roll = *top;
    // Worked out before the removal, which changes the list that the iterator points into. With a
    // roll, a roll and a garment stored, the search from the top stops at the second roll: rend()
    // - top is 2, so the index is 1.
    const auto rollIndex = static_cast<std::size_t>(stored.rend() - top) - 1;
    roll->SetParent(nullptr);
    from.RemoveObjectWithReferance(roll);
    if (from.is_Grid) {
        for (std::size_t index = rollIndex; index < stored.size(); ++index) {
            if (const Ref<Node> entry = stored[index]) {
                entry->SetParent(from.CheckEmptyParent());
                from.MoveObject(entry, {});
            }
        }
    }
    // A tween still moving the roll into the stack would pull against the jump.
    Tweens::Kill(roll);
    TransformExtensions::DOEasyJump(roll, paperJumpPos_->Position()).OnComplete(roll, [roll] {
        Storage::SendBack(roll);
    });
}

void ToiletHelper::CheckStopped() {
    // An idle helper may still have a task or an errand, and neither may be broken off by a walk
    // home.
    if (currentStatus == Status::Idle && !HasWork()) StartRoutine(GoToWait());
}

// ---- ClothTaskHelper

void ClothTaskHelper::Update() { cachedTask ? UpdateWithTask() : UpdateWithoutTask(); }

void ClothTaskHelper::UpdateWithTask() {
    // A helper that missed its arrival has not been turned to the task, so it is turned here,
    // once, on the frame the stall is noticed.
    if (StartWorkIfStalled()) {
        Trace("[ClothTaskHelper] Stuck while moving → forcing working state / Idle look‑at");
        aiMovement->LookAt(cachedTask->GetHelperLookPosition());
    }
    if (canWork && working) Work();
}

void ClothTaskHelper::UpdateWithoutTask() {
    // HasStoodStill stands first because it also records the position. Behind a test that failed
    // it would be skipped, and the next comparison would span several frames. Unlike the base
    // class, this accepts any place and any status but Idle.
    if (!HasLasted(HasStoodStill() && currentStatus != Status::Idle && IsAtEndOfPath(), stuckCheckTimer_)) return;
    Trace("[ClothTaskHelper] Stuck detected (no task) → switching to Idle");
    ChangeState(Status::Idle);
}

void ClothTaskHelper::EnableWorkAnimation() {
    // Work calls this each frame, so the line is logged just when the animation comes on.
    if (!isWorkingAnimationActive_) Trace("[ClothTaskHelper] ▶ Work animation enabled");
    TaskHelper::EnableWorkAnimation();
}

// ---- FoodTaskHelper

void FoodTaskHelper::OnValidate() {
    TaskHelper::OnValidate();
    if (!area) area = node().GetInParent<Area>();
    Require(area, "needs an area");
}

// Not a coroutine itself, so it subscribes as soon as it is called, before the base routine looks
// for work.
Routine FoodTaskHelper::StartShift() {
    area->OnBeforeOptionChosen.Add(this, &FoodTaskHelper::OnBeforeOptionChosen);
    return TaskHelper::StartShift();
}

void FoodTaskHelper::OnBeforeOptionChosen() {
    stuckCheckTimer_ = 0;
    inTime_ = 0;
    Wait();
}

void FoodTaskHelper::Update() {
    if (!cachedTask || area->isUpgrading) return;
    StartWorkIfStalled();
    if (!canWork || !working) return;
    if (!HasBeenPushedAway()) return Work();

    // Must come before GoToTask, which does not walk a helper that is still marked as working. One
    // already moving is left to its walk.
    working = false;
    if (currentStatus != Status::Moving) GoToTask(cachedTask);
}

bool FoodTaskHelper::HasBeenPushedAway() const {
    return !stabilizeHelper && SquaredDistanceToTask() > kPushedAwaySquared;
}

Routine FoodTaskHelper::ReturnToWaitPoint() {
    // An upgrade may already be running when the walk home is due, and may also begin during it,
    // so it is tested here and again through the stop condition. After a walk the event is raised
    // however far the helper got.
    if (area->isUpgrading) {
        aiMovement->DestinationReachExceptionWrap();
        co_return;
    }
    co_await WalkToWaitPoint([this] { return area->isUpgrading; });
    OnReachWaitPoint.Raise();
}

Job FoodTaskHelper::CheckCanWork() {
    DisableWorkAnimation();
    // A stuck check would otherwise go on issuing the task afresh during the rest. If canWork is
    // still set on entry, the loop is skipped and there is no rest.
    StopStuckChecks();
    while (!canWork) {
        co_await StaticRoutines::wait_1;
        canWork = area->HasEnoughChair();
    }
    EnableWorkAnimation();
    StartStuckChecks();
}

}  // namespace mall
