/*
 * Drives a helper from three sides: pings choose the task in hand, the movement's arrival event
 * marks it as reached, and Update puts work into it frame by frame. DropTask clears the task, the
 * working flag and the animation together, so that the next GoToTask starts with a walk. As an
 * arrival can be missed, one timer starts work for a helper that stands at its task, and another
 * sets one that walks on the spot at its wait point to idle. A repeating check issues the task
 * afresh when the movement is idle during work.
 */
#include "world/staff/task_helper.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "economy/ownership/premium_options.h"
#include "economy/ownership/shop_option_panel.h"
#include "engine/animation/animator.h"
#include "engine/text/format.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "world/agents/ai_movement.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

using Status = AIStatus::Status;

// Of the player's.
constexpr float kWorkRate = 0.5f;
// In work, so twice as long in seconds.
constexpr float kWindUp = 0.1f;
constexpr float kToolTurnSeconds = 0.25f;

constexpr float kFirstStuckCheckSeconds = 5;
constexpr float kStuckCheckSeconds = 1;

constexpr float kEndOfPath = 0.01f;
// Squared, so about 0.45 units.
constexpr float kOnTheSpotSquared = 0.2f;
// Also squared: a shift of more than 0.00001 units between two checks counts as movement.
constexpr float kMotionlessSquared = 1e-10f;
// A plain distance, unlike the two above.
constexpr float kNearWaitPoint = 1;
// Far enough that it does not matter just where the walk ends.
constexpr float kGazeDistance = 10;

std::string NameOf(Ref<Task> task) { return task ? task->node().name : "null"; }

}  // namespace

// ---- Starting

void TaskHelper::OnCreate() { aiMovement->OnDestinationReach.Add(this, &TaskHelper::DestinationReach); }

void TaskHelper::Start() {
    // Noted at once, as a ping may send the helper off before SettleIn gets to note it again.
    NoteWaitPoint();
    StartRoutine(StartShift());
}

Routine TaskHelper::StartShift() {
    aiMovement->passThroughWhenStuck = true;
    return SettleIn();
}

Routine TaskHelper::SettleIn() {
    co_await StaticRoutines::wait_01;
    // One who has been pinged meanwhile is already on its way.
    if (!aiMovement->IsStepping()) NoteWaitPoint();
    GetTask();
    StartStuckChecks();
}

void TaskHelper::NoteWaitPoint() {
    waitPosition = Position();
    waitRotation = node().EulerAngles();
}

// ---- Choosing a task

std::vector<Ref<Task>> TaskHelper::GetAvailableTasks() const {
    std::vector<Ref<Task>> available;
    std::ranges::copy_if(responsibleTasks, std::back_inserter(available), [](Ref<Task> task) {
        return task && !task->taskCompleted && task->node().IsActiveInHierarchy();
    });
    return available;
}

void TaskHelper::GetTask() {
    Trace("GetTask called. Searching for available tasks...");
    const std::vector<Ref<Task>> available = GetAvailableTasks();
    // Leaves cachedTask as it was, which is why FinishTask drops the old task before it calls
    // this.
    if (available.empty()) return Trace("No available tasks found.");

    cachedTask = available.front();
    Trace(Format("Found task: {0}. Assigning.", NameOf(cachedTask)));
    GoToTask(cachedTask);
}

void TaskHelper::PingForTask(Ref<Task> task, bool isDone) {
    if (!node().IsActiveInHierarchy()) return Trace("PingForTask skipped - object is inactive.");
    Trace(Format("PingForTask called | task: {0}, isDone: {1}, cachedTask: {2}", NameOf(task), isDone,
                 NameOf(cachedTask)));

    // A ready task that is ignored here is found later by GetAvailableTasks, which reads the
    // completed flag itself. For the same reason a completed ping for some other task needs no
    // answer.
    if (!isDone && !cachedTask) {
        TakeReadyTask(task);
    } else if (isDone && task == cachedTask) {
        FinishTask();
    }
}

