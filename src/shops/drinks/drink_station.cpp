#include "shops/drinks/drink_station.h"

#include <algorithm>
#include <utility>

#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/log.h"
#include "shops/drinks/drink_chair.h"
#include "ui/effects/material_effects.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr float kSecondsBetweenTurns = 0.1f;

}  // namespace

void DrinkArea::OnCreate() {
    if (NoSeatObject) WorldBubbleSorting::Lift(NoSeatObject);
}

bool DrinkArea::CustomerPickCondition() const {
    const Ref<DrinkStation> station = GetAvailableStation(false).As<DrinkStation>();
    return station && GetWaitingLine()->GetLineCount() <= station->GetAvailableChairCount();
}

void DrinkStation::OnValidate() {
    Station::OnValidate();
    if (chairs.empty()) chairs = node().GetAllInChildren<DrinkChair>(Search::IncludeInactive);
    Require(!chairs.empty(), "needs seats");
    Require(!taskList.empty(), "needs a till");
    Require(trayPoint, "needs a place for the tray");
}

// ---- Seats

int DrinkStation::GetAvailableChairCount() const {
    return static_cast<int>(std::ranges::count_if(chairs, &DrinkChair::IsFree));
}

Ref<DrinkChair> DrinkStation::GetAvailableChair() const {
    const auto free = std::ranges::find_if(chairs, &DrinkChair::IsFree);
    return free == chairs.end() ? nullptr : *free;
}

Job DrinkStation::CheckChairBug(Ref<Customer> customer, Ref<ChairBase> currentChair) {
    co_await StaticRoutines::wait_05;
    if (!customer) co_return;
    for (const Ref<DrinkChair> chair : chairs) {
        if (chair->CurrentCustomer == customer && chair != currentChair) chair->SetChairAvailable();
    }
}

Routine DrinkStation::WaitForSeat(CancelToken token) {
    if (HasEnoughChair()) co_return;
    HideAllTasks();
    ShowNoSeatSign(true);
    // An upgrade that ends the wait must not leave the tasks hidden from the next customer.
    const Finally showAgain([self = Ref(this)] {
        if (self && self->IsActive()) self->ShowAllTasks(true);
    });
    co_await StaticRoutines::AsyncWaitUntil([this] { return HasEnoughChair(); }, token);
}

Routine DrinkStation::KeepSignInStep() {
    while (true) {
        ShowNoSeatSign(!HasEnoughChair());
        co_await StaticRoutines::wait_02;
    }
}

void DrinkStation::ShowNoSeatSign(bool shown) const {
    if (const Ref<Node> sign = MyArea->NoSeatSign()) sign->SetActive(shown);
}

// ---- A visit

// Payment and the hand-over are the till's doing.
Job DrinkStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    customerCached = customer;
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    co_await WaitUntilAtHead(customer, token);
    co_await WaitForTurn(customer, token);

    co_await StaticRoutines::AsyncWaitUntil([this] { return !MyArea->isUpgrading; }, token);
    co_await WaitForSeat(token);
    ShowNoSeatSign(false);
    co_await ServeUntilDone(customer, token);
    co_await WaitForSeat(token);
}

// The till alone is not enough, though it completes while the other tasks still count as done for the last customer.
// After the till the customer pays as the receipt lands, and so leaves the line while its drinks are still being made:
// from then on only an upgrade or the customer's end cuts the turn short.
Routine DrinkStation::ServeUntilDone(Ref<Customer> customer, CancelToken token) {
    StartAllTasks();
    co_await StaticRoutines::AsyncWaitUntil(
        [&] {
            if (!othersReady_) ThrowIfVisitIsOver(customer, token);
            return !customer || (othersReady_ && AllTasksComplete());
        },
        token);
    if (!customer) throw Cancelled{};
}

Routine DrinkStation::WaitForTurn(Ref<Customer> customer, CancelToken token) {
    if (currentCustomer) co_await WaitForSeat(token);
    co_await StaticRoutines::AsyncWaitUntil([this] { return !currentCustomer; }, token);
    co_await WaitSeconds(kSecondsBetweenTurns, token);
    ThrowIfVisitIsOver(customer, token);

    ShowNoSeatSign(false);
    currentCustomer = customer;
    customerCached = nullptr;
}

Job DrinkStation::TaskBySequence(CancelToken token) {
    othersReady_ = false;
    const Ref<Task> till = taskList.front();
    till->TaskReady();

    const Finally endSignCheck([check = StartRoutine(KeepSignInStep())] { check.Stop(); });
    co_await WaitUntil([till] { return till->IsTaskComplete(); }, token);
    for (std::size_t index = 1; index < taskList.size(); ++index) taskList[index]->TaskReady();
    othersReady_ = true;
}

// ---- The tray

void DrinkStation::TrySpawnTray() {
    if (!IsActive()) return Destroy(Tray);
    if (Tray) {
        D("tray already exists:");
        D("tray already exists station:");
    } else {
        Tray = Pool::instance->Get(trayType, MyArea->customerManager->spawnLayer);
        D("spawned drink tray:");
        D("spawned drink tray station:");
    }
    Tray->SetPosition(trayPoint->Position()).SetRotation(trayPoint->Rotation());
}

bool DrinkStation::IsTrayReady() const {
    return Tray && Tray->ChildCount() >= trayReadyChildCount && AllTasksComplete();
}

// ---- Closing

void DrinkStation::StopWaitingForCustomer() {
    for (const Ref<DrinkChair> chair : chairs) chair->ResetChair();
    Station::StopWaitingForCustomer();
    waitingLine->CleanLine();
    ClearCounter();
}

void DrinkStation::OnDisable() {
    ClearCounter();
    if (customerCached) customerCached->DestroyCustomer();
}

// One who has paid is no longer in the line, and would hold the counter for ever once its tray is gone.
void DrinkStation::ClearCounter() {
    Destroy(std::exchange(Tray, nullptr));
    if (const Ref<Customer> served = std::exchange(currentCustomer, nullptr)) served->DestroyCustomer();
    ShowNoSeatSign(false);
}

void DrinkStation::D(std::string_view message) const {
    if (enableDebug) Log::Info("[DrinkStation] {}", message);
}

}  // namespace mall
