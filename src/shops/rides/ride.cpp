/*
 * Carries customers through the paired queues of a ride and keeps them over an upgrade. ComeToHead
 * brings one to the front, and WaitFor then holds the visit until an event is raised or the token
 * is cancelled. StopWaitingForCustomer ends such waits through that token and puts open tasks back
 * to complete. An upgrade empties the lines into customersAfterUpgrade before the option is
 * chosen, and deals them out again afterwards.
 */
#include "shops/rides/ride.h"

#include <algorithm>

#include "core/static_routines.h"
#include "customers/customer.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr double kInstantSpawnStepSeconds = 0.2;

}  // namespace

// ---- RideArea

void RideArea::OnValidate() {
    Area::OnValidate();
    // An even count gives each index a partner, so NeighborStation stays in range.
    Require(!stations.empty() && stations.size() % 2 == 0, "needs its stations in pairs");
}

Ref<Station> RideArea::NeighborStation(Ref<Station> station) const {
    const auto index = std::ranges::find(stations, station) - stations.begin();
    return stations.at(index % 2 == 0 ? index + 1 : index - 1);
}

Job RideArea::WaitSpawnCustomer() {
    const int stationIndex = customerCounter++ % 2;
    co_await WaitSeconds(kInstantSpawnStepSeconds * customerCounter);

    // Looked up after the wait, since the line may have filled meanwhile. Without a place the
    // spawn is dropped.
    const Ref<Node> place = stations[stationIndex]->waitingLine->GetFirstEmptyLine();
    if (!place) co_return;
    const Ref<Customer> customer = SpawnStandingCustomer(place->Position());
    OnInstantCustomer(customer);
    SendCustomerToStation(customer, stationIndex);
}

void RideArea::BeforeOptionChosen(bool isUpgrade) {
    Area::BeforeOptionChosen(isUpgrade);
    if (!isUpgrade) return;
    // Each is left with no line and no visit, so that it gets exactly one of both back.
    for (const Ref<Station> station : GetActiveStations()) {
        if (station != GetCurrentStation()) station->StopWaitingForCustomer();
        std::ranges::copy(std::exchange(station->waitingLine->lineList, {}), std::back_inserter(customersAfterUpgrade));
    }
}

void RideArea::OnOwnershipOptionChosen(int level, int optionIndex) {
    Area::OnOwnershipOptionChosen(level, optionIndex);
    DealOutWaitingCustomers();
}

void RideArea::DealOutWaitingCustomers() {
    const std::vector<Ref<Station>> open = GetActiveStations();
    // The exchange empties the list, so a second call deals nobody twice. Five customers over two
    // stations go 0, 1, 0, 1, 0; a null entry uses up no turn.
    for (std::size_t dealt = 0; const Ref<Customer> customer : std::exchange(customersAfterUpgrade, {})) {
        if (!customer) continue;
        if (open.empty()) {
            customer->SendBack();
        } else {
            open[dealt++ % open.size()]->SendCustomer(customer);
        }
    }
}

// ---- RideStation

void RideStation::OnValidate() {
    Station::OnValidate();
    Require(taskList.size() >= 2, "needs a task to pay at and one to start the ride");
    Require(std::ranges::all_of(taskList, &Task::startFixed), "needs all its tasks to start complete");
}

void RideStation::OnDisable() {
    if (waitingLine) waitingLine->CleanLine();
}

bool RideStation::IsAvailable() const {
    if (!Station::IsAvailable() || waitingLine->GetLineCount() > 0) return false;
    return MyArea.As<RideArea>()->NeighborStation(node().Get<Station>())->waitingLine->GetLineCount() == 0;
}

void RideStation::TaskBySequence() { taskList.front()->TaskReady(); }

void RideStation::StartOtherTasks() {
    for (const Ref<Task> task : OtherTasks()) task->TaskReady();
}

void RideStation::StopWaitingForCustomer() {
    // A fresh source is in place before the old one is cancelled, so the next visit does not start
    // out cancelled.
    std::exchange(customersCancellationToken, {}).Cancel();
    for (const Ref<Task> task : taskList) CallOff(*task);
    currentCustomer = nullptr;
}

void RideStation::CallOff(Task& task) {
    if (task.taskCompleted) return;
    task.taskCompleted = true;
    task.StopTask();
}

Routine RideStation::ComeToHead(Ref<Customer> customer, CancelToken token) {
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    co_await WaitUntilAtHead(customer, token);
}

Routine RideStation::WaitFor(Event<>* event, CancelToken token) {
    bool raised = false;
    // Declared after the flag it writes to, so it is unsubscribed before the flag goes, also when
    // the wait throws. An event raised before this point is missed.
    const ScopedSubscription listening = event->Add(this, [&raised] { raised = true; });
    co_await StaticRoutines::AsyncWaitUntil([&] { return raised; }, token);
    token.ThrowIfCancelled();
}

}  // namespace mall
