// One thing to be done before a customer is served: a till to ring up, a tray to fill, a toilet to restock.
//
// TaskReady opens it; it completes when its fill is full, whether the player or a helper did the work; StopTask closes
// it undone. Its fix objects show all of this.
#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class TaskFill;
class TaskFixObject;
class TaskHelper;

class Task : public Component {
public:
    // ---- Set by the scene

    // Starts complete and waits for its station to ready it. Otherwise it opens at its first frame.
    bool startFixed = false;
    Ref<TaskFill> taskFill;
    std::vector<Ref<TaskFixObject>> fixObjects;
    Ref<TaskHelper> assignedHelper;
    // Where a helper stands to work, and what it faces.
    Ref<Node> helperPoint;
    Ref<Node> helperLookTransform;
    // Optional: where it sparkles, so many seconds after completion.
    Ref<Node> doneParticlePoint;
    float particleDelay = 0;

    // ---- State

    bool taskReady = false;
    bool taskCompleted = false;
    // Whether the player was at work when it was completed.
    bool PlayerIn = false;

    Event<> OnTaskReady;
    Event<> OnTaskComplete;

    // Each does nothing in the state it leads to.
    virtual void TaskReady();
    virtual void CompleteTask();
    void StopTask();

    // With the check, the fill of a task that is itself switched off stays hidden.
    void ShowTask(bool checkTaskIsActive);
    void HideTask();

    bool IsTaskComplete() const { return taskCompleted; }
    // The fill's amount so far.
    float progress() const;
    Vec3 GetHelperPointPosition() const { return helperPoint->Position(); }
    Vec3 GetHelperLookPosition() const { return helperLookTransform->Position(); }

    void OnValidate() override;
    void Start() override;

protected:
    virtual void SubscribeToTaskFill();
    virtual void SetFixObjects();
    virtual Job PopParticle();

private:
    void RewardPlayer() const;
};

// Readies a task whenever its own node is enabled.
class TaskEnabler final : public Component {
public:
    Ref<Task> task;

    void OnValidate() override { Require(task, "needs a task"); }
    void OnEnable() override { task->TaskReady(); }
};

}  // namespace mall
