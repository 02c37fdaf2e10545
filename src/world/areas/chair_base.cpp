/*
 * Takes one customer through its stay on a seat. Sit claims the seat at once, walks the customer
 * to the move point and then seats it; Leave frees the seat, hops the customer back to the move
 * point and routes it on by the type of the seat's area. The flag and the customer reference are
 * separate state: the flag drops when leaving begins, the reference only when it ends.
 */
#include "world/areas/chair_base.h"

#include "core/helpers/distance_control.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "world/areas/area.h"

namespace mall {
namespace {

constexpr float kSitDownReachSquared = 2;
constexpr float kSeatedReachSquared = 1;
constexpr float kHopHeight = 1;
constexpr float kHopSeconds = 0.35f;

// Neither destroyed nor back in the pool.
bool IsInTheMall(Ref<Customer> customer) { return customer && customer->node().IsActiveInHierarchy(); }

}  // namespace

void ChairBase::OnValidate() { Require(sittingPoint && movePoint, "needs a sitting point and a move point"); }

// An area set beforehand lasts only if none lies above the seat.
void ChairBase::OnCreate() {
    if (const Ref<Area> nearest = node().GetInParent<Area>()) area = nearest;
}

Job ChairBase::Sit(Ref<Customer> customer) {
    Occupy(customer);
    co_await customer->StartRoutine(customer->aiMovement->MoveToPoint(movePoint->Position(), {}, kSitDownReachSquared));
    co_await customer->Sit(sittingPoint, false, true);
}

// The seat is free from the first line on, so CurrentCustomer may be the next sitter by the time of the last.
Job ChairBase::Leave() {
    const Ref<Customer> leaver = Vacate();
    if (!leaver) co_return;
    // Runs on every way out, the early return included. The comparison spares a new sitter who
    // took over during the hop.
    const Finally forget([this, leaver] {
        if (CurrentCustomer == leaver) CurrentCustomer = nullptr;
    });

    co_await HopOff(leaver);
    // The hop takes time in which the customer may be pooled, and so does the hook below, hence a
    // check after each.
    if (!IsInTheMall(leaver)) co_return;
    co_await OnBeforeExitRoute(leaver);
    if (IsInTheMall(leaver)) leaver->RouteOn(area->ownershipType);
}

Routine ChairBase::HopOff(Ref<Customer> leaver) {
    leaver->StandUp();
    leaver->ResetCustomer();
    co_await Tweens::Jump(leaver->node(), movePoint->Position(), kHopHeight, 1, kHopSeconds);
}

bool ChairBase::IsCustomerSitting() const {
    // An enabled agent rules a customer out, however near it stands. Otherwise the squared
    // distance counts, height aside: 0.9 units away gives 0.81 and passes.
    if (!CurrentCustomer || CurrentCustomer->aiMovement->agent->IsEnabled()) return false;
    return DistanceControl::GetDistanceSqrWithoutY(CurrentCustomer->Position(), sittingPoint->Position()) <
           kSeatedReachSquared;
}

void ChairBase::Occupy(Ref<Customer> customer) {
    CurrentCustomer = cachedCurrentCustomer = customer;
    IsOccupied = true;
}

Ref<Customer> ChairBase::Vacate() {
    IsOccupied = false;
    return Sitter();
}

Ref<Customer> ChairBase::Sitter() {
    if (!CurrentCustomer) {
        // Once for the seat and once for the customer.
        for (int line = 0; line < 2; ++line) Log::Error("Current customer null, using cached customer");
        // Stored as well as returned, so that the clean-up in Leave finds the same customer.
        CurrentCustomer = IsInTheMall(cachedCurrentCustomer) ? cachedCurrentCustomer : nullptr;
    }
    return CurrentCustomer;
}

}  // namespace mall
