/*
 * Takes each customer along a journey: into an asset line, up to its head, through the rack's
 * task, then into the cash line and through checkout. CustomerClothJourney runs the two stages in
 * that order and keeps itself recorded in journeys_ for as long as it lasts. At a fixed interval
 * Watchdog compares the lines with that record, removes customers who are destroyed, inactive or
 * without a journey, and moves a stuck head to its place. Both sides ask the area for a new wave
 * once the last person has gone.
 */
#include "shops/sequential/sequential_task_station.h"

#include <cmath>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer_wear.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "world/areas/area.h"

namespace mall {
namespace {

// Squared, so a rack's customer counts as arrived within 3 units of the head point, heights aside,
// and the till's within about 1.41.
constexpr float kRackReachSquared = 9;
constexpr float kTillReachSquared = 2;

constexpr const char* kWatchdogCall = "Watchdog";
// A head that has moved less than this between two looks is standing still.
constexpr float kShuffleSquared = 0.09f;
constexpr float kMeshSearchRadius = 2;

const char* WhatIsWrongWith(Ref<Customer> stray) {
    if (!stray) return "destroyed";
    return stray->node().IsActiveInHierarchy() ? "orphan" : "inactive";
}

}  // namespace

// ---- Arriving

void SequentialTaskStation::SendCustomer(Ref<Customer> customer) {
    if (IsAlreadyServing(customer)) return;
    const Ref<AssetWaitingLine> line = PickWaitingLine();
    D("Picked line index: {0}", IndexOf(line));
    if (!line) {
        D("No available waiting line. Customer sent back.");
        return customer->SendBack();
    }
    D("Customer sent to line: {0}", IndexOf(line));
    CustomerClothJourney(customer, line);
}

void SequentialTaskStation::SendCustomerSpecificLine(int lineIndex, Ref<Customer> customer) {
    D("Customer sent specifically to line {0}", lineIndex);
    // A bad index makes at() throw std::out_of_range; a negative one does too, since it turns into
    // a huge unsigned number.
    CustomerClothJourney(customer, AssetWaitingLines.at(lineIndex));
}

void SequentialTaskStation::InstantSpawnCustomer() {
    D("Instant spawn customer triggered");
    TwoStageStation::InstantSpawnCustomer();
}

void SequentialTaskStation::StopWaitingForCustomer() {
    D("Stopping all customer wait logic");
    TwoStageStation::StopWaitingForCustomer();
}

void SequentialTaskStation::OnOptionChosen() {
    D("Option chosen");
    TwoStageStation::OnOptionChosen();
}

// ---- The journey

Job SequentialTaskStation::CustomerClothJourney(Ref<Customer> customer, Ref<AssetWaitingLine> lineToGo) {
    D("CustomerClothJourney started");
    lineToGo->AddCustomer(customer);
    const Journey journey{++journeysBegun_, CancelSource::Linked(customersCancellationToken.Token())};
    // Stored before the first co_await, because the watchdog takes anyone in a line without an
    // entry here for an orphan.
    journeys_[customer] = journey;
    // By its end the customer may already have begun another journey here.
    const Finally forget([self = Ref(this), number = journey.number] {
        // Matching by number and not by customer spares a later journey: if journey 5 was replaced
        // by 8, the end of 5 finds no entry numbered 5, and 8 stays. The station itself may be
        // gone by then, hence the test of self.
        if (self) std::erase_if(self->journeys_, [=](const auto& entry) { return entry.second.number == number; });
    });

    co_await CustomerToClothAsset({customer, lineToGo, journey.cancellation.Token()});
    co_await WaitForCustomer(customer, journey.cancellation.Token());
    CustomerWear::Get(customer)->OnClothStationComplete(MyArea);

    // A journey that was cancelled does not get this far, so Watchdog asks for the wave itself
    // after a cleanup.
    if (TotalPersonCount() > 0) co_return;
    D("Total person count is 0. Notifying spawner.");
    AskForWave();
}

Routine SequentialTaskStation::CustomerToClothAsset(Turn turn) {
    const Ref<Customer> customer = turn.customer;
    D("[START] Moving customer to cloth asset | Customer: {0}, LineIndex: {1}", customer->node().name,
      IndexOf(turn.line.As<AssetWaitingLine>()));
    co_await StationRouting(customer, turn.token);

    // Looked up only after the routing, since the line may have moved up meanwhile: someone who
    // joined third may now be second.
    const Ref<Node> point = turn.line->GetCustomersLinePoint(customer);
    if (!point) throw Cancelled{};  // the watchdog will find the customer without a journey
    D("Target customer point acquired at {0}", PointText(point->Position()));
    D("Customer moving to point: {0}, LookAt: {1}", PointText(point->Position()), PointText(turn.line->LookAtPoint()));
    // This walk is not awaited; the two waits below hold the journey until the customer is first
    // and near enough.
    customer->WalkTo(point->Position(), turn.line->LookAtPoint());
    D("Customer reached move point: {0}", PointText(customer->Position()));

    D("Waiting until customer is at index 0 in waiting line...");
    co_await turn.Until([&] { return turn.IsFirst(); });
    D("Customer is now at index 0 in the waiting line");
    D("Waiting until distance to line point < 3f...");
    D("Current distance squared: {0}", turn.line->SquaredDistanceToHead(*customer));
    co_await turn.Until([&] { return turn.IsWithin(kRackReachSquared); });
    D("Customer is within 3f range to line point");

    D("Assigned as currentCustomer");
    D("Starting customer task...");
    BeginServing(turn);
    D("Waiting 1 second before checking taskAfterCompleted...");
    co_await WaitSeconds(kLeastSecondsAtRack, turn.token);
    D("Waiting for taskAfterCompleted flag...");
    co_await turn.Until([&] { return turn.IsServed(); });

    D("Task is marked as completed");
    D("Removing customer from line");
    D("Adjusting remaining customers in line");
    LeaveLine(turn);
    D("[END] Customer task completed and line adjusted for {0}", customer->node().name);
}

Job SequentialTaskStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    D("Waiting for customer");
    const Turn turn{customer, WaitingLineCash(), token, StaticRoutines::kPollingFrames};
    turn.line->AddCustomer(customer);
    const Ref<Node> point = turn.line->GetCustomersLinePoint(customer);
    if (!point) throw Cancelled{};

