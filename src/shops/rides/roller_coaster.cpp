/*
 * Runs a car along its spline by tweening a percentage, with riders seated in boarding order and
 * sent off at the far end. A rider's index in Customers is also its index in seatPoints. RunOut
 * and ReturnTo are the two halves of a trip, which the coaster and the cabin combine differently.
 * Guards open by a timed tween, but close as the safety task progresses.
 */
#include "shops/rides/roller_coaster.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

// Compared with a squared distance, so a rider may be about 0.32 units off.
constexpr float kSeatedReachSquared = 0.1f;
constexpr float kGuardSeconds = 0.5f;

}  // namespace

// ---- Riders

Job RollerCoaster::SitCustomer(Ref<Customer> customer) {
    // The customer must have been added first: the third one added has index 2 and gets seat 2.
    return customer->Sit(seatPoints.at(std::ranges::find(Customers, customer) - Customers.begin()), true, true);
}

bool RollerCoaster::IsCustomerSitting(Ref<Customer> customer, int index) const {
    const Vec3 seat = seatPoints.at(index)->Position();
    // Height is ignored. Being close is not enough: while the agent is enabled, the customer still
    // counts as walking.
    return DistanceControl::GetDistanceSqrWithoutY(customer->Position(), seat) < kSeatedReachSquared &&
           !customer->aiMovement->agent->IsEnabled();
}

void RollerCoaster::PlayCustomerAnimations() {
    for (const Ref<Customer> rider : Customers) rider->RollerCoaster();
}

void RollerCoaster::DespawnCustomers() {
    // The list is emptied before anyone is sent back, so a second call finds no riders to return
    // again.
    for (const Ref<Customer> rider : std::exchange(Customers, {})) {
        CustomerManager::RemoveCustomerStatic(rider->node());
        rider->SendBack();
    }
}

// ---- Moving

Routine RollerCoaster::MoveForward() {
    PlayCustomerAnimations();
    co_await RunOut();
}

Routine RollerCoaster::MoveBack() { return ReturnTo(startPoint); }

Routine RollerCoaster::RunOut() {
    if (windParticle) windParticle->Play();
    splineFollower->direction = forwardDirection;
    // The cubic ease starts slowly: from 0 to 1, the car is at 0.125 when half the time is up. The
    // way back mirrors this and slows down as it arrives.
    co_await Move(startPoint, endPoint, durationForward, Ease::InCubic);
    if (windParticle) windParticle->Stop();
    DespawnCustomers();
}

Routine RollerCoaster::ReturnTo(float percent) {
    splineFollower->direction = backwardDirection;
    co_await Move(endPoint, percent, durationBack, Ease::OutCubic);
}

Tween RollerCoaster::Move(float from, float to, float duration, Ease ease) {
    const auto place = [this](float percent) { splineFollower->SetPercent(percent); };
    return Tweens::Float(this, from, to, duration, place).SetEase(ease);
}

Job RollerCoaster::OpenRailGuards() {
    if (railGuards.empty()) co_return;
    for (const Ref<Node> guard : railGuards) Tweens::LocalRotate(guard, Vec3{0, 0, railGuardsOpenedRot}, kGuardSeconds);
    co_await WaitSeconds(kGuardSeconds);
}

void RollerCoaster::CloseRailGuards(float progress) {
    // With 90 as open and 0 as closed, a progress of 0.25 gives 67.5.
    const float angle = Lerp(railGuardsOpenedRot, railGuardsClosedRot, progress);
    for (const Ref<Node> guard : railGuards) guard->SetLocalEulerAngles({0, 0, angle});
}

Job Telpher::OpenRailGuards() {
    if (!doorSkinnedMeshRenderer) co_return;
    doorSkinnedMeshRenderer->TweenBlendShape(0, MeshRenderer::kFullWeight, kGuardSeconds);
    co_await WaitSeconds(kGuardSeconds);
}

// A door ignores the progress: a call at any value sets it closing over half a second.
void Telpher::CloseRailGuards(float progress) {
    if (doorSkinnedMeshRenderer) doorSkinnedMeshRenderer->TweenBlendShape(0, 0, kGuardSeconds);
}

// ---- Tasks

void RollerCoasterElectricityFix::OnTaskReady() {
    electricityParticle->Play();
    TaskFixObject::OnTaskReady();
}

void RollerCoasterElectricityFix::OnTaskComplete() {
    electricityParticle->Stop();
    TaskFixObject::OnTaskComplete();
}

void RollerCoasterSafetyTaskFix::OnTaskProgress(float progress) {
    TaskFixObject::OnTaskProgress(progress);
    // The call is virtual, so the same task shuts the guards of a coaster or the door of a cabin.
    rollerCoaster->CloseRailGuards(progress);
}

}  // namespace mall
