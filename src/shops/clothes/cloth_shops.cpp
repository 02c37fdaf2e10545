/*
 * Chooses a clothes station for a customer and takes the customer through the visit. ClothArea
 * picks the station, SendCustomer or SendCustomerSpecificLine starts a CustomerClothJourney, and
 * that coroutine runs the stages in order: a place in an asset line, a turn at its head, then
 * either the cabins or the till and a stroll to the exit. Both kinds of line are worked through a
 * Turn and StepUpToHead, so a change to those touches the racks and the till alike. A journey that
 * ends with nobody left in the station asks for the next wave.
 */
#include "shops/clothes/cloth_shops.h"

#include <string>

#include "customers/customer_wear.h"
#include "engine/random.h"
#include "engine/text/point_text.h"
#include "world/areas/walks.h"

namespace mall {
namespace {

constexpr float kReachSquared = 3;
constexpr float kShareThatPaysHere = 0.7f;
constexpr float kStrollSeconds = 2.5f;

}  // namespace

// ---- ClothArea

void ClothArea::OnValidate() {
    Area::OnValidate();
    Require(exitPos, "needs an exit point");
    // Rebuilt from nothing, so a repeated validation adds no station twice.
    clothStations_.clear();
    for (const Ref<Station> station : stations) {
        if (const auto clothStation = station.As<ClothStation>()) clothStations_.push_back(clothStation);
    }
}

Ref<Station> ClothArea::GetAvailableStation(bool) const {
    if (clothStations_.size() == 1) return clothStations_.front()->CanTakeCustomer() ? clothStations_.front() : nullptr;

    // With line counts of 4, 2 and 2 the second station wins: the comparison is strict, so the
    // earlier of two equals stays. If no station is available the result is null.
    Ref<ClothStation> best;
    for (const Ref<ClothStation> station : clothStations_) {
        if (station->IsAvailable() && (!best || station->GetLineCount() < best->GetLineCount())) best = station;
    }
    return best;
}

// ---- ClothStation

void ClothStation::OnValidate() {
    TwoStageStation::OnValidate();
    Require(MyArea.As<ClothArea>(), "needs a clothes area");
    // InstantSpawnCustomer uses each number below instantSpawnExtra as an index into the lines: 3
    // lines allow at most 3 extras, at indexes 0 to 2.
    Require(instantSpawnExtra <= std::ssize(AssetWaitingLines), "has more extra customers than lines to put them in");
}

int ClothStation::GetLineCount() const {
    const int count = TwoStageStation::GetLineCount();
    D("Total line count: {0}", count);
    return count;
}

bool ClothStation::CanTakeCustomer() const {
    const bool hasRoom = TwoStageStation::CanTakeCustomer();
    D("Can take customer: {0}", hasRoom);
    return hasRoom;
}

void ClothStation::SendCustomer(Ref<Customer> customer) {
    // Without this return, a repeated call would start a second journey for the same customer.
    if (IsAlreadyServing(customer)) return;
    const Ref<AssetWaitingLine> line = PickWaitingLine();
    if (!line) {
        D("No available waiting line found.");
        D("No available line, sending customer back.");
        return customer->SendBack();
    }
    D("Picked line: {0}", line->node().name);
    D("Added customer to line {0}", line->node().name);
    CustomerClothJourney(customer, line);
}

void ClothStation::SendCustomerSpecificLine(int lineIndex, Ref<Customer> customer) {
    D("Added customer to specific line index {0}", lineIndex);
    CustomerClothJourney(customer, AssetWaitingLines.at(lineIndex));
}

void ClothStation::InstantSpawnCustomer() {
    D("Instant spawning customers...");
    TwoStageStation::InstantSpawnCustomer();
    for (int line = 0; line < instantSpawnExtra; ++line) SpawnAtHeadOf(*AssetWaitingLines[line]);
}

void ClothStation::StopWaitingForCustomer() {
    TwoStageStation::StopWaitingForCustomer();
    D("All lines cleaned.");
}

void ClothStation::OnOptionChosen() {
    D("Option chosen, notifying periodic spawner.");
    TwoStageStation::OnOptionChosen();
}

// ---- The journey

Job ClothStation::CustomerClothJourney(Ref<Customer> customer, Ref<AssetWaitingLine> lineToGo) {
    // Taken once at the start and handed to the later stages, so the whole visit answers to one
    // token.
    const CancelToken token = customersCancellationToken.Token();
    const std::string name = customer->node().name;
    lineToGo->AddCustomer(customer);
    D("Customer {0} starting journey at {1}", name, lineToGo->node().name);
    D("[START] Customer {0} beginning routing to cloth asset ({1})", name, lineToGo->node().name);

    D("[PHASE 1] Routing customer {0} to station...", name);
    co_await StationRouting(customer, token);
    D("[PHASE 1 COMPLETE] Station routing finished for {0}.", name);

    D("[PHASE 2] Getting line point for {0}...", name);
    // The place in the line was taken before the routing and may be gone when that ends. A
    // customer without a point leaves, and never reaches the racks or the till.
    if (lineToGo->GetCustomersLinePoint(customer)) {
        co_await CustomerToClothAsset({customer, lineToGo, token});
        if (!TrySendToCabins(customer)) co_await PayAndLeave(customer, token);
    } else {
        customer->ExecuteCommand(CustomerCommand::LeaveAirport);
    }

    // If the count reads 2, 1 and 0 as three journeys end, only the third asks for a wave.
    if (TotalPersonCount() > 0) co_return;
    D("All customers served — triggering periodic spawner callback.");
    AskForWave();
}

Routine ClothStation::CustomerToClothAsset(Turn turn) {
    const std::string name = turn.customer->node().name;
    const Vec3 place = turn.line->GetCustomersLinePoint(turn.customer)->Position();
    D("[PHASE 2 COMPLETE] Line point obtained: {0}", PointText(place));

    D("[PHASE 3] Moving {0} to assigned line point...", name);
    co_await turn.customer->WalkTo(place, turn.line->LookAtPoint());
    D("[PHASE 3 COMPLETE] {0} reached near line position.", name);

    D("[PHASE 4] Waiting until {0} reaches front of line...", name);
    co_await turn.Until([&] { return turn.IsFirst(); });
    D("[PHASE 4 COMPLETE] {0} is now first in line.", name);

    D("[PHASE 5] Waiting until {0} is within 3 units of line start...", name);
    co_await StepUpToHead(turn);
    D("[PHASE 5 COMPLETE] {0} is within precise range of line start.", name);

    BeginServing(turn);
    D("[PHASE 6] Task started for customer {0}.", name);
    // Comes before the test for completion, so even a customer who is served at once spends this
    // long at the rack.
    co_await WaitSeconds(kLeastSecondsAtRack);

    D("[PHASE 7] Waiting for task completion for {0}...", name);
    co_await turn.Until([&] { return turn.IsServed(); });
    D("[PHASE 7 COMPLETE] Task completed for {0}.", name);

    LeaveLine(turn);
    D("[END] Customer {0} finished asset interaction and was removed from line.", name);
}

// No watchdog looks after these lines, so a head whose walk fell short is sent again from here.
Routine ClothStation::StepUpToHead(Turn turn) {
    StallWatch stall(turn.customer);
    co_await turn.Until([&] {
        // Only reaching the head makes the test true. A stall prompts a correction, and the wait
        // goes on.
        if (turn.IsWithin(kReachSquared)) return true;
        if (stall.HasStalled()) turn.line->AdjustCustomers(routingCustomers);
        return false;
    });
}

bool ClothStation::TrySendToCabins(Ref<Customer> customer) {
    const Ref<CustomerWear> wear = CustomerWear::Get(customer);
    // A draw of 0.65 pays here, while 0.8 goes on to the other tests. TryGoToClothChange stands
    // last, so it is called only for a customer whom the draw and the area both let through.
    if (Random::Value() <= kShareThatPaysHere || MyArea->NoGoClothChange || !wear->TryGoToClothChange()) return false;
    wear->SetHandSpeed(1);
    D("Customer {0} is changing clothes.", customer->node().name);
    return true;
}

Routine ClothStation::PayAndLeave(Ref<Customer> customer, CancelToken token) {
    // WaitForCustomer joins the till line without testing for room, so a full line has to be
    // caught here. That customer leaves without paying.
    if (waitingLine->IsFilled()) co_return customer->ExecuteCommand(CustomerCommand::LeaveAirport);
    co_await WaitForCustomer(customer, token);

    // The walk is not awaited: the visit goes on after kStrollSeconds, whether or not the exit has
    // been reached.
    customer->WalkTo(MyArea.As<ClothArea>()->exitPos->Position());
    co_await WaitSeconds(kStrollSeconds);
    if (const Ref<CustomerWear> wear = CustomerWear::Get(customer)) wear->OnClothStationComplete(MyArea);
    D("Customer {0} completed station flow.", customer->node().name);
}

Job ClothStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    const Turn turn{customer, WaitingLineCash(), token};
    // Joining comes first, because the walk below needs the point that belongs to the customer's
    // place in this line.
    turn.line->AddCustomer(customer);
    co_await customer->WalkTo(turn.line->GetCustomersLinePoint(customer)->Position(), turn.line->LookAtPoint());
    co_await turn.Until([&] { return turn.IsFirst(); });
    co_await StepUpToHead(turn);

    D("Customer {0} is at the cashier.", customer->node().name);
    co_await CheckOut(turn);
    D("Customer {0} payment complete.", customer->node().name);
}

}  // namespace mall
