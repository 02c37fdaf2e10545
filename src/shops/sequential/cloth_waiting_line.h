// A queue whose head is served by a task of its own. The task's fixes tell the station, through the line, when the
// customer may move on.
#pragma once

#include <vector>

#include "world/areas/waiting_line.h"

namespace mall {

class ClothTask;
class Task;

class ClothWaitingLine : public WaitingLine {
public:
    Ref<ClothTask> myTask;
    // The task's other cloth fixes; found at validation.
    std::vector<Ref<ClothTask>> clothTaskExtra;
    Ref<Task> taskRef;
    // What the queue faces; optional.
    Ref<Node> targetLookAtCustomer;

    // The head's task is done, and its hand-over has gone far enough.
    bool taskAfterCompleted = false;

    // None while the line is empty.
    Ref<Customer> CurrentCustomer() const { return GetCustomerAtIndex(0); }
    // Zero, which means no turn, without a target.
    Vec3 LookAtPoint() const { return targetLookAtCustomer ? targetLookAtCustomer->Position() : Vec3{}; }
    Vec3 HeadPoint() const { return GetLinePointAtIndex(0)->Position(); }
    float SquaredDistanceToHead(const Customer& customer) const;

    void StartMyTask();
    // Closes the task and leaves nothing for a helper to take up.
    void StopMyTask();

    void OnValidate() override;
    void OnDisable() override { CleanLine(); }
};

// At a rack or a shelf.
class AssetWaitingLine final : public ClothWaitingLine {};
// At the till.
class SequentialCashWaitingLine final : public ClothWaitingLine {};

}  // namespace mall
