/*
 * Holds the room checks and journey steps that two-stage stations build on. PickWaitingLine finds
 * the shortest asset line with room, and while a Turn waits, ThrowIfOver ends the journey once its
 * token is cancelled or its customer or place in line is lost. BeginServing starts a line's task,
 * and CheckOut carries the till stage from there to payment.
 */
#include "shops/sequential/two_stage_station.h"

#include <algorithm>

#include "core/static_routines.h"
#include "customers/customer_manager.h"
#include "customers/customer_wear.h"
#include "customers/spawners/periodic_spawner.h"
#include "engine/log.h"
#include "world/areas/area.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// Of the till's task: the item is about to be put on the counter.
constexpr float kLetGoAtProgress = 0.3f;

}  // namespace

void TwoStageStation::OnValidate() {
    Station::OnValidate();
    Require(WaitingLineCash(), "its own line must be a cash line");
    Require(!AssetWaitingLines.empty(), "needs an asset line");
    // AskForWave uses this cast without a test, so a wrong area has to be caught here.
    Require(MyArea.As<IPeriodicSpawnerArea>(), "needs an area that is filled in waves");
}

// ---- Room

int TwoStageStation::GetLineCount() const {
    int count = 0;
    for (const Ref<AssetWaitingLine> line : AssetWaitingLines) count += line->GetLineCount();
    return count;
}

bool TwoStageStation::IsLineAvailable(int lineIndex) const {
    const int last = static_cast<int>(AssetWaitingLines.size()) - 1;
    if (lineIndex < 0 || lineIndex > last) {
        Log::Error("Invalid line index: {0}. Valid range is 0 to {1}.", lineIndex, last);
        return false;
    }
    // Room in the line is not enough: with stationCapacity 4 and four people in the station, an
    // empty line is refused too.
    return !AssetWaitingLines[lineIndex]->IsLimitReached() && IsAvailable();
}

Ref<AssetWaitingLine> TwoStageStation::PickWaitingLine() const {
    Ref<AssetWaitingLine> best;
    for (const Ref<AssetWaitingLine> line : AssetWaitingLines) {
        // The strict comparison leaves ties to the earlier line: counts of 2, 1 and 1 pick index
        // 1.
        if (!line->IsLimitReached() && (!best || line->GetLineCount() < best->GetLineCount())) best = line;
    }
    return best;
}

int TwoStageStation::IndexOf(Ref<AssetWaitingLine> line) const {
    const auto found = std::ranges::find(AssetWaitingLines, line);
    return found == AssetWaitingLines.end() ? -1 : static_cast<int>(found - AssetWaitingLines.begin());
}

// ---- Filling and emptying

void TwoStageStation::InstantSpawnCustomer() {
    for (const Ref<AssetWaitingLine> line : AssetWaitingLines) SpawnAtHeadOf(*line);
}

void TwoStageStation::SpawnAtHeadOf(const AssetWaitingLine& line) {
    const Ref<Customer> customer = MyArea->customerManager->SpawnInstantCustomer(line.HeadPoint());
    customer->AppearAtOnce();
    customer->instantSpawned = true;
    SendCustomer(customer);
}

void TwoStageStation::StopWaitingForCustomer() {
    Station::StopWaitingForCustomer();
    // Their customers are gone, so the stopped tasks must not look like work to a helper.
    for (const Ref<Task> task : taskList) task->taskCompleted = true;
    waitingLine->CleanLine();
    for (const Ref<AssetWaitingLine> line : AssetWaitingLines) line->CleanLine();
}

void TwoStageStation::AskForWave() {
    if (const auto spawner = MyArea.As<IPeriodicSpawnerArea>()->periodicSpawner) spawner->OnTotalPersonZeroed(this);
}

// ---- The steps of a journey

void TwoStageStation::Turn::ThrowIfOver() const {
    // The customer is tested before the line, and Until runs all this ahead of its condition, so a
    // condition may dereference the customer.
    if (token.IsCancelled() || !customer || !line->HasCustomer(customer)) throw Cancelled{};
}

void TwoStageStation::BeginServing(const Turn& turn) {
    currentCustomer = turn.customer;
    turn.line->StartMyTask();
}

Routine TwoStageStation::CheckOut(Turn turn) {
    const Ref<CustomerWear> wear = CustomerWear::Get(turn.customer);
    wear->SetHandSpeed(0);
    BeginServing(turn);

    // This pause takes no token, so a cancel during it shows at the next Until.
    co_await StaticRoutines::wait_03;
    // The hands are emptied as the item goes onto the counter, so this one is watched on every frame.
    Turn closely = turn;
    closely.framesBetweenTests = 1;
    // IsServed ends the wait as well, in case the task finishes without a frame on which progress
    // reads 0.3 or more.
    co_await closely.Until([&] { return turn.line->taskRef->progress() >= kLetGoAtProgress || turn.IsServed(); });
    wear->ReturnToEmpty();
    co_await turn.Until([&] { return turn.IsServed(); });
    TakePayment(turn.customer);
}

void TwoStageStation::Say(std::string_view message) const { Log::Info("[{}] {}", tag_, message); }

}  // namespace mall
