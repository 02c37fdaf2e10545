/*
 * Fills one car from two queues and sends it off when four have boarded. Each visit pays, boards
 * and ends; the one that finds the group full starts RollerCoasterOtherTasks, which leads on to
 * RollerCoasterSequence. Both stations share the car and the area's count and flags, and
 * HasFreeSeat reads these to hold back the next group. The sequence takes no token, so calling off
 * the visits does not stop a moving car.
 */
#include "shops/rides/roller_coaster_area.h"

#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "customers/spawners/ride_spawners.h"
#include "shops/rides/roller_coaster.h"

namespace mall {
namespace {

constexpr float kEagerPace = 1.7f;
constexpr float kSeatCheckSeconds = 0.25f;
constexpr float kPauseAtFarEndSeconds = 1;

}  // namespace

void RollerCoasterArea::OnInstantCustomer(Ref<Customer> customer) {
    StartRoutine(RollerCoasterCustomerSpawner::UpdateLayerRoutineStatic(customer, customerManager->spawnLayer));
}

void RollerCoasterStation::OnValidate() {
    RideStation::OnValidate();
    Require(rollerCoasterArea(), "needs a roller coaster area");
    Require(rollerCoaster && rollerCoasterEnterPoint, "needs a car and a place to board it from");
    Require(std::ssize(rollerCoaster->seatPoints) >= MAX_CUSTOMER_COUNT, "needs a seat for everyone in a group");
}

// ---- A visit

Job RollerCoasterStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await ComeToHead(customer, token);
    // A seat is free before anyone is asked to pay, but it is not reserved. With three aboard,
    // both heads may pay; the first becomes the fourth rider and the other waits in Board for the
    // next ride.
    co_await WaitForFreeSeat(token);
    StartAllTasks();
    co_await WaitFor(&OnSuccess, token);
    TakePayment(customer);

    co_await Board(customer, token);
    if (rollerCoasterArea()->CurrentCustomerCount >= MAX_CUSTOMER_COUNT) RollerCoasterOtherTasks(token);
}

bool RollerCoasterStation::HasFreeSeat() const {
    const Ref<RollerCoasterArea> ride = rollerCoasterArea();
    return !ride->IsRollerCoasterSequenceActive && ride->CurrentCustomerCount < MAX_CUSTOMER_COUNT;
}

Routine RollerCoasterStation::WaitForFreeSeat(CancelToken token) {
    co_await StaticRoutines::AsyncWaitUntil([this] { return HasFreeSeat(); }, token);
    token.ThrowIfCancelled();
}

Routine RollerCoasterStation::Board(Ref<Customer> customer, CancelToken token) {
    // Listed before the wait, so that StopWaitingForCustomer can find a customer who has paid but
    // has no seat.
    ticketHolders_.push_back(customer);
    co_await WaitForFreeSeat(token);
    std::erase(ticketHolders_, customer);

    // Counting before the walk reserves the seat. Counted on arrival, two customers could set off
    // for the last one.
    ++rollerCoasterArea()->CurrentCustomerCount;
    rollerCoaster->AddCustomer(customer);
    co_await customer->StartRoutine(HurryToCar(customer));
    co_await rollerCoaster->SitCustomer(customer);
    // The walk and the sitting down take no token, so a cancelled visit is caught here, before it
    // can start the other tasks.
    token.ThrowIfCancelled();
}

// Hosted by the customer, so that one who is pooled on the way has its usual pace back at once.
Routine RollerCoasterStation::HurryToCar(Ref<Customer> customer) {
    const Ref<AIMovement> legs = customer->aiMovement;
    // The pace is read before it is raised: 1 becomes 1.7 for the walk, then 1 again.
    const Finally slowDown([legs, usualPace = legs->SpeedMultiplier()] {
        if (legs && !legs->IsBeingDestroyed()) legs->SetSpeedMultiplier(usualPace);
    });
    legs->SetSpeedMultiplier(legs->SpeedMultiplier() * kEagerPace);
    co_await legs->MoveToPoint(rollerCoasterEnterPoint->Position());
}

// ---- A ride

Job RollerCoasterStation::RollerCoasterOtherTasks(CancelToken token) {
    const Ref<RollerCoasterArea> ride = rollerCoasterArea();
    // The third and fourth riders may both finish boarding with the count at four; the flag lets
    // one of them through.
    if (std::exchange(ride->IsRollerCoasterOtherTasksActive, true)) co_return;
    co_await WaitForCustomersToSit(token);
    co_await WaitSeconds(kSeatCheckSeconds, token);

    StartOtherTasks();
    co_await WaitFor(&OnSuccess, token);
    ride->IsRollerCoasterOtherTasksActive = false;
    RollerCoasterSequence();
}

Routine RollerCoasterStation::WaitForCustomersToSit(CancelToken token) {
    do {
        co_await WaitSeconds(kSeatCheckSeconds, token);
    } while (!AreAllSeated());
}

bool RollerCoasterStation::AreAllSeated() const {
    // Riders and seats are walked in step, so this relies on Customers keeping its boarding order.
    for (int seat = 0; const Ref<Customer> rider : rollerCoaster->Customers) {
        if (!rollerCoaster->IsCustomerSitting(rider, seat++)) return false;
    }
    return true;
}

Job RollerCoasterStation::RollerCoasterSequence() {
    const Ref<RollerCoasterArea> ride = rollerCoasterArea();
    if (std::exchange(ride->IsRollerCoasterSequenceActive, true)) co_return;
    co_await rollerCoaster->MoveForward();
    co_await WaitSeconds(kPauseAtFarEndSeconds);
    co_await rollerCoaster->MoveBack();
    co_await rollerCoaster->OpenRailGuards();
    // Seats open up once both the flag and the count are reset, by which time the old riders have
    // left Customers and its indexes start at 0 again.
    ride->IsRollerCoasterSequenceActive = false;
    ride->CurrentCustomerCount = 0;
}

// The sequence keeps its flag until it ends, or the next group would board a car that is not there.
void RollerCoasterStation::StopWaitingForCustomer() {
    RideStation::StopWaitingForCustomer();
    for (const Ref<Customer> customer : std::exchange(ticketHolders_, {})) customer->SendBack();
    rollerCoaster->DespawnCustomers();

    const Ref<RollerCoasterArea> ride = rollerCoasterArea();
    // The safety work may have closed the guards partly. During a run this flag is already false,
    // and the sequence opens them itself.
    if (std::exchange(ride->IsRollerCoasterOtherTasksActive, false)) rollerCoaster->OpenRailGuards();
    ride->CurrentCustomerCount = 0;
}

}  // namespace mall
