/*
 * Carries a task between open and done, and passes each change on to its fill, its fix objects and
 * its helper. Start wires the events; from then on the fill's OnFillComplete drives CompleteTask,
 * while the fix objects listen both to the task and to the fill. The flags taskReady and
 * taskCompleted guard the two main steps, so a repeated call raises nothing twice.
 */
#include "world/tasks/task.h"

#include <algorithm>

#include "core/settings/sound_manager.h"
#include "offers/daily_quests.h"
#include "ui/effects/particle_manager.h"
#include "world/staff/task_helper.h"
#include "world/tasks/task_fill.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

void Task::OnValidate() {
    Require(taskFill, "needs a fill");
    Require(!assignedHelper || (helperPoint && helperLookTransform), "needs places for its helper to stand and look");
}

void Task::Start() {
    if (assignedHelper) assignedHelper->AddResponsibleTask(this);
    SubscribeToTaskFill();
    SetFixObjects();
    // Comes after the wiring, so that an opening made here reaches the fix objects through
    // OnTaskReady.
    if (!startFixed) return TaskReady();
    // One that was readied before its first frame must stay open, or it could never be completed.
    taskCompleted = !taskReady;
}

void Task::SubscribeToTaskFill() { taskFill->OnFillComplete.Add(this, &Task::CompleteTask); }

void Task::SetFixObjects() {
    for (const Ref<TaskFixObject> fix : fixObjects) {
        OnTaskComplete.Add(fix, &TaskFixObject::OnTaskComplete);
        OnTaskReady.Add(fix, &TaskFixObject::OnTaskReady);
        taskFill->OnTaskEnter.Add(fix, &TaskFixObject::OnTaskEnter);
        taskFill->OnTaskExit.Add(fix, &TaskFixObject::OnTaskExit);
        taskFill->OnProgressFill.Add(fix, &TaskFixObject::OnTaskProgress);
        taskFill->OnHelperProgressFill.Add(fix, &TaskFixObject::OnTaskProgressHelper);
    }
}

void Task::TaskReady() {
    if (taskReady) return;
    taskReady = true;
    taskCompleted = false;
    PlayerIn = false;

    taskFill->OpenTaskFill();
    OnTaskReady.Raise();
    if (assignedHelper) assignedHelper->PingForTask(this, false);
}

void Task::CompleteTask() {
    if (taskCompleted) return;
    if (doneParticlePoint) PopParticle();
    taskCompleted = true;
    taskReady = false;
    // The fill leaves playerIN as it was when it filled up, so this still tells whether the player
    // was there.
    PlayerIn = taskFill->playerIN;

    if (PlayerIn) RewardPlayer();
    if (assignedHelper) assignedHelper->PingForTask(this, true);
    OnTaskComplete.Raise();
}

// Leaves taskCompleted as it was and raises no event. TaskReady can open the task again, since it
// tests taskReady alone.
void Task::StopTask() {
    taskReady = false;
    taskFill->CloseTaskFill();
    taskFill->StopTaskAnimators();
    if (assignedHelper) assignedHelper->Wait();
}

void Task::RewardPlayer() const {
    if (const auto quests = DailyQuests::instance) {
        quests->AddProgressToDailyQuest(QuestType::CompleteCustomerRequests, 1);
    }
    // The quest has already been counted by here; a drop task forgoes only the sound.
    if (taskFill->dropTask) return;
    const bool hasTill = std::ranges::any_of(fixObjects, &TaskFixObject::IsCashRegister);
    SoundManager::Instance()->PlaySound(hasTill ? SoundTypes::Task_Cashier : SoundTypes::Task_Done);
}

Job Task::PopParticle() {
    // CompleteTask does not await this job, so the delay holds up neither the reward nor
    // OnTaskComplete.
    co_await WaitSeconds(particleDelay);
    if (const auto particles = ParticleManager::Instance()) {
        particles->PlayParticle(doneParticlePoint->Position(), ParticleManager::ParticleType::CleanParticle, node());
    }
}

void Task::ShowTask(bool checkTaskIsActive) {
    if (!checkTaskIsActive || node().IsActiveSelf()) taskFill->node().SetActive(true);
}

void Task::HideTask() { taskFill->node().SetActive(false); }

float Task::progress() const { return taskFill->currentFillAmount; }

}  // namespace mall
