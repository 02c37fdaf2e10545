/*
 * Leads customers with a reservation through the waiting line to a random free lounger, or sends
 * them away if none is fit for use. WaitForCustomer keeps the reservation in
 * `currentCustomerCount` until the customer has left the line, then hands over to the chair's Sit
 * for the rest of the stay. `currentCustomer` is set between reaching the front and leaving the
 * line, which tells StopWaitingForCustomer whether there is a reservation to give back.
 */
#include "shops/pools/pool_area.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/text/point_text.h"
#include "world/areas/waiting_line.h"

namespace mall {
namespace {

constexpr float kGateReachSquared = 0.5f;

bool IsFree(Ref<PoolChair> chair) { return chair->isAvailable(); }

}  // namespace

// ---- The area

int PoolArea::availablePersonCount() const {
    const auto station = GetAvailableStation(false).As<PoolStation>();
    // No station, or an upgrade under way, gives 0. Places at other stations are not added.
    return station && !isUpgrading ? station->availablePersonCount() : 0;
}

Ref<Station> PoolArea::GetOpenedStation() const {
    const auto open = std::ranges::find_if(stations, [](Ref<Station> station) { return station->IsActive(); });
    return open == stations.end() ? nullptr : *open;
}

// ---- Loungers

void PoolStation::OnValidate() {
    AreaTaskStation::OnValidate();
    if (chairs.empty()) AssignChairs();
}

void PoolStation::AssignChairs() {
    chairs = node().GetAllInChildren<PoolChair>(Search::IncludeInactive);
    D(Format("Assigned {0} chairs from children.", chairs.size()));
}

int PoolStation::availableChairCount() const { return static_cast<int>(std::ranges::count_if(chairs, IsFree)); }

Ref<PoolChair> PoolStation::GetRandomAvailableChair() const {
    const Ref<PoolChair> chair = EnumerableExtensions::GetRandomElementMatch(chairs, IsFree);
    D(chair ? "Picked available chair: " + chair->node().name : "No available chair to pick.");
    return chair;
}

// ---- A visit

Job PoolStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    const std::string name = customer->node().name;
    D(
        Format("Customer [{0}] arrived to wait line. currentCustomerCount={1}, availableChairCount={2}, "
               "availablePersonCount={3}",
               name, currentCustomerCount, availableChairCount(), availablePersonCount()));
    co_await PassThroughLine(customer, token);

    // No co_await may come between this and the chair's Occupy, or another visit could see a place
    // too many. With 3 free chairs and 2 reservations there is 1 place; the decrement makes it 3 -
    // 1 = 2, and occupying the chair brings it back to 1.
    --currentCustomerCount;
    const Ref<PoolChair> chair = GetRandomAvailableChair();
    if (!IsUsable(chair)) co_return customer->ExecuteCommand(CustomerCommand::LeaveAirport);
    D("Sending customer to sit on chair: " + chair->node().name);
    co_await chair->Sit(customer);
    // Sit returns after the whole stay, so the customer has gone by now; hence the name copied at
    // the start.
    D(Format("Customer [{0}] seated. currentCustomerCount={1}", name, currentCustomerCount));
}

Routine PoolStation::PassThroughLine(Ref<Customer> customer, CancelToken token) {
    if (const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer)) {
        D("Moving customer to wait point @ " + PointText(point->Position()));
        StartRoutine(WalkToLinePoint(customer));
    }
    D("Waiting until customer reaches front of the line (index 0)...");
    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return waitingLine->GetCustomerIndex(customer) == 0;
    });

    currentCustomer = customer;
    D("Customer is at front. Waiting for close distance (< 0.5f)...");
    co_await WaitUntilAtHead(customer, token, kGateReachSquared);
    D("Removing customer from waiting line (keep position=true)...");
    // The exchange runs before the call, so `currentCustomer` is already empty when the line
    // changes. From here on the decrement belongs to WaitForCustomer, and StopWaitingForCustomer
    // will not take off the same reservation.
    waitingLine->RemoveCustomer(std::exchange(currentCustomer, nullptr), true);
}

bool PoolStation::IsUsable(Ref<PoolChair> chair) const {
    if (!chair) {
        D("No available chair found. Sending customer to leave.");
        return false;
    }
    // Being available means neither dirty nor occupied, and AssignChairs gathers inactive chairs
    // too, so activity has to be checked here.
    if (chair->node().IsActiveInHierarchy()) return true;
    Log::Error("Chair is not active in hierarchy");
    D("Chair inactive, sending customer to leave.");
    return false;
}

void PoolStation::StopWaitingForCustomer() {
    // Must precede the base class, which destroys the customer. With a count of 3 and one customer
    // at the front, 2 remain for those behind.
    if (currentCustomer && waitingLine->HasCustomer(currentCustomer)) --currentCustomerCount;
    AreaTaskStation::StopWaitingForCustomer();
}

void PoolStation::D(std::string_view msg) const {
    if (enableDebugLogs) Log::Info("[PoolStation] {}", msg);
}

}  // namespace mall
