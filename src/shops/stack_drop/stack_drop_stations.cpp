/*
 * Plays out a customer's visit to a toilet, massage seat or ATM. SendCustomer keeps the customer
 * in cachedCustomer and starts the station's own routine, which walks the customer in, plays the
 * animation, starts the station's tasks, takes the payment and sees the customer out. The steps
 * read cachedCustomer, so Release, which clears it, has to come last, and a station can handle one
 * customer at a time. The supply fix at the end lets its task progress only while the player's
 * storage has the supply.
 */
#include "shops/stack_drop/stack_drop_stations.h"

#include <utility>

#include "core/static_routines.h"
#include "customers/customer_activities.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "world/storage/player_storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

constexpr float kHopHeight = 0.5f;

constexpr float kTurnRoundSeconds = 1;
constexpr float kToiletHopSeconds = 0.3f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kDoorSeconds = 0.5f;
constexpr float kOpenDoorDepth = 0.5f;

constexpr float kSeatReachSquared = 3;
constexpr float kSeatHopSeconds = 0.4f;
constexpr float kSeatTurnSeconds = 0.2f;
constexpr float kSeatResetSeconds = 0.2f;

constexpr float kMachineReachSquared = 0.2f;

void HopOnto(Node& body, Ref<Node> place) {
    // The parent comes first, because the jump's local zero means the place itself only once the
    // body hangs under it.
    body.SetParent(place);
    Tweens::LocalJump(body, {}, kHopHeight, 1, kToiletHopSeconds);
}

}  // namespace

// ---- SelfServiceStation

void SelfServiceStation::SendCustomer(Ref<Customer> customer, Ref<StackDropArea> areaForRouting) {
    // Stored before the routine starts, since the routine reads it from its first step.
    cachedCustomer = customer;
    customer->visualing->SelectIdleAnimation();
    StartRoutine(SendCustomerRoutine(areaForRouting));
}

Routine SelfServiceStation::Approach(Ref<StackDropArea> areaForRouting, Ref<Node> point, Ref<Node> facing,
                                     float threshold) {
    // Without an area the customer walks straight to the point.
    if (areaForRouting) co_await areaForRouting->StationRouting(cachedCustomer);
    co_await cachedCustomer->aiMovement->MoveToPoint(point->Position(), facing->Position(), threshold);
}

Routine SelfServiceStation::StartTasksDelayed() {
    // Callers start this beside their own steps, so the customer moves on meanwhile; it does not
    // touch cachedCustomer and may outlast Release.
    co_await StaticRoutines::wait_1;
    StartTasks();
}

void SelfServiceStation::TakePayment() const { toiletArea_->GenerateIncome(cachedCustomer->Position() + kUp); }

RoutineHandle SelfServiceStation::WalkToExit() const {
    return cachedCustomer->WalkTo(toiletArea_->GetExitPoint()->Position());
}

void SelfServiceStation::Release(OwnershipType routedAs) {
    cachedCustomer->RouteOn(routedAs);
    cachedCustomer = nullptr;
}

// ---- Toilet

void Toilet::Start() { taskList.at(0)->OnTaskComplete.Add(this, &Toilet::CloseDoor); }

Routine Toilet::SendCustomerRoutine(Ref<StackDropArea>) {
    co_await cachedCustomer->WalkTo(toiletDoorPoint->Position());
    OpenDoor();
    co_await cachedCustomer->WalkTo(toiletWayPoint->Position());
    co_await CustomerToiletAnimation();

    StartTasks();
    co_await WalkToExit();
    // Taken after the walk, so the income appears at the exit; the seat and the ATM take theirs
    // before it.
    TakePayment();
    Release(OwnershipType::Toilet);
}

Routine Toilet::CustomerToiletAnimation() {
    const Ref<Node> body = cachedCustomer->node();
    const Ref<Animator> animator = cachedCustomer->GetAnimator();
    animator->SetTrigger("toiletBegun");
    cachedCustomer->visualing->TurnBackwards(kTurnRoundSeconds);
    co_await WaitSeconds(kTurnRoundSeconds);

    animator->SetTrigger("toiletSit");
    // None of these is awaited: hop, turn and door run side by side for 0.3, 0.5 and 0.5 seconds.
    HopOnto(*body, customerSitPosition);
    Tweens::LocalRotate(body, Vec3{}, kSettleSeconds);
    blur->SetActive(true);
    CloseDoor();
    co_await StaticRoutines::wait_3;

    blur->SetActive(false);
    OpenDoor();
    animator->SetTrigger("toiletGetup");
    HopOnto(*body, customerGetUpPosition);
    co_await WaitSeconds(kToiletHopSeconds);
    // The body is freed only when the hop has had its 0.3 seconds; sooner, the local zero it is
    // heading for would become the world's origin.
    body->SetParent(nullptr);
}

void Toilet::OpenDoor() { SwingDoor(openRotation, kOpenDoorDepth); }

void Toilet::CloseDoor() { SwingDoor(closedRotation, 1); }

void Toilet::SwingDoor(Vec3 angles, float depthScale) const {
    // The door may still be swinging the other way, and two sets of tweens would pull at the same
    // angles and scale.
    Tweens::Kill(doorTransform);
    Tweens::LocalRotate(doorTransform, angles, kDoorSeconds);
    Tweens::Scale(doorTransform, Axis::Z, depthScale, kDoorSeconds);
}

// ---- MassageSeat

Routine MassageSeat::SendCustomerRoutine(Ref<StackDropArea> areaForRouting) {
    const Ref<Node> body = cachedCustomer->node();
    co_await Approach(areaForRouting, seatPos, seatLookPos, kSeatReachSquared);
    Tweens::Jump(body, seatPos->Position(), kHopHeight, 1, kSeatHopSeconds);
    // The delay equals the length of the hop, so the turn runs from 0.4 to 0.6 seconds, after
    // landing.
    Tweens::LookAt(body, seatLookPos->Position(), kSeatTurnSeconds).SetDelay(kSeatHopSeconds);
    co_await body->Get<CustomerMassage>()->CustomerMassageAnimation(massageTime, seatRenderer);

    StartRoutine(StartTasksDelayed());
    co_await Tweens::Jump(body, jumpPos->Position(), kHopHeight, 1, kSeatHopSeconds);
    TakePayment();
    co_await WalkToExit();
    // All massage rooms share their routes.
    Release(OwnershipType::MassageRoom);
}

void MassageSeat::OnTaskComplete() { seatRenderer->TweenBlendShape(0, 0, kSeatResetSeconds); }

// ---- ATM

Routine ATM::SendCustomerRoutine(Ref<StackDropArea> areaForRouting) {
    co_await Approach(areaForRouting, atmPos, atmLookPos, kMachineReachSquared);
    co_await cachedCustomer->node().Get<CustomerATM>()->CustomerATMAnimation(atmAnimation, atmTransform);

    StartRoutine(StartTasksDelayed());
    TakePayment();
    co_await WalkToExit();
    Release(RoutedAs());
}

// ---- Restocking

void SupplyTaskFixObject::OnTaskEnter() {
    // The test is passed as a function, so it follows what the player holds at the time it runs.
    myTaskFill->SetCanProgressTask(this, [this] { return PlayerStorage::instance->HasType(supply_); });
}

}  // namespace mall
