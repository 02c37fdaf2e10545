/*
 * Sends paying customers up the stairs and down the slides in groups, through a door that is
 * opened by a task. WaitForCustomer ends with the payment and starts AquaParkOtherTasks without
 * awaiting it, so the counter can serve the next customer while this one climbs. On the stairs
 * customers poll until the door is open and they are first, then AquaParkSequence puts them in a
 * holder. The area's flags and counts are shared by all these coroutines, and closing the door
 * resets them for the next group.
 */
#include "shops/rides/aqua_park.h"

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/animation/animator.h"
#include "world/areas/waiting_line.h"
#include "world/areas/walks.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// A squared distance: within 0.1 units of the door.
constexpr float kAtTheDoorSquared = 0.01f;
constexpr float kHopHeight = 2;
constexpr float kHopSeconds = 0.5f;
// Of the slide's time.
constexpr float kHeadStart = 0.125f;

}  // namespace

// ---- Holders

void AquaParkSlideRotater::StartRotater() { anim->SetEnabled(true); }

void AquaParkSlideRotater::ResetRotater() {
    anim->SetEnabled(false);
    anim->Rewind();
    node().SetLocalRotation({});
}

Tween AquaParkSlideHolder::AddCustomer(Ref<mall::Customer> customer) {
    Customer = customer;
    // The last step to the door may still be easing it into place.
    customer->aiMovement->StopMoving();
    // Parented before the jump, whose target is local: the customer lands on the rotater's own
    // origin and then turns with it.
    customer->node().SetParent(rotater->node());
    customer->node().SetLocalRotation({});
    PlayCustomerAnimations();
    return Tweens::LocalJump(customer->node(), {}, kHopHeight, 1, kHopSeconds);
}

Routine AquaParkSlideHolder::MoveForward(std::function<void()> onEnd) {
    // Not awaited. The caller resumes after an eighth of the slide, so with a slide of 8 seconds
    // the next customer may start after 1, while this one is still on the way down.
    Slide(std::move(onEnd));
    co_await WaitSeconds(moveDuration * kHeadStart);
}

Job AquaParkSlideHolder::Slide(std::function<void()> onEnd) {
    splineFollower->direction = SplineDirection::Forward;
    rotater->StartRotater();
    // InCubic starts slowly: halfway through the time, the customer is an eighth of the way down.
    co_await Move(0, 1, moveDuration, Ease::InCubic);
    rotater->ResetRotater();
    DespawnCustomer();
    // Comes last, because it puts the holder back among the free ones, where it must arrive empty
    // and at rest.
    if (onEnd) onEnd();
}

void AquaParkSlideHolder::DespawnCustomer() {
    // Emptying the member first makes a second call harmless; both the end of a slide and
    // StopWaitingForCustomer call this.
    if (const auto slider = std::exchange(Customer, nullptr)) {
        CustomerManager::RemoveCustomerStatic(slider->node());
        slider->SendBack();
    }
}

void AquaParkSlideHolder::PlayCustomerAnimations() { Customer->AquaPark(); }

void AquaParkStationShared::OnValidate() {
    aquaParkSlideHolders = node().GetAllInChildren<AquaParkSlideHolder>(Search::IncludeInactive);
    Require(!aquaParkSlideHolders.empty(), "needs slide holders");
}

// ---- AquaParkArea

void AquaParkArea::ForgetGroup() {
    // Clearing the sequence flag and the customer count together is what lets WaitForRoomInGroup
    // go on.
    IsAquaParkOtherTasksActive = IsAquaParkDoorOpen = IsAquaParkSequenceActive = false;
    CurrentCustomerCount = CurrentCustomerGroupCount = 0;
}

void AquaParkArea::OnOwnershipOptionChosen(int level, int optionIndex) {
    RideArea::OnOwnershipOptionChosen(level, optionIndex);
    ForgetGroup();
}

// ---- AquaParkStation

void AquaParkStation::OnValidate() {
    RideStation::OnValidate();
    Require(aquaParkArea(), "needs an aqua park area");
    Require(sharedData && aquaParkWaitingLine && aquaParkDoorTaskFix, "needs holders, stairs and a door");
}

Job AquaParkStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await ComeToHead(customer, token);
    co_await WaitForRoomInGroup(token);
    StartAllTasks();
    co_await WaitFor(&taskList.front()->OnTaskComplete, token);

    ++aquaParkArea()->CurrentCustomerCount;
    TakePayment(customer);
    // From here the customer counts towards the group, and the rest of the visit runs on its own.
    AquaParkOtherTasks(customer, token);
}

Routine AquaParkStation::WaitForRoomInGroup(CancelToken token) {
    const Ref<AquaParkArea> park = aquaParkArea();
    // The count rises after the first task, not here. If the maximum were 4, a count of 3 would
    // pass and a count of 4 would wait until the whole group is through.
    if (park->CurrentCustomerCount < MAX_CUSTOMER_COUNT) co_return;
    co_await StaticRoutines::AsyncWaitUntil(
        [park] { return !park->IsAquaParkSequenceActive && park->CurrentCustomerCount == 0; }, token);
}

