// A water slide. Those who have paid queue again on the stairs, until the door at the top lets four go down in turn.
//
//     paying -> the door's task is open -> the door is open, for four slides -> paying
//
// Sliders return to the pool at the bottom, which the scene keeps under water.
#pragma once

#include <functional>
#include <vector>

#include "shops/rides/ride.h"
#include "world/agents/spline_mover.h"
#include "world/staff/task_helper.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

// The part of a holder that the slider lies on, and that swings on the way down.
class AquaParkSlideRotater final : public Component {
public:
    Ref<Animator> anim;

    void StartRotater();
    void ResetRotater();
};

// Carries one customer down.
class AquaParkSlideHolder final : public SplineMover {
public:
    Ref<AquaParkSlideRotater> rotater;
    Ref<mall::Customer> Customer;

    // Ends as the customer lands in it.
    Tween AddCustomer(Ref<mall::Customer> customer);
    // Ends when the next may follow. The slide goes on by itself, and calls `onEnd` at the bottom.
    Routine MoveForward(std::function<void()> onEnd);
    void ResetHolder() { splineFollower->SetPercent(0); }
    void DespawnCustomer();
    void PlayCustomerAnimations();

private:
    Job Slide(std::function<void()> onEnd);
};

// The holders that are free, for both stations of a pair.
class AquaParkStationShared final : public Component {
public:
    std::vector<Ref<AquaParkSlideHolder>> aquaParkSlideHolders;

    void OnValidate() override;
};

// Its meshes are the door, open at full weight. Set `animateWhenComplete`.
class AquaParkDoorTaskFix final : public TaskFixObject {
public:
    void ResetDoor() { SetSkinMeshRenderersZero(false); }

    // The door is shut already.
    void OnTaskReady() override {}
    void Start() override { ResetDoor(); }
};

class AquaParkArea final : public RideArea {
public:
    // From when the other tasks are readied until the group has gone.
    bool IsAquaParkOtherTasksActive = false;
    bool IsAquaParkDoorOpen = false;
    bool IsAquaParkSequenceActive = false;
    // How many more the open door lets through.
    int CurrentCustomerGroupCount = 0;
    // Until it is far enough down for the next to follow.
    Ref<Customer> CurrentCustomerAtSlide;

    // Nobody has asked for the door yet.
    bool IsIdle() const { return !IsAquaParkOtherTasksActive && !IsAquaParkDoorOpen; }
    void ForgetGroup();

    void OnOwnershipOptionChosen(int level, int optionIndex) override;
};

class AquaParkStation final : public RideStation {
public:
    // All three are the same for both stations of a pair.
    Ref<AquaParkStationShared> sharedData;
    Ref<WaitingLine> aquaParkWaitingLine;  // the stairs
    Ref<AquaParkDoorTaskFix> aquaParkDoorTaskFix;

    Ref<AquaParkArea> aquaParkArea() const { return MyArea.As<AquaParkArea>(); }
    std::vector<Ref<AquaParkSlideHolder>>& aquaParkSlideHolders() const { return sharedData->aquaParkSlideHolders; }

    // The one that has been free longest. There must be one.
    Ref<AquaParkSlideHolder> RequestSlideHolder();
    void ReleaseSlideHolder(Ref<AquaParkSlideHolder> holder) { aquaParkSlideHolders().push_back(holder); }

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    // Destroys those on the stairs. Slides under way go on.
    void StopWaitingForCustomer() override;

    void OnValidate() override;

private:
    Routine WaitForRoomInGroup(CancelToken token);
    Job AquaParkOtherTasks(Ref<Customer> customer, CancelToken token);
    Routine OpenDoor(CancelToken token);
    bool MaySlide(Ref<Customer> customer) const;
    Job AquaParkSequence(Ref<Customer> customer);
    void CloseDoor();
};

class AquaParkHelper final : public TaskHelper {};

}  // namespace mall
