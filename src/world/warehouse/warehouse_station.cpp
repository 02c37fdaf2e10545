/*
 * Takes each customer through a visit as one coroutine: routing, line, counter, order, income and
 * on. The first three in line can wait for orders together, sharing one warehouseTask and one need
 * bubble, and each visit picks its own delivery out of OnOrderComplete. The waits keep checking
 * whether the visit is over; ThrowIfVisitIsOver then abandons the steps that remain, income
 * included. WarehouseArea finds a station by its kind of order and sends the player's goods back.
 */
#include "world/warehouse/warehouse_station.h"

#include <utility>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/tween/tweens.h"
#include "player/player_base.h"
#include "world/areas/waiting_line.h"
#include "world/storage/storage.h"
#include "world/warehouse/warehouse.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {
namespace {

constexpr int kCustomersServedAtOnce = 3;

constexpr float kBubblePopSeconds = 0.35f;
constexpr float kBubblePulseScale = 1.25f;
constexpr float kBubblePulseSeconds = 0.125f;

}  // namespace

void WarehouseStation::OnValidate() {
    Station::OnValidate();
    Require(warehouseTask, "needs a counter");
    Require(customerNeedVisual, "needs a need bubble");
}

void WarehouseStation::OnEnable() {
    // The old token is swapped for a fresh one before it is cancelled, so earlier visits end and
    // new ones are not touched.
    std::exchange(customersCancellationToken, {}).Cancel();
    // The end of an upgrade starts them by itself.
    if (!MyArea->isUpgrading) CheckCustomers();
}

void WarehouseStation::Start() {
    Station::Start();
    if (warehouse) warehouse->OnPlayerGetItem.Add(this, &WarehouseStation::OnPlayerGetItemFromWarehouse);
}

// ---- A visit

Job WarehouseStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    co_await WaitUntilAtCounter(customer, token);
    co_await WaitForOrder(customer, token);

    // The counter moves the line up, once it has served everyone it can.
    waitingLine->RemoveCustomer(customer, false);
    GenerateIncome(customer->Position());
    customer->RouteOn(MyArea->ownershipType);
}

Routine WarehouseStation::WaitUntilAtCounter(Ref<Customer> customer, CancelToken token) {
    const auto isAmongTheFirst = [&] {
        ThrowIfVisitIsOver(customer, token);
        // Indexes 0, 1 and 2 pass; the fourth customer, at 3, waits until someone ahead leaves the
        // line.
        return waitingLine->GetCustomerIndex(customer) < kCustomersServedAtOnce;
    };
    co_await StaticRoutines::AsyncWaitUntil(isAmongTheFirst, token, Phase::PhysicsStep);

    // A customer who has stopped short of its point is sent off again. The visit is checked after
    // each pause because it may have ended meanwhile.
    while (!StandsOnLinePoint(customer)) {
        if (!customer->aiMovement->IsStepping()) co_await WalkToLinePoint(customer);
        co_await StaticRoutines::wait_02;
        ThrowIfVisitIsOver(customer, token);
    }
}

bool WarehouseStation::StandsOnLinePoint(Ref<Customer> customer) const {
    const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer);
    return point &&
           DistanceControl::GetDistanceSqrWithoutY(customer->Position(), point->Position()) < kHeadReachSquared;
}

Routine WarehouseStation::WaitForOrder(Ref<Customer> customer, CancelToken token) {
    bool delivered = false;
    // Listens before the customer is added, so a delivery made at once is not missed. The handler
    // refers to locals of this routine, and the scoped subscription ends with them, also when the
    // wait throws.
    const ScopedSubscription listening =
        warehouseTask->OnOrderComplete.Add(this, [&](Ref<Customer> served) { delivered |= served == customer; });
    warehouseTask->AddCustomer(customer);
    StartAllTasks();

    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return delivered;
    });
}

// ---- The need bubble

void WarehouseStation::StartAllTasks() {
    warehouseTask->TaskReady();
    ShowNeed();
}

void WarehouseStation::ShowNeed() {
    // A pulse begun in mid-tween would swing back to a half-grown size, so a bubble that is still
    // moving is left alone.
    if (!customerNeedVisual->IsActiveSelf()) {
        PopNeed();
    } else if (!Tweens::IsTweening(customerNeedVisual)) {
        PulseNeed();
    }
}

Tween WarehouseStation::PopNeed() {
    customerNeedVisual->SetActive(true);
    // From() grows the bubble to the scale it has at this moment, so an interrupted tween must
    // first be brought to its end.
    Tweens::Complete(customerNeedVisual);
    return Tweens::Scale(customerNeedVisual, Vec3(0), kBubblePopSeconds).From().SetEase(Ease::OutBack);
}

void WarehouseStation::PulseNeed() {
    Tweens::Scale(customerNeedVisual, kBubblePulseScale, kBubblePulseSeconds)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
}

void WarehouseStation::ResetTask() { customerNeedVisual->SetActive(false); }

// ---- WarehouseArea

Ref<WarehouseStation> WarehouseArea::GetCinemaSpecialRoomStation(PoolObjectType poolObjectType) const {
    for (const Ref<Station> candidate : stations) {
        const auto station = candidate.As<WarehouseStation>();
        if (station && station->warehouse && station->warehouse->poolObjectType == poolObjectType) return station;
    }
    return {};
}

void WarehouseArea::OnTriggerEnter(Collider& other) {
    // Walking into this trigger counts as leaving: the goods go back and the current station is
    // told.
    if (const Ref<PlayerBase> player = PlayerOf(other)) OnPlayerExit(*player);
}

void WarehouseArea::OnPlayerExit(PlayerBase& player) {
    player.cartStorage->SendBackAllObjects();
    UpdateCarryPose(player);
    if (const auto station = GetCurrentStation().As<WarehouseStation>()) station->OnPlayerExited();
}

}  // namespace mall
