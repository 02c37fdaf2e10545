/*
 * Offers a spot for a stroll and runs the customer's stay there. Points list themselves with
 * CustomerManager while enabled, which draws a free one at random.
 */
#include "customers/customer_roam_point.h"

#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/random.h"

namespace mall {

void CustomerRoamPoint::OnEnable() { CustomerManager::CustomerRoamPoints->push_back(this); }

void CustomerRoamPoint::OnDisable() { std::erase(*CustomerManager::CustomerRoamPoints, Ref(this)); }

Vec2 CustomerRoamPoint::GetVariation() const { return Random::InsideUnitCircle() * radius; }

// Tries a random place within the radius first, then the centre, so a bad offset alone does not
// lose the spot.
std::optional<Vec3> CustomerRoamPoint::PickSpot() const {
    const Vec2 offset = GetVariation();
    const auto spot = NavMesh::SamplePosition(Position() + Vec3{offset.x, 0, offset.y}, maxDistance);
    return spot ? spot : NavMesh::SamplePosition(Position(), maxDistance);
}

Routine CustomerRoamPoint::OnArrive(Ref<Customer> customer) {
    const float stay = Random::Range(randomWaitingTime.x, randomWaitingTime.y);
    if (lookAtTransform) customer->aiMovement->LookAt(lookAtTransform->Position());
    if (sit) co_await Sit(customer);
    // Sit has already waited its own time: 5 seconds of sitting and a stay of 3 make 8 in all.
    co_await WaitSeconds(stay);
    if (sit) customer->StandUp();
    isOccupied_ = false;
}

Routine CustomerRoamPoint::Sit(Ref<Customer> customer) {
    if (!sitPoint) sitPoint = node();
    co_await customer->Sit(sitPoint, false, true);
    co_await WaitSeconds(sitDuration);
}

}  // namespace mall
