// A hired hand who does a station's tasks in the player's place, at half the player's pace.
//
//     waiting --ready ping--> walking --arrival--> working --completed ping--> the next task, or back to waiting
//
// Each task names its helper, registers with it and pings it. A helper with a task in hand ignores the other pings, and
// looks through its tasks again when it is done.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "world/staff/staff_member.h"

namespace mall {

class Task;

class TaskHelper : public StaffMember {
public:
    // ---- Set by the scene

    // Works from where it stands, and never walks.
    bool stabilizeHelper = false;
    // Optional: a held tool, and the local pose it takes from the first job on.
    Ref<Node> broom;
    Vec3 broomWorkPosition{-0.026f, 0.021f, 0.238f};
    Vec3 broomWorkRotation{320, 81, 80};

    // ---- State

    // In the order they started, which breaks ties.
    std::vector<Ref<Task>> responsibleTasks;
    // The task in hand.
    Ref<Task> cachedTask;
    // Has reached the task in hand.
    bool working = false;
    // The angles it had when it started, and turns back to at the wait point.
    Vec3 waitRotation;

    Event<> OnReachWaitPoint;

    // ---- Tasks

    void AddResponsibleTask(Ref<Task> task) { responsibleTasks.push_back(task); }
    // Those that are neither completed nor switched off.
    std::vector<Ref<Task>> GetAvailableTasks() const;
    // Sets out for the first of them, if there is one.
    virtual void GetTask();
    virtual void PingForTask(Ref<Task> task, bool isDone);
    // A helper who is already working stays put, and only pauses for a moment.
    virtual void GoToTask(Ref<Task> task);

    // Abandons whatever it is doing and goes back to the wait point.
    void Wait();
    virtual Routine GoToWait();
    void StopMoveRoutine();

    virtual void EnableWorkAnimation();
    void DisableWorkAnimation();
    // Issues the task in hand afresh, unless the player is choosing an upgrade.
    virtual void CheckStuck();

    void ChangeState(AIStatus::Status newStatus) override;

    void OnCreate() override;
    void Start() override;
    void Update() override;

protected:
    // How long a helper may stand still before it is taken to have missed its arrival.
    static constexpr float kStallSeconds = 0.4f;

    // Runs from the first frame.
    virtual Routine StartShift();
    // The part of it that every helper needs: finds its feet, looks for work and starts the stuck checks.
    Routine SettleIn();
    void StartStuckChecks();
    void StopStuckChecks();

    // Replaces the walk in progress. It ends early, as an arrival, once `stopWhen` holds.
    RoutineHandle WalkTo(Vec3 destination, Vec3 facePoint, std::function<bool()> stopWhen = {});
    Routine WalkToWaitPoint(std::function<bool()> stopWhen = {});
    // The part of GoToWait that a helper who never walks leaves out.
    virtual Routine ReturnToWaitPoint();

    virtual bool HasWork() const { return cachedTask != nullptr; }
    void DropTask();

    // ---- The steps of a frame, for helpers that write their own

    bool IsAgentOn() const;
    bool IsAtEndOfPath() const;
    bool StandsAtTask() const;
    float SquaredDistanceToTask() const;
    // True once the condition has held for that long without a break.
    static bool HasLasted(bool condition, float& timer, float seconds = kStallSeconds);
    // True if it has just begun.
    bool StartWorkIfStalled();
    // One frame's work on the task in hand, after a short wind-up.
    void Work();
    // Since the last time this was asked.
    bool HasStoodStill();

    void Trace(std::string_view line) const { StaffMember::Trace("TaskHelper", line); }

    float inTime_ = 0;  // work put into the task since it was last issued
    float stuckCheckTimer_ = 0;
    bool isWorkingAnimationActive_ = false;

private:
    void TakeReadyTask(Ref<Task> task);
    void FinishTask();
    void DestinationReach();
    void IdleIfStalled();
    void NoteWaitPoint();

    RoutineHandle moveRoutine_;
    float stuckCheckTimerIdle_ = 0;
    Vec3 cachedPos_;
};

}  // namespace mall
