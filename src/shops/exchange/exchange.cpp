/*
 * Takes each customer of an exchange counter through one routine: join the line, wait to be its
 * front, have the tasks done, pay and leave. A customer's index in lineList is also the index of
 * its point, so each departure moves the rest up. Task completions reach the routine being served
 * through OnSuccess.
 */
#include "shops/exchange/exchange.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "economy/money/money_manager.h"
#include "world/areas/station.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr int kCrowdedLine = 4;

}  // namespace

// ---- The area

void ExchangeArea::OnValidate() {
    if (exchangeStations.empty()) exchangeStations = node().GetAllInChildren<ExchangeStation>(Search::IncludeInactive);
}

void ExchangeArea::SendCustomer(Ref<Customer> customer) {
    const Ref<ExchangeStation> station = GetAvailableStation();
    station ? station->SendCustomer(customer) : customer->ExecuteCommand(CustomerCommand::LeaveAirport);
}

Ref<ExchangeStation> ExchangeArea::GetAvailableStation() const {
    Ref<ExchangeStation> best;
    for (const Ref<ExchangeStation> station : exchangeStations) {
        // The limit stands in until a station is found; after that the best one so far has to be
        // beaten. With lines of 4, 2 and 2 the second station wins, as an equal count does not
        // replace it.
        const int toBeat = best ? best->GetLineCount() : kCrowdedLine;
        if (station->node().IsActiveInHierarchy() && station->GetLineCount() < toBeat) best = station;
    }
    return best;
}

// ---- A counter

void ExchangeStation::OnValidate() {
    Require(moneyStorage, "needs a money pile");
    Require(maxWaitingCount <= std::ssize(linePoints), "admits more customers than it has points");
}

void ExchangeStation::Start() {
    for (const Ref<Task> task : taskList) task->OnTaskComplete.Add(this, &ExchangeStation::CheckIsSuccess);
}

Ref<Node> ExchangeStation::AvaiableLinePoint() const {
    // The size of the line is the index of the first free point: with room for three and two
    // waiting it is linePoints[2].
    return GetLineCount() < maxWaitingCount ? linePoints[lineList.size()] : nullptr;
}

void ExchangeStation::SendCustomer(Ref<Customer> customer) {
    // This has to come first, because the routine joins the line and picks a point without
    // checking for room.
    if (!AvaiableLinePoint()) return customer->ExecuteCommand(CustomerCommand::LeaveAirport);
    StartRoutine(WaitRoutineForCustomer(customer));
}

Routine ExchangeStation::WaitRoutineForCustomer(Ref<Customer> customer) {
    lineList.push_back(customer);
    WalkToPlace(GetLineCount() - 1);
    co_await StaticRoutines::wait_1;
    co_await WaitUntil([&] { return lineList.front() == customer; });
    co_await CoroutineUtils::WaitUntilBool([&] {
        return DistanceControl::GetDistanceSqrWithoutY(customer->Position(), linePoints.front()->Position()) <
               Station::kHeadReachSquared;
    });
    co_await Serve();

    // The customer has to be out of the list before the others are moved, or they would be sent to
    // the places they already have.
    std::erase(lineList, customer);
    GenerateIncome(customer->Position());
    AdjustLineMembers();
    customer->ExecuteCommand(CustomerCommand::LeaveAirport);
}

Routine ExchangeStation::Serve() {
    StartAllTasks();
    bool served = false;
    // The subscription ends with this routine and, being declared after the flag it writes to, is
    // destroyed before it.
    const ScopedSubscription listening = OnSuccess.Add(this, [&served] { served = true; });
    co_await CoroutineUtils::WaitUntilBool([&served] { return served; });
}

void ExchangeStation::StartAllTasks() {
    for (const Ref<Task> task : taskList) task->TaskReady();
}

void ExchangeStation::CheckIsSuccess() {
    if (std::ranges::all_of(taskList, &Task::taskCompleted)) OnSuccess.Raise();
}

void ExchangeStation::AdjustLineMembers() {
    for (int place = 0; place < GetLineCount(); ++place) WalkToPlace(place);
}

void ExchangeStation::WalkToPlace(int place) {
    lineList[place]->WalkTo(linePoints[place]->Position(), linePoints.front()->Parent()->Position());
}

void ExchangeStation::GenerateIncome(Vec3 sourcePosition) {
    MoneyManager::Instance()->GenerateIncome(moneyStorage, sourcePosition, kGroundFloorLayer, kIncomePerCustomer);
}

}  // namespace mall