// The door may shut on somebody who is still on the stairs, who then asks for it again.
Job AquaParkStation::AquaParkOtherTasks(Ref<Customer> customer, CancelToken token) {
    aquaParkWaitingLine->AddCustomer(customer);
    const Ref<Node> step = aquaParkWaitingLine->GetCustomersLinePoint(customer);
    if (!step) co_return;
    co_await customer->WalkTo(step->Position());

    StallWatch stall(customer);
    while (!MaySlide(customer)) {
        if (aquaParkArea()->IsIdle()) co_await OpenDoor(token);
        // MaySlide is asked again because OpenDoor may have suspended for long enough to change
        // the answer.
        if (aquaParkWaitingLine->GetCustomerAtIndex(0) == customer && stall.HasStalled() && !MaySlide(customer)) {
            aquaParkWaitingLine->AdjustCustomers();
        }
        co_await WaitFrames(StaticRoutines::kPollingFrames, token);
    }
    // No co_await lies between the last MaySlide and the claim on `CurrentCustomerAtSlide`, so two
    // customers cannot both get through.
    AquaParkSequence(customer);
}

Routine AquaParkStation::OpenDoor(CancelToken token) {
    const Ref<AquaParkArea> park = aquaParkArea();
    // Raised before the first co_await, so the others polling on the stairs can see that the door
    // is being dealt with.
    park->IsAquaParkOtherTasksActive = true;
    StartOtherTasks();
    co_await WaitFor(&aquaParkDoorTaskFix->OnTaskCompleteEvent, token);
    // Counts slides still to come, not people present: the door stays open until this many have
    // gone down.
    park->CurrentCustomerGroupCount = MAX_CUSTOMER_COUNT;
    park->IsAquaParkSequenceActive = park->IsAquaParkDoorOpen = true;
}

bool AquaParkStation::MaySlide(Ref<Customer> customer) const {
    const Ref<AquaParkArea> park = aquaParkArea();
    // The check for free holders is what RequestSlideHolder relies on when it takes the first one.
    if (!park->IsAquaParkDoorOpen || park->CurrentCustomerAtSlide || aquaParkSlideHolders().empty()) return false;
    const Vec3 door = aquaParkWaitingLine->GetLinePointAtIndex(0)->Position();
    return aquaParkWaitingLine->GetCustomerAtIndex(0) == customer &&
           DistanceControl::GetDistanceSqrWithoutY(customer->Position(), door) < kAtTheDoorSquared;
}

Job AquaParkStation::AquaParkSequence(Ref<Customer> customer) {
    const Ref<AquaParkArea> park = aquaParkArea();
    // Taken before the first co_await, so the check after the slide asks about the source this
    // customer started under.
    const CancelToken group = customersCancellationToken.Token();
    const Ref<AquaParkSlideHolder> holder = RequestSlideHolder();
    holder->ResetHolder();
    park->CurrentCustomerAtSlide = customer;

    co_await holder->AddCustomer(customer);
    aquaParkWaitingLine->RemoveCustomer(customer, true);
    // The callback owns its references because the slide outlasts this coroutine's wait, and
    // usually the coroutine too.
    co_await holder->MoveForward([station = Ref(this), holder] { station->ReleaseSlideHolder(holder); });

    // After an upgrade the counts are those of another group.
    group.ThrowIfCancelled();
    park->CurrentCustomerAtSlide = nullptr;
    if (--park->CurrentCustomerGroupCount <= 0) CloseDoor();
}

void AquaParkStation::CloseDoor() {
    for (const Ref<Task> task : OtherTasks()) CallOff(*task);
    aquaParkArea()->ForgetGroup();
    aquaParkDoorTaskFix->ResetDoor();
}

Ref<AquaParkSlideHolder> AquaParkStation::RequestSlideHolder() {
    const Ref<AquaParkSlideHolder> holder = aquaParkSlideHolders().at(0);
    // A holder in use is out of the list, so nobody else can be given it before
    // ReleaseSlideHolder.
    std::erase(aquaParkSlideHolders(), holder);
    return holder;
}

void AquaParkStation::StopWaitingForCustomer() {
    RideStation::StopWaitingForCustomer();
    aquaParkWaitingLine->CleanLine();
    for (const Ref<AquaParkSlideHolder> holder : aquaParkSlideHolders()) {
        holder->DespawnCustomer();
        holder->ResetHolder();
    }
    aquaParkArea()->CurrentCustomerAtSlide = nullptr;
    // The flag must be read before ForgetGroup clears it, or an open door would not be reset here.
    if (aquaParkArea()->IsAquaParkDoorOpen) aquaParkDoorTaskFix->ResetDoor();
}

}  // namespace mall