    co_await customer->WalkTo(point->Position(), turn.line->LookAtPoint());
    // Both are tested together, as the first in line may still be on the way to the head point.
    co_await turn.Until([&] { return turn.IsFirst() && turn.IsWithin(kTillReachSquared); });
    co_await CheckOut(turn);
}

// ---- The watchdog

void SequentialTaskStation::OnEnable() {
    InvokeRepeating(kWatchdogCall, WatchdogInterval, WatchdogInterval, [this] { Watchdog(); });
}

void SequentialTaskStation::OnDisable() {
    CancelInvoke(kWatchdogCall);
    // A sighting kept here would count the time spent disabled as standing still.
    headWatch_.clear();
}

void SequentialTaskStation::Watchdog() {
    if (MyArea->isUpgrading || MyArea->GetCurrentStation() != this || TotalPersonCount() == 0) return;

    bool removed = WatchLine(*WaitingLineCash(), kTillReachSquared);
    // The |= still calls WatchLine when removed is already true, so no asset line goes unwatched.
    for (const Ref<AssetWaitingLine> line : AssetWaitingLines) removed |= WatchLine(*line, kRackReachSquared);
    if (!removed || TotalPersonCount() > 0) return;
    Log::Warning("[StationWatchdog] {}: station empty after cleanup, notifying spawner", node().name);
    AskForWave();
}

bool SequentialTaskStation::WatchLine(ClothWaitingLine& line, float reachSquared) {
    const int before = line.GetLineCount();
    // Runs from the back, so an erase shifts only customers already looked at: with three in line,
    // removing index 1 moves the old index 2, which has been checked.
    for (int index = before - 1; index >= 0; --index) {
        const Ref<Customer> customer = line.lineList[index];
        if (!customer || !customer->node().IsActiveInHierarchy() || !journeys_.contains(customer)) {
            RemoveStray(line, index);
        }
    }
    const bool removed = line.GetLineCount() < before;
    if (removed) line.AdjustCustomers();
    WatchHead(line, reachSquared);
    return removed;
}

void SequentialTaskStation::RemoveStray(ClothWaitingLine& line, int index) {
    const Ref<Customer> stray = line.lineList[index];
    Log::Warning("[StationWatchdog] {0}: removing {1} customer {2} from {3} (index {4}, last command {5})", node().name,
                 WhatIsWrongWith(stray), stray ? stray->node().name : "null", line.node().name, index,
                 stray ? stray->LastExecutedCommand : "-");

    line.lineList.erase(line.lineList.begin() + index);
    // Only the head is being served, so removing someone further back must leave the line's task
    // running.
    if (index == 0) line.StopMyTask();
    if (stray == currentCustomer) currentCustomer = nullptr;
    if (auto journey = journeys_.extract(stray)) journey.mapped().cancellation.Cancel();
    if (stray && stray->node().IsActiveInHierarchy()) stray->SendBack();
}

void SequentialTaskStation::WatchHead(ClothWaitingLine& line, float reachSquared) {
    const Ref<Customer> head = line.CurrentCustomer();
    if (!head || line.SquaredDistanceToHead(*head) < reachSquared) {
        headWatch_.erase(line);
        return;
    }

    Sighting& last = headWatch_[line];
    // The position is kept from the last reset, not from the last look, so slow creeping adds up:
    // at 0.1 units a look, the fourth look sees 0.4, more than the allowed 0.3, and the clock
    // starts again. A new head restarts it too.
    if (last.customer != head || DistanceControl::GetDistanceSqr(last.position, head->Position()) > kShuffleSquared) {
        last = {head, head->Position(), Time::Now()};
    } else if (const double stood = Time::Now() - last.time; stood >= StuckSeconds) {
        Log::Warning(
            Format("[StationWatchdog] {0}: line head {1} stuck {2:0}s at {3} ({4:0.0} m from {5}), moving it to the "
                   "line point",
                   node().name, head->node().name, stood, PointText(head->Position()),
                   std::sqrt(line.SquaredDistanceToHead(*head)), line.node().name));
        // Forgetting the sighting gives the head a fresh 30 seconds before it is moved again.
        headWatch_.erase(line);
        MoveToHead(*head, line);
    }
}

void SequentialTaskStation::MoveToHead(Customer& customer, const ClothWaitingLine& line) {
    const Vec3 target = NavMesh::SamplePosition(line.HeadPoint(), kMeshSearchRadius).value_or(line.HeadPoint());
    if (const Ref<NavAgent> agent = customer.aiMovement->agent; agent && agent->IsEnabled()) {
        agent->Warp(target);
    } else {
        customer.node().SetPosition(target);
    }
    // The mesh point may lie up to 2 units from the head point. At 1.8 units, 3.24 squared is
    // inside a rack's 9 but outside the till's 2, so this walk has to cover the rest.
    customer.WalkTo(line.HeadPoint(), line.GetLinePointAtIndex(0)->Parent()->Position());
}

}  // namespace mall
