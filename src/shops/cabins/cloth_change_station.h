// One changing cabin, and the rack beside it.
//
//     free --a customer steps in--> occupied --it pays and leaves--> clothes on the rack --the task--> free
//
// Whoever does the task gets the clothes as one bundle, to be taken to a Hanger. An upgrade ends the visits of those
// in the line, and lets a customer who is inside finish.
#pragma once

#include <vector>

#include "customers/customer_wear.h"
#include "engine/tween/tween.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class TaskFill;

class ClothChangeStation final : public Station {
public:
    // ---- Set by the scene

    // Where the customer stands inside, and what it faces on entering, after changing and on leaving.
    Ref<Node> cabinPt;
    Ref<Node> cabinEnterLookAt;
    Ref<Node> mirrorPt;
    Ref<Node> cabinExitLookAt;
    // The curtain, which its first blend shape opens.
    Ref<MeshRenderer> cabin;
    // Shown during the change, and while clothes wait on the rack.
    Ref<Node> blur;
    Ref<Node> uiObject;
    // Where each piece hangs. The bundle forms at that of `pool0Ref`.
    PoolTransformDict wearPosRefs;
    PoolObjectType pool0Ref = PoolObjectType::BlueTshirt;
    float spaceBetweenTshirts = 0.2f;

    // ---- State

    bool CabinFull = false;
    // The pieces now on the rack.
    PoolTransformDict wearObjectRefs;

    bool IsClothCabinAvailable() const;
    bool IsAvailable() const override;

    void SendCustomer(Ref<Customer> customer) override;
    // Until the customer has claimed the cabin and left the line.
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    void OnOptionChosen() override;

    // For the scene to bind to the completion of the task.
    void OnTaskComplete();
    void DropPlayer() { TshirtsToPlayer(); }
    void DropHelper() { TshirtsToHelper(); }
    void UIActive(bool active) { uiObject->SetActive(active); }

    void OnValidate() override;
    void Start() override;

private:
    Task& MyTask() const { return *taskList.front(); }
    TaskFill& MyTaskFill() const;
    int FloorLayer() const;
    void OnTaskEnter();

    Job CustomerClothChange(Ref<Customer> customer);
    Routine CustomerToCabin(Ref<Customer> customer);
    Routine Change(Ref<CustomerWear> wear);
    Tween OpenCabin(float duration);
    Tween CloseCabin(float duration);
    Job CloseCabinDelayed(float delay);

    Job TshirtsToPoses(Ref<Node> spawnPos);
    void TshirtsToPlayer();
    void TshirtsToHelper();
    // The one on the rack, or else a new one put there.
    Node& PieceOf(PoolObjectType kind);
    Node& FoldIntoBundle();
};

// The fix of a cabin's task.
class ClothChangeTask final : public TaskFixObject {
public:
    Ref<Task> myTask;

    bool IsAvailable() const;
};

class ClothChangeWaitingLine final : public WaitingLine {
public:
    std::vector<Ref<ClothChangeTask>> clothChangeTasks;

    bool HasAvailableTask() const;
};

}  // namespace mall
