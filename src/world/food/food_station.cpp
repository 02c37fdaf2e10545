/*
 * Serves customers at a food counter one at a time, from joining the line until the tray is gone.
 * WaitForCustomer is the normal visit: it notes the customer in customerCached, waits for the head
 * of the line and a free counter, makes it currentCustomer in BeginTurn, and runs the tasks in
 * ServeMeal. Waits made through Until end the visit when the customer disappears, and Release then
 * frees the slots. Two watchdogs, TrayController and WaitForCustomerBugController, look for a
 * visit that got stuck and resume it through WaitForCustomerRemainder, which does not wait for the
 * line.
 */
#include "world/food/food_station.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/helpers/distance_control.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer_eat.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "world/areas/area.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// Compared with squared distances, so the reach is about 0.63 units. kStrayDistance is a plain
// distance.
constexpr float kOrderingReachSquared = 0.4f;
// The watchdogs are less particular.
constexpr float kRescueReachSquared = 1;
constexpr float kStrayDistance = 10;

bool IsPresent(Ref<Customer> customer) { return customer && customer->node().IsActiveInHierarchy(); }

bool HoldsTray(Ref<Customer> customer) {
    const Ref<CustomerEat> diner = customer ? customer->node().Get<CustomerEat>() : nullptr;
    return diner && diner->currentTray;
}

// Leaves the slot empty.
void DestroyCustomerIn(Ref<Customer>& slot) {
    // The slot is emptied first, so code reached from DestroyCustomer no longer finds the customer
    // in it.
    if (const Ref<Customer> customer = std::exchange(slot, nullptr)) customer->DestroyCustomer();
}

}  // namespace

// ---- Opening and closing

void FoodStation::OnValidate() {
    Station::OnValidate();
    Require(trayTransformRef, "needs a place for the tray");
    Require(!taskList.empty(), "needs a register task");
}

void FoodStation::OnEnable() { foodStations->push_back(this); }

void FoodStation::OnDisable() {
    ReturnTray();
    DestroyCustomerIn(currentCustomer);
    DestroyCustomerIn(customerCached);
    HideSignIfSeatIsFree();
    std::erase(*foodStations, this);
}

void FoodStation::StopWaitingForCustomer() {
    StopAllRoutines();
    Station::StopWaitingForCustomer();
    // One who has paid is no longer in the line, and would wait for its tray for ever.
    DestroyCustomerIn(currentCustomer);
    waitingLine->CleanLine();
    ReturnTray();
}

Ref<FoodStation> FoodStation::HasCustomer(Ref<Customer> customer) {
    const auto found = std::ranges::find_if(*foodStations, [customer](Ref<FoodStation> station) {
        return station->customerCached == customer || station->currentCustomer == customer;
    });
    return found == foodStations->end() ? nullptr : *found;
}

// ---- The tray

bool FoodStation::IsTrayReady() const { return tray && tray->ChildCount() > trayReadyChildCount && AllTasksComplete(); }

void FoodStation::TrySpawnTray() {
    if (!node().IsActiveSelf()) return Destroy(tray);
    if (!tray) tray = Pool::instance->Get(trayType);
    // Also done for a tray that is already there, so a repeated call just puts it back in place.
    tray->SetPosition(trayTransformRef->Position()).SetRotation(trayTransformRef->Rotation());
}

// Without whatever has been put on it, which the next customer would otherwise be served too.
void FoodStation::ReturnTray() {
    if (!tray) return;
    // Child 0 stays with the tray. Index 1 is taken each time because the rest move down: four
    // children make three rounds. Both calls below must detach the child at once, or the loop
    // would not end.
    while (tray->ChildCount() > 1) {
        Node& food = tray->Child(1);
        Pool::instance->ItExists(food) ? Pool::instance->SendBack(food) : Destroy(food);
    }
    Pool::instance->SendBack(std::exchange(tray, nullptr));
}

// ---- A visit

Job FoodStation::WaitForCustomer(Ref<Customer> customer, CancelToken) {
    // Set up before the first wait, so a visit that is cancelled halfway also gives up its slot.
    const Finally release([=, this] { Release(customer); });
    customerCached = customer;
    co_await WaitForTurn(customer);
    BeginTurn(customer);
    co_await ServeMeal(customer);
}