void TaskHelper::TakeReadyTask(Ref<Task> task) {
    Trace("New task pinged and accepted.");
    DropTask();
    GoToTask(task);
}

void TaskHelper::FinishTask() {
    Trace("Task completed. Resetting state and trying to get new task.");
    DropTask();
    GetTask();
    // Asks HasWork rather than cachedTask, because a derived helper may be busy with no task in
    // hand.
    if (HasWork()) return;
    Trace("No new task found. Going to wait.");
    StartRoutine(GoToWait());
}

void TaskHelper::DropTask() {
    cachedTask = nullptr;
    working = false;
    DisableWorkAnimation();
}

// ---- Walking

void TaskHelper::GoToTask(Ref<Task> task) {
    cachedTask = task;
    inTime_ = 0;
    if (stabilizeHelper) {
        Trace("StabilizeHelper enabled. Skipping move.");
        // Counts as arrived at once, since no walk will raise the arrival event.
        working = true;
    } else if (!working) {
        WalkTo(task->GetHelperPointPosition(), task->GetHelperLookPosition());
        ChangeState(Status::Moving);
    }
}

void TaskHelper::DestinationReach() {
    // The walk to the wait point ends here too, with no task in hand, and must not start work.
    if (cachedTask) working = true;
}

void TaskHelper::Wait() {
    StopAllRoutines();
    // Even while switched off, or it would wake up at work on a task that has been closed.
    DropTask();
    StartRoutine(GoToWait());
}

Routine TaskHelper::GoToWait() {
    Trace("GoToWait called.");
    DropTask();
    if (stabilizeHelper) {
        Trace("StabilizeHelper is enabled. Skipping wait movement.");
    } else {
        co_await ReturnToWaitPoint();
    }
}

Routine TaskHelper::ReturnToWaitPoint() {
    co_await WalkToWaitPoint();
    // The end of the walk does not prove that it got there, so the distance decides whether the
    // event is raised.
    if (Distance(Position(), waitPosition) < kNearWaitPoint) OnReachWaitPoint.Raise();
}

Routine TaskHelper::WalkToWaitPoint(std::function<bool()> stopWhen) {
    Trace(Format("Moving to wait position: {0}, rot: {1}", PointText(waitPosition), PointText(waitRotation)));
    // The saved angles become a point to look at, ten units ahead of the wait point. With all
    // angles zero that is waitPosition plus ten times kForward.
    co_await WalkTo(waitPosition, waitPosition + Euler(waitRotation) * kForward * kGazeDistance, std::move(stopWhen));
    Trace("Reached wait point. Calling OnReachWaitPoint().");
}

RoutineHandle TaskHelper::WalkTo(Vec3 destination, Vec3 facePoint, std::function<bool()> stopWhen) {
    StopMoveRoutine();
    moveRoutine_ = StartRoutine(
        aiMovement->MoveToPoint(destination, facePoint, AIMovement::kArrivalThreshold, std::move(stopWhen)));
    return moveRoutine_;
}

void TaskHelper::StopMoveRoutine() {
    // The handle is emptied as it is stopped, so the member does not keep an ended walk. The
    // movement is halted as well, not just the routine that steers it.
    std::exchange(moveRoutine_, {}).Stop();
    aiMovement->StopMoving();
}

void TaskHelper::ChangeState(Status newStatus) {
    Trace(Format("ChangeState called with newStatus: {0}", newStatus));
    StaffMember::ChangeState(newStatus);
}

// ---- Working

void TaskHelper::Update() {
    if (!cachedTask) return IdleIfStalled();
    // Comes before the test of working, so a stalled helper starts its wind-up in the same frame.
    StartWorkIfStalled();
    if (working) Work();
}

void TaskHelper::Work() {
    // With frames of 0.06 seconds each adds 0.03: the first three reach 0.09 and do nothing more,
    // and the fourth reaches 0.12 and starts the work.
    inTime_ += Time::Delta() * kWorkRate;
    if (inTime_ <= kWindUp) return;
    EnableWorkAnimation();
    cachedTask->taskFill->IncreaseFillAmount(kWorkRate, true);
}

