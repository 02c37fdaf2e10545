/*
 * Leads customers who hold a reservation through the waiting line to a free kart, and reports how
 * many more could come. WaitForCustomer queues, gives up the reservation, picks a kart and stays
 * with the ride until Sit returns. Reservations in `currentCustomerCount` are subtracted from the
 * free karts, so the count must fall when a customer leaves the line. An upgrade takes two steps:
 * the track is emptied before the option is chosen, and waiting visits are cancelled afterwards.
 */
#include "shops/go_kart/go_kart_area.h"

#include <algorithm>

#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "shops/counters/attraction_counters.h"
#include "shops/go_kart/go_kart.h"
#include "world/areas/waiting_line.h"

namespace mall {

// ---- GoKartStation

void GoKartStation::OnValidate() {
    AreaTaskStation::OnValidate();
    if (karts.empty()) AssignKarts();
}

void GoKartStation::AssignKarts() {
    karts = node().GetAllInChildren<GoKart>(Search::IncludeInactive);
    D(Format("Assigned {0} karts from children.", std::ssize(karts)));
}

int GoKartStation::availableKartCount() const {
    return IsActive() ? static_cast<int>(std::ranges::count_if(karts, &GoKart::isAvailable)) : 0;
}

Ref<GoKart> GoKartStation::GetRandomAvailableKart() const {
    std::vector<Ref<GoKart>> free = karts;
    std::erase_if(free, [](Ref<GoKart> kart) { return !kart->isAvailable(); });
    if (free.empty()) {
        D("No available kart to pick.");
        return {};
    }
    // The list is not empty here, and the index relies on Range leaving out its upper bound.
    const Ref<GoKart> kart = free[Random::Range(0, static_cast<int>(free.size()))];
    D("Picked available kart: " + kart->node().name);
    return kart;
}

Job GoKartStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    const std::string name = customer->node().name;
    Log::Info(Format("[GoKartStation] WaitForCustomer started. Token cancelled: {0}", token.IsCancelled()));
    D(Format("Customer [{0}] arrived. currentCustomerCount={1}, availableKartCount={2}", name, currentCustomerCount,
             availableKartCount()));
    co_await QueueUp(customer, token);

    Log::Info("[GoKartStation] Customer close enough, finding kart...");
    waitingLine->RemoveCustomer(customer, true);
    // The reservation turns into a kart. With 4 free karts and 2 reservations there are 2 places;
    // the decrement makes that 4 - 1 = 3, and it is 2 again once the kart counts as taken. A
    // customer who finds no kart has given up the reservation all the same.
    --currentCustomerCount;
    const Ref<GoKart> kart = GetRandomAvailableKart();
    if (!kart) {
        D("No available kart. Sending customer to leave.");
        customer->ExecuteCommand(CustomerCommand::LeaveAirport);
        co_return;
    }

    D("Sending customer to kart: " + kart->node().name);
    co_await kart->Sit(customer);
    D(Format("Customer [{0}] finished ride. currentCustomerCount={1}", name, currentCustomerCount));
}

Routine GoKartStation::QueueUp(Ref<Customer> customer, CancelToken token) {
    // Not awaited: the customer walks while the index is polled below.
    StartRoutine(WalkToLinePoint(customer));
    Log::Info("[GoKartStation] Waiting for front of line...");
    co_await StaticRoutines::AsyncWaitUntil([&] {
        // Asked at every poll. A visit that ends here never reaches the decrement in
        // WaitForCustomer, so whoever ends it must settle the reservation, as EmptyLine does.
        ThrowIfVisitIsOver(customer, token);
        return waitingLine->GetCustomerIndex(customer) == 0;
    });

    Log::Info("[GoKartStation] Customer at front of line");
    currentCustomer = customer;
    Log::Info("[GoKartStation] Waiting for close distance...");
    co_await WaitUntilAtHead(customer, token, AIMovement::kArrivalThreshold);
}

void GoKartStation::ResetAfterUpgrade() {
    D("ResetAfterUpgrade");
    EmptyLine();
    for (const Ref<GoKart> kart : karts) {
        // The rider goes first, since resetting a kart leaves its rider to the caller.
        if (kart->CurrentCustomer) kart->CurrentCustomer->DestroyCustomer();
        kart->ResetForUpgrade();
    }
    currentCustomer = nullptr;
}

void GoKartStation::OnUpgrade() {
    D("OnUpgrade");
    EmptyLine();
    // The member holds a fresh source before the old one is cancelled, so a token taken from it
    // afterwards is live.
    std::exchange(customersCancellationToken, {}).Cancel();
}

// Every reservation is held by somebody in the line.
void GoKartStation::EmptyLine() {
    waitingLine->CleanLine();
    currentCustomerCount = 0;
}

void GoKartStation::D(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[GoKartStation] {}", message);
}

// ---- GoKartArea

void GoKartArea::OnValidate() {
    Area::OnValidate();
    // Counting places and clearing the track dereference this cast unchecked.
    for (const Ref<Station> station : stations) Require(station.As<GoKartStation>(), "has a station without karts");
}

int GoKartArea::availablePersonCount() const {
    if (isUpgrading || !GetAvailableStation(false)) return 0;
    int places = 0;
    for (const Ref<Station> station : stations) places += station.As<GoKartStation>()->availablePersonCount();
    return places;
}

Ref<Station> GoKartArea::GetOpenedStation() const {
    const auto first = std::ranges::find_if(stations, &Station::IsActive);
    return first == stations.end() ? nullptr : *first;
}

void GoKartArea::BeforeOptionChosen(bool isUpgrade) {
    if (isUpgrade) ClearTrack();
    Area::BeforeOptionChosen(isUpgrade);
}

void GoKartArea::ClearTrack() {
    for (const Ref<Station> station : stations) station.As<GoKartStation>()->ResetAfterUpgrade();
    if (pathManager) {
        // A kart left in this list could keep the start zone blocked for the next ride.
        pathManager->ClearActiveKarts();
    } else {
        Log::Warning("[GoKartArea] pathManager is NULL! Assign it in Inspector.");
    }
    if (helmetStation) helmetStation->ResetAfterUpgrade();
}

void GoKartArea::OnOwnershipOptionChosen(int level, int optionIndex) {
    Area::OnOwnershipOptionChosen(level, optionIndex);
    if (const auto station = GetCurrentStation().As<GoKartStation>()) station->OnUpgrade();
}

}  // namespace mall