Routine FoodStation::WaitForTurn(Ref<Customer> customer) {
    D("[WAIT] Customer '{0}' approaching wait line point...", customer);
    co_await StationRouting(customer);
    WalkIntoLine(customer);

    D("[WAIT] Waiting for customer '{0}' to reach first in line...", customer);
    // A negative index passes as well as 0.
    co_await Until(customer, [=, this] { return waitingLine->GetCustomerIndex(customer) <= 0; });
    D("[WAIT] Customer '{0}' is first in line. Checking distance...", customer);
    co_await WaitUntilAtHead(customer, {}, kOrderingReachSquared);
    D("[WAIT] Waiting until currentCustomer is released for '{0}'...", customer);
    // Being first is not enough: one who has paid leaves the line but stays currentCustomer until
    // its tray is gone.
    co_await Until(customer, [this] { return !currentCustomer; });
}

void FoodStation::WalkIntoLine(Ref<Customer> customer) {
    const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer);
    // A customer beyond the last point has nowhere to walk yet; AdjustCustomers sends it on once
    // the line has moved up.
    if (!point) return;
    const Vec3 facePoint = targetLookAtCustomer ? targetLookAtCustomer->Position() : Vec3{};
    const auto isAtHead = [self = Ref<FoodStation>(this), customer] {
        return self->SquaredDistanceToHead(customer) < kHeadReachSquared;
    };
    // Started without being awaited, so WaitForTurn can watch the customer's place in line during
    // the walk.
    StartRoutine(
        customer->aiMovement->MoveToPoint(point->Position(), facePoint, AIMovement::kArrivalThreshold, isAtHead));
}

void FoodStation::BeginTurn(Ref<Customer> customer) {
    HideSignIfSeatIsFree();
    // No wait separates these two writes; otherwise TrayController could find both slots empty and
    // take the counter for abandoned.
    customerCached = nullptr;
    currentCustomer = customer;
}

Routine FoodStation::ServeMeal(Ref<Customer> customer) {
    D("[WAIT] Waiting for foodArea upgrade to finish for '{0}'...", customer);
    co_await Until(customer, [this] { return !MyArea->isUpgrading && IsActive(); });

    D("[TASK] Starting all tasks for '{0}'...", customer);
    StartAllTasks();
    bool succeeded = false;
    // The subscription is declared after the flag and so is destroyed before it, which keeps the
    // event from writing to a flag that is gone.
    const ScopedSubscription listening = OnSuccess.Add(this, [&succeeded] { succeeded = true; });
    D("[TASK] Waiting until OnSuccess for '{0}'...", customer);
    co_await Until(customer, [&succeeded] { return succeeded; });

    if (!MyArea->HasEnoughChair()) co_await HoldUntilSeatIsFree(customer);
    D("[TASK] Waiting until tray is null for '{0}'...", customer);
    // The turn outlasts the tasks: the counter stays taken until the tray has left it.
    co_await Until(customer, [this] { return !tray; });
    D("[TASK COMPLETE] Customer '{0}' is now finished.", customer);
}

Routine FoodStation::HoldUntilSeatIsFree(Ref<Customer> customer) {
    D("[TASK] Not enough chairs for '{0}'. Hiding tasks...", customer);
    HideAllTasks();
    // However the visit ends, the next customer needs them.
    const Finally show([this] { ShowAllTasks(true); });
    co_await Until(customer, [this] { return MyArea->HasEnoughChair(); });
    D("[TASK] Chairs now available. Showing tasks for '{0}'...", customer);
}

Routine FoodStation::Until(Ref<Customer> customer, std::function<bool()> condition) {
    // Capturing by reference works because customer and condition are parameters, kept in this
    // coroutine's frame throughout the wait.
    co_await StaticRoutines::AsyncWaitUntil([&] {
        // Tested ahead of the condition, which may therefore use the customer unchecked. The
        // exception unwinds the visit and runs its Finally guards.
        if (!IsPresent(customer)) throw Cancelled{};
        return condition();
    });
}

// A diner who has found a seat gives up its turn by itself, and by now the turn may be somebody else's.
void FoodStation::Release(Ref<Customer> customer) {
    if (currentCustomer == customer) currentCustomer = nullptr;
    if (customerCached == customer) customerCached = nullptr;
}

// ---- Tasks, and the no-seat sign

void FoodStation::StartAllTasks() {
    // A resumed visit may find the customer already holding its tray, and the register must not
    // start over for it.
    if (HoldsTray(currentCustomer)) return;
    Log::Info("start all tasks");
    sequence_.Stop();
    sequence_ = StartRoutine(TaskBySequence());
}

