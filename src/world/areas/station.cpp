/*
 * Serves a line of customers, each with a coroutine that takes it along the walkway, to its line
 * point, to the head, through the tasks and to payment. These coroutines share the waiting line,
 * whose order decides who is served next, and a cancel source that StopWaitingForCustomer
 * replaces. Task completions reach the visit being served through CheckIsSuccess and OnSuccess, so
 * the subscriptions made in Start must exist before the tasks of a visit are done.
 */
#include "world/areas/station.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "economy/money/money_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "world/agents/ai_movement.h"
#include "world/areas/area.h"
#include "world/areas/waiting_line.h"
#include "world/areas/walks.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// A customer this near a point of the line needs no walkway.
constexpr float kNearTheLine = 0.5f;
// Everyone cuts the walkway's corners a little differently.
constexpr float kTightestCornerSquared = 0.3f;
// As squares, the two limits stand for about 0.55 and 1 unit.
constexpr float kWidestCornerSquared = 1;

}  // namespace

void Station::OnValidate() {
    if (!MyArea) MyArea = node().GetInParent<Area>();
    Require(MyArea, "needs an area");
    Require(waitingLine, "needs a waiting line");
}

bool Station::IsAvailable() const { return IsActive() && !waitingLine->IsLimitReached() && !MyArea->isUpgrading; }

// ---- Visits

void Station::SendCustomer(Ref<Customer> customer) {
    // Queued before the visit starts, since its waits throw for a customer who is not in the line.
    waitingLine->AddCustomer(customer);
    WaitForCustomer(customer, customersCancellationToken.Token());
}

Job Station::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    co_await WaitUntilAtHead(customer, token);
    co_await Serve(customer, token);
    TakePayment(customer);
}

Routine Station::StationRouting(Ref<Customer> customer, CancelToken token) {
    if (std::exchange(customer->instantSpawned, false) || MyArea->checkPoints.empty()) co_return;
    const Ref<AIMovement> movement = customer->aiMovement;
    // A walk already under way ends first, because the order of the check points is taken from
    // where the customer then stands.
    co_await StaticRoutines::AsyncWaitUntil([movement] { return !movement->IsMoving(); }, token);

    const RoutingClaim claim(this, routingCustomers, customer);
    for (const Ref<Node> point : FromNearest(MyArea->checkPoints, customer->Position())) {
        if (waitingLine->GetMinDistanceToLine(customer) < kNearTheLine) break;
        const float reach = Random::Range(kTightestCornerSquared, kWidestCornerSquared);
        co_await customer->StartRoutine(movement->MoveToPoint(point->Position(), {}, reach, {}, false));
        // The token is not handed to the walk above, so a cancelled visit stops here, once that
        // walk has ended.
        token.ThrowIfCancelled();
    }
}

Routine Station::WalkToLinePoint(Ref<Customer> customer) {
    if (const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer)) {
        co_await customer->WalkTo(point->Position(), targetLookAtCustomer ? targetLookAtCustomer->Position() : Vec3{});
    }
}

Routine Station::WaitUntilAtHead(Ref<Customer> customer, CancelToken token, float reachSquared) {
    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return waitingLine->GetCustomerAtIndex(0) == customer;
    });

    // Created only when the customer is first, so the time spent queueing behind others does not
    // count as a stall.
    StallWatch stall(customer);
    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        const Vec3 head = waitingLine->GetLinePointAtIndex(0)->Position();
        // Squared and without height: the default limit of 0.2 is about 0.45 units.
        if (DistanceControl::GetDistanceSqrWithoutY(customer->Position(), head) < reachSquared) return true;
        // Sends the whole line to its points again, except those on the walkway, who would be
        // pulled off it.
        if (stall.HasStalled()) waitingLine->AdjustCustomers(routingCustomers);
        return false;
    });
}

Routine Station::Serve(Ref<Customer> customer, CancelToken token) {
    currentCustomer = customer;
    StartAllTasks();

    bool served = false;
    // The handler writes to a local, so the subscription is bound to this scope and ends with it,
    // even when the wait throws.
    const ScopedSubscription listening = OnSuccess.Add(this, [&served] { served = true; });
    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return served;
    });
}

void Station::TakePayment(Ref<Customer> customer) {
    // No moving up yet; the line is adjusted once, below.
    waitingLine->RemoveCustomer(customer, false);
    GenerateIncome(customer->Position());
    waitingLine->AdjustCustomers();
}

void Station::ThrowIfVisitIsOver(Ref<Customer> customer, const CancelToken& token) const {
    // Throwing leaves the whole visit from inside a wait, so the steps after it, payment included,
    // do not run.
    if (token.IsCancelled() || !waitingLine->HasCustomer(customer)) throw Cancelled{};
}

void Station::GenerateIncome(Vec3 sourcePosition) {
    MoneyManager::Instance()->GenerateIncome(moneyStorage, sourcePosition, MyArea->customerManager->spawnLayer,
                                             kIncomePerCustomer);
}

void Station::StopWaitingForCustomer() {
    StopAllTasks();
    // A fresh source is in place before the old one is cancelled, so visits started later get a
    // live token.
    std::exchange(customersCancellationToken, {}).Cancel();

    // currentCustomer also holds the one served last. Having a place in the line is what tells a
    // customer still being served from one who has paid.
    if (!currentCustomer || !waitingLine->HasCustomer(currentCustomer)) return;
    waitingLine->RemoveCustomer(currentCustomer, false);
    Log::Info("customer removed from line to destroy: ");
    std::exchange(currentCustomer, nullptr)->DestroyCustomer();
}

void Station::CheckCustomers() {
    // Loops over a copy, as the visits started here work on the line itself. Join leaves each
    // customer at its place, so the order holds.
    for (const Ref<Customer> customer : std::vector(waitingLine->lineList)) SendCustomer(customer);
}

// ---- Tasks

void Station::SubscribeToTasks() {
    for (const Ref<Task> task : taskList) task->OnTaskComplete.Add(this, &Station::CheckIsSuccess);
}

void Station::CheckIsSuccess() {
    // With three tasks, the first two completions pass without effect and the third raises the
    // event, in whatever order they come.
    if (AllTasksComplete()) OnSuccess.Raise();
}

bool Station::AllTasksComplete() const { return std::ranges::all_of(taskList, &Task::taskCompleted); }

void Station::StartAllTasks() {
    for (const Ref<Task> task : taskList) task->TaskReady();
}

void Station::StopAllTasks() {
    for (const Ref<Task> task : taskList) task->StopTask();
}

void Station::ShowAllTasks(bool checkTaskIsActive) {
    for (const Ref<Task> task : taskList) task->ShowTask(checkTaskIsActive);
}

void Station::HideAllTasks() {
    for (const Ref<Task> task : taskList) task->HideTask();
}

}  // namespace mall