void TaskHelper::EnableWorkAnimation() {
    // Called on each frame of work. Without this guard the tool's tweens would start over every
    // time and not get to their end.
    if (std::exchange(isWorkingAnimationActive_, true)) return;
    animator->SetBool(kIsWorking, true);
    if (!broom) return;
    Tweens::LocalMove(broom, broomWorkPosition, kToolTurnSeconds);
    Tweens::LocalRotate(broom, broomWorkRotation, kToolTurnSeconds);
}

void TaskHelper::DisableWorkAnimation() {
    if (std::exchange(isWorkingAnimationActive_, false)) animator->SetBool(kIsWorking, false);
}

// ---- Getting unstuck

void TaskHelper::StartStuckChecks() {
    // The name is what StopStuckChecks cancels by, so the two must match.
    InvokeRepeating("CheckStuck", kFirstStuckCheckSeconds, kStuckCheckSeconds, [this] { CheckStuck(); });
}

void TaskHelper::StopStuckChecks() { CancelInvoke("CheckStuck"); }

void TaskHelper::CheckStuck() {
    if (ShopOptionPanel::Active() || ShopLateUpgradePanel::Active()) return;
    // Reads the movement's status, not the helper's own. As working is still set, the base
    // GoToTask does not walk and just restarts the wind-up.
    if (cachedTask && working && aiMovement->currentStatus == Status::Idle) GoToTask(cachedTask);
}

bool TaskHelper::StartWorkIfStalled() {
    // Needs a task in hand, as StandsAtTask measures the distance to it. Setting working makes the
    // condition fail on the next call, which takes the timer back to zero.
    if (!HasLasted(!working && StandsAtTask(), stuckCheckTimer_)) return false;
    working = true;
    ChangeState(Status::Idle);
    return true;
}

void TaskHelper::IdleIfStalled() {
    // HasStoodStill comes first so that it notes the position on each call, whatever the other
    // tests say.
    const bool walksOnTheSpot = HasStoodStill() && currentStatus == Status::Moving && IsAtEndOfPath() &&
                                DistanceControl::GetDistanceSqrWithoutY(Position(), waitPosition) < kOnTheSpotSquared;
    if (HasLasted(walksOnTheSpot, stuckCheckTimerIdle_)) ChangeState(Status::Idle);
}

bool TaskHelper::HasLasted(bool condition, float& timer, float seconds) {
    // Must be called each frame to count properly. With a limit of 0.4 and frames of 0.15 seconds,
    // the third in a row gives 0.45 and returns true; one frame without the condition starts the
    // count again.
    timer = condition ? timer + Time::Delta() : 0;
    return timer > seconds;
}

bool TaskHelper::HasStoodStill() {
    // The exchange stores the present position and yields the previous one. A second call in the
    // same frame would compare the position with itself and report no movement.
    return DistanceControl::GetDistanceSqr(std::exchange(cachedPos_, Position()), Position()) < kMotionlessSquared;
}

bool TaskHelper::IsAgentOn() const { return aiMovement->agent->IsEnabled(); }

bool TaskHelper::IsAtEndOfPath() const { return IsAgentOn() && aiMovement->agent->RemainingDistance() < kEndOfPath; }

bool TaskHelper::StandsAtTask() const {
    // With the agent off there is no path to judge by, so the helper counts as arrived wherever it
    // is. Otherwise both tests are needed, because a path may end somewhere other than the task.
    return !IsAgentOn() || (IsAtEndOfPath() && SquaredDistanceToTask() < kOnTheSpotSquared);
}

float TaskHelper::SquaredDistanceToTask() const {
    return DistanceControl::GetDistanceSqrWithoutY(Position(), cachedTask->GetHelperPointPosition());
}

}  // namespace mall