Routine FoodStation::TaskBySequence() {
    // Taking the front, and the span from 1 below, rely on the non-empty list that OnValidate
    // requires.
    const Ref<Task> till = taskList.front();
    till->TaskReady();
    {
        // PassCheck keeps the sign current while the wait below depends on it, and is stopped at
        // the end of this block, also when the sequence is cut short there.
        const RoutineHandle passCheck = StartRoutine(PassCheck());
        const Finally pass([passCheck] { passCheck.Stop(); });
        co_await WaitUntil([=, this] { return till->taskCompleted && tray && !IsNoSeatSignShown(); });
    }
    // The remaining tasks become ready together, once the till is done, a tray is there and the
    // sign is down.
    for (const Ref<Task> task : std::span(taskList).subspan(1)) task->TaskReady();
}

Routine FoodStation::PassCheck() {
    // An area without a sign ends this at once, and IsNoSeatSignShown is then false, so the
    // sequence is not held up.
    while (const Ref<Node> sign = MyArea->NoSeatSign()) {
        sign->SetActive(!MyArea->HasEnoughChair());
        co_await StaticRoutines::wait_02;
    }
}

bool FoodStation::IsNoSeatSignShown() const {
    const Ref<Node> sign = MyArea->NoSeatSign();
    return sign && sign->IsActiveSelf();
}

void FoodStation::HideSignIfSeatIsFree() {
    if (IsNoSeatSignShown() && MyArea->HasEnoughChair()) MyArea->NoSeatSign()->SetActive(false);
}

// ---- Watchdogs

Routine FoodStation::TrayController() {
    while (true) {
        co_await StaticRoutines::wait_1;
        // Comes first so that a counter freed here can be restarted in the same pass.
        DropStrayCustomer();
        if (IsCounterAbandoned()) RestartWithHeadOfLine();
    }
}

void FoodStation::DropStrayCustomer() {
    if (!currentCustomer || Distance(currentCustomer->Position(), trayTransformRef->Position()) <= kStrayDistance)
        return;
    Log::Error("current customer too far from tray");
    currentCustomer = nullptr;
}

bool FoodStation::IsCounterAbandoned() const {
    // A customer noted in customerCached counts as being attended to, even though the counter
    // itself is still empty.
    return !IsPresent(currentCustomer) && !customerCached && (IsTrayReady() || waitingLine->GetLineCount() > 0);
}

void FoodStation::RestartWithHeadOfLine() {
    Destroy(tray);
    // IsCounterAbandoned has established that this slot is empty or holds a customer who is
    // switched off.
    DestroyCustomerIn(currentCustomer);
    Log::Error("tray case!");
    if (const Ref<Customer> head = waitingLine->GetCustomerAtIndex(0)) WaitForCustomerRemainder(head);
}

Routine FoodStation::WaitForCustomerBugController() {
    // Copied because customerCached may pass to a later arrival during the waits. If nobody is
    // noted, Until throws at its first test and the routine ends.
    const Ref<Customer> noted = customerCached;
    co_await Until(noted, [=, this] { return SquaredDistanceToHead(noted) < kRescueReachSquared; });
    // Leaves the normal visit time to reach BeginTurn, after which the loop below has nothing to
    // do.
    co_await StaticRoutines::wait_2;

    while (IsPresent(noted) && currentCustomer != noted) {
        if (!currentCustomer && customerCached == noted && !MyArea->isUpgrading) {
            D("[BUG] Current customer is null, but customerCached is not. Resetting customerCached.", noted);
            WaitForCustomerRemainder(noted);
        }
        co_await StaticRoutines::wait_02;
    }
}

Job FoodStation::WaitForCustomerRemainder(Ref<Customer> customer) {
    const Finally release([=, this] { Release(customer); });
    // The turn is taken before the customer has arrived, the reverse of WaitForCustomer, so the
    // counter counts as occupied during the approach.
    BeginTurn(customer);
    co_await Until(customer, [=, this] {
        // Standing near cashPt will do as well, since a resumed customer may already have moved on
        // from the head of the line.
        return SquaredDistanceToHead(customer) < kRescueReachSquared ||
               (cashPt && DistanceControl::GetDistanceSqrWithoutY(customer->Position(), cashPt->Position()) <
                              kRescueReachSquared);
    });
    co_await ServeMeal(customer);
}

float FoodStation::SquaredDistanceToHead(Ref<Customer> customer) const {
    // Height is ignored. The line needs at least one point, as GetLinePointAtIndex throws without
    // it.
    return DistanceControl::GetDistanceSqrWithoutY(customer->Position(),
                                                   waitingLine->GetLinePointAtIndex(0)->Position());
}

void FoodStation::D(std::string_view message, Ref<Customer> customer) const {
    if (enableDebugLogs) Log::Info("[SequentialTaskStation] {}", Format(message, customer->node().name));
}

}  // namespace mall
