/*
 * Registers the shop under its type while enabled, and spreads customers over its stations, the
 * shortest line first. Between BeforeOptionChosen for an upgrade and OnOwnershipOptionChosen, a
 * customer sent without a named station is turned back. Most other queries rest on IsInService,
 * which treats a lone station differently from several.
 */
#include "world/areas/area.h"

#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "shops/shop_manager.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/food/chair.h"
#include "world/tasks/task.h"

namespace mall {

void Area::OnValidate() {
    if (stations.empty()) stations = node().GetAllInChildren<Station>(Search::IncludeInactive);
    if (!customerManager) customerManager = node().GetInParent<CustomerManager>();
    Require(customerManager, "needs a customer manager");
}

void Area::OnEnable() {
    // TryAdd keeps the first shop of a type and refuses a second.
    const bool registered = ShopManager::Instance()->Shops.TryAdd(ownershipType, this);
    Require(registered, "another shop is already open as " + EnumName(ownershipType));
}

// A second shop of the type was refused, and leaves the first one registered as it goes.
void Area::OnDisable() {
    const auto shops = ShopManager::Instance();
    // The manager may already be gone.
    if (shops && shops->FindShop(ownershipType) == this) shops->Shops.erase(ownershipType);
}

// ---- Customers

void Area::SendCustomer(Ref<Customer> customer, bool overrideIsFull) {
    // Recorded even when the customer is then sent back.
    lastGetStation = GetAvailableStation(overrideIsFull);
    if (isUpgrading) {
        customer->SendBack();
    } else {
        SendCustomer(customer, lastGetStation, false);
    }
}

void Area::SendCustomer(Ref<Customer> customer, Ref<Station> station, bool overrideIsFull) {
    // A station named by the caller is used without asking whether it is full; only a null one is
    // replaced by a search.
    if (!station) station = GetAvailableStation(overrideIsFull);
    if (!station) return Log::Error("Cinema station err");

    customer->roamingState = CustomerRoamingState::WalkingToStation;
    station->SendCustomer(customer);
    customer->WaitAtStationOnArrival();
}

void Area::SendCustomerToStation(Ref<Customer> customer, int stationIndex) {
    Log::Info("sending customer to station");
    // An index out of range throws.
    SendCustomer(customer, stations.at(stationIndex), false);
}

Job Area::WaitSpawnCustomer() {
    Ref<Station> station;
    co_await StaticRoutines::AsyncWaitUntil([&] {
        // Chosen afresh at each check, as another station may have become the better one. The line
        // must also have a free place, because the customer is spawned standing on it.
        station = GetAvailableStation(false);
        return station && !station->waitingLine->IsFilled();
    });
    SendCustomer(SpawnStandingCustomer(station->waitingLine->GetFirstEmptyLine()->Position()), station, false);
}

Ref<Customer> Area::SpawnStandingCustomer(Vec3 position) const {
    const Ref<Customer> customer = customerManager->SpawnInstantCustomer(position);
    customer->AppearAtOnce();
    return customer;
}

// ---- Stations

Ref<Station> Area::GetAvailableStation(bool overrideIsFull) const {
    // A lone station is not asked whether it is active, only whether its line has reached the
    // limit, and overrideIsFull waives even that.
    if (stations.size() == 1) {
        const Ref<Station> only = stations.front();
        if (only->IsSequential()) Log::Error("sequential task station is not supported for single station areas");
        return overrideIsFull || !only->waitingLine->IsLimitReached() ? only : nullptr;
    }

    Ref<Station> best;
    for (const Ref<Station> station : stations) {
        if (!station || !(overrideIsFull ? station->IsActive() : station->IsAvailable())) continue;
        // Strictly fewer, so a tie goes to the station listed first: with lines of 3, 1 and 1 the
        // second is chosen.
        if (!best || station->waitingLine->GetLineCount() < best->waitingLine->GetLineCount()) best = station;
    }
    return best;
}

bool Area::IsInService(Ref<Station> station) const { return station && (stations.size() == 1 || station->IsActive()); }

Ref<Station> Area::GetCurrentStation() const {
    // The first in list order, however long its line is.
    const auto first = std::ranges::find_if(stations, [this](Ref<Station> station) { return IsInService(station); });
    return first == stations.end() ? nullptr : *first;
}

std::vector<Ref<Station>> Area::GetActiveStations() const {
    std::vector<Ref<Station>> active = stations;
    std::erase_if(active, [this](Ref<Station> station) { return !IsInService(station); });
    return active;
}

Ref<WaitingLine> Area::GetWaitingLine() const {
    const Ref<Station> station = GetCurrentStation();
    return station ? station->waitingLine : nullptr;
}

// ---- Seats for eating

bool Area::HasEnoughChair() const { return Chair::AvailableChairCount(node().Get<Area>()) > 0; }

// Asks only whether the type has an entry, not whether a chair is free.
bool Area::HasChair() const { return Chair::chairList->contains(ownershipType); }

// ---- Purchases

void Area::BeforeOptionChosen(bool isUpgrade) {
    const Ref<Station> station = GetCurrentStation();
    // Without a station in service nothing is held up and the event is not raised.
    if (!isUpgrade || !station) return;
    isUpgrading = true;
    station->StopWaitingForCustomer();
    OnBeforeOptionChosen.Raise();
}

void Area::OnOwnershipOptionChosen(int level, int optionIndex) {
    Level = level;
    OptionIndex = optionIndex;
    // Cleared before CheckCustomers, so that a customer sent here from then on is no longer turned
    // back.
    isUpgrading = false;
    if (const Ref<Station> station = GetCurrentStation()) {
        station->CheckCustomers();
        station->OnOptionChosen();
    }
}

void TaskHavingArea::OnValidate() {
    Area::OnValidate();
    auto found = node().GetAllInChildren<Task>(Search::IncludeInactive);
    // A list of the right length is kept as it is, along with its order.
    if (found.size() != taskList.size()) taskList = std::move(found);
}

}  // namespace mall
