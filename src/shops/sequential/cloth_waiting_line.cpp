/*
 * Readies the task that serves the head of a line along with its cloth fixes, closes it again, and
 * measures how far a customer still is from the head.
 */
#include "shops/sequential/cloth_waiting_line.h"

#include "core/helpers/distance_control.h"
#include "customers/customer.h"
#include "shops/sequential/cloth_tasks.h"
#include "world/tasks/task.h"

namespace mall {

void ClothWaitingLine::OnValidate() {
    WaitingLine::OnValidate();
    Require(taskRef, "needs a task");
    clothTaskExtra.clear();
    // The list is rebuilt at each validation, without myTask or duplicates, so StartMyTask does
    // not ready a fix twice.
    for (const Ref<TaskFixObject> fix : taskRef->fixObjects) {
        const auto extra = fix.As<ClothTask>();
        if (extra && extra != myTask && std::ranges::count(clothTaskExtra, extra) == 0) clothTaskExtra.push_back(extra);
    }
}

float ClothWaitingLine::SquaredDistanceToHead(const Customer& customer) const {
    return DistanceControl::GetDistanceSqrWithoutY(customer.Position(), HeadPoint());
}

void ClothWaitingLine::StartMyTask() {
    if (myTask) myTask->OnTaskReady();
    taskRef->TaskReady();
    for (const Ref<ClothTask> extra : clothTaskExtra) {
        // An inactive extra fix is passed over, while myTask is readied without that test.
        if (extra->node().IsActiveInHierarchy()) extra->OnTaskReady();
    }
}

void ClothWaitingLine::StopMyTask() {
    taskRef->StopTask();
    taskRef->taskCompleted = true;
}

}  // namespace mall
