/*
 * Brings a viewer to its seat, and keeps the seat's damage in the blend shape itself, with no
 * separate flag for it. Sit claims the seat before the walk and sets `isSitting_` as its last
 * step, which is what a show waits for. Leave breaks the seat, and the room's repair task brings
 * the weight back to zero by passing its progress to FixChair.
 */
#include "shops/cinema/cinema_chair.h"

#include <limits>

#include "core/helpers/component_extensions.h"
#include "core/helpers/distance_control.h"
#include "customers/customer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "shops/cinema/cinema_station.h"

namespace mall {
namespace {

// Compared with squared distances, so 2 means a reach of about 1.41 units.
constexpr float kSitDownReachSquared = 2;
// A walk that gains less than this has got nowhere.
constexpr float kLeastGainSquared = 0.1f;
constexpr int kFruitlessWalksAllowed = 3;
constexpr float kExitReachSquared = 1;

constexpr float kBreakSeconds = 0.5f;
constexpr float kLitterSeconds = 0.35f;

bool HoldsPopcorn(const Customer& customer) {
    const Ref<Node> popcorn = customer.visualing->GetAccessory(CustomerAccessoryTypes::Popcorn);
    return popcorn && popcorn->IsActiveInHierarchy();
}

}  // namespace

void CinemaChair::OnValidate() {
    ChairBase::OnValidate();
    Require(chairRenderer && dirt, "needs a seat to break and litter to leave");
}

// A random turn keeps the litter from looking the same at every seat.
void CinemaChair::Start() { dirt->SetLocalEulerAngles(WithY(dirt->LocalEulerAngles(), Random::Range(0.0f, 360.0f))); }

// ---- Viewers

Job CinemaChair::Sit(Ref<Customer> customer) {
    // Claimed before the walk, so that the station does not offer the seat to somebody else in the
    // meantime.
    Occupy(customer);
    co_await customer->StartRoutine(WalkToSeat(customer));
    if (HoldsPopcorn(*customer)) {
        co_await customer->Popcorn(sittingPoint);
    } else {
        co_await customer->Sit(sittingPoint, false, true);
    }
    isSitting_ = true;
}

Routine CinemaChair::WalkToSeat(Ref<Customer> customer) {
    // The end of its walk to the line would switch the agent off under this one.
    customer->aiMovement->StopMoving();

    // Starting from infinity, the first walk always counts as a gain.
    float distance = std::numeric_limits<float>::infinity();
    for (int fruitlessWalks = 0; fruitlessWalks < kFruitlessWalksAllowed;) {
        co_await customer->aiMovement->MoveToPointBasic(movePoint->Position(), [] {});
        const float left = DistanceControl::GetDistanceSqrWithoutY(customer->Position(), movePoint->Position());
        if (left <= kSitDownReachSquared) co_return;
        // Only fruitless walks in a row add up. Going from 9 to 8.95 gains 0.05 and counts, as
        // does ending farther away, while going from 9 to 5 sets the count back to 0.
        fruitlessWalks = std::exchange(distance, left) - left < kLeastGainSquared ? fruitlessWalks + 1 : 0;
    }
    Log::Warning(
        "[CinemaChair] STUCK FIX: customer '{}' could not reach the move point of '{}' over the navigation mesh "
        "(squared distance {:.2f}). Leaving the loop so that it can sit down.",
        customer->node().name, node().name, distance);
}

Job CinemaChair::Leave() {
    BreakChair();
    // The base class needs a viewer to send off, so the cached one stands in if the current one
    // has been cleared.
    if (!CurrentCustomer) CurrentCustomer = cachedCurrentCustomer;
    return ChairBase::Leave();
}

Routine CinemaChair::OnBeforeExitRoute(Ref<Customer> customer) {
    const Ref<CinemaStation> room = node().GetInParent<CinemaStation>();
    if (!customer || !room || room->waitingLine->linePoints.empty()) co_return;
    const Vec3 head = room->waitingLine->GetLinePointAtIndex(0)->Position();
    co_await customer->StartRoutine(customer->aiMovement->MoveToPoint(head, {}, kExitReachSquared));
}

void CinemaChair::Release() {
    CurrentCustomer = nullptr;
    IsOccupied = isSitting_ = false;
}

// ---- Damage

void CinemaChair::BreakChair() {
    // The weight starts to rise from here, so IsBroken turns true only once the tween has moved it
    // off zero.
    TweenExtensions::DOBlendShape(chairRenderer, 0, MeshRenderer::kFullWeight, kBreakSeconds);
    dirt->SetActive(true);
    dirt->SetLocalScale(0);
    Tweens::Scale(dirt, 1, kLitterSeconds).SetEase(Ease::OutBack);
}

void CinemaChair::FixChair(float progress) {
    // At a progress of 0.25 the damage is 0.75, which gives three quarters of the full weight and
    // litter at a scale of 0.75.
    const float damage = Clamp01(1 - progress);
    SetBlendShape(damage * MeshRenderer::kFullWeight);
    dirt->SetLocalScale(damage);
    isSitting_ = false;
}

float CinemaChair::GetBlendShape(int index) const { return chairRenderer->GetBlendShapeWeight(index); }

void CinemaChair::SetBlendShape(float value, int index) { chairRenderer->SetBlendShapeWeight(index, value); }

// ---- The repair

void CinemaChairTaskFix::OnValidate() {
    if (!cinemaStation) cinemaStation = node().GetInParent<CinemaStation>();
    Require(cinemaStation, "needs a cinema station");
}

void CinemaChairTaskFix::OnTaskProgress(float progress) {
    for (const Ref<CinemaChair> chair : cinemaStation->chairs) {
        // FixChair sets the damage from the progress alone, so without this test an early progress
        // would damage a whole seat.
        if (chair->IsBroken()) chair->FixChair(progress);
    }
}

void CinemaChairTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    // Sets the exact zero that IsBroken tests for, whatever the last progress was.
    for (const Ref<CinemaChair> chair : cinemaStation->chairs) chair->SetBlendShape(0);
}

}  // namespace mall
