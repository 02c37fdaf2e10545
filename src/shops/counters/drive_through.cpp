/*
 * Passes orders through a shelf: the player or the helper puts them in, and the station takes them
 * out for a vehicle one at a time. Neither side calls the other; filling stops while the shelf is
 * full, and loading waits while it is empty. For each visit the station drives the vehicle in,
 * draws a count, loads that many orders, generates income and drives it out.
 */
#include "shops/counters/drive_through.h"

#include "core/helpers/transform_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "engine/widgets/text.h"
#include "player/player_base.h"
#include "world/storage/storage_carrier.h"

namespace mall {
namespace {

constexpr float kLoadingArc = 1.5f;
constexpr float kLoadingSeconds = 0.5f;

}  // namespace

// ---- The shelf

void DriveThroughTask::OnValidate() {
    WarehouseTask::OnValidate();
    Require(storage, "needs a shelf");
}

bool DriveThroughTask::IsStorageFull() const { return storage->IsStorageMax(); }

bool DriveThroughTask::IsStorageHasAnyItem() const { return !storage->IsEmpty(); }

// Gives null on an empty shelf, a check that must precede back(), which needs an element. The
// order leaves the shelf's list at once, so whoever calls this has to send it back to the pool, as
// LoadOrder does.
Ref<Node> DriveThroughTask::GetFirstStoredItem() {
    if (!IsStorageHasAnyItem()) return {};
    const Ref<Node> order = storage->storedObjects.back();
    storage->RemoveObjectWithReferance(order);
    // It may still be on its way to its cell, which the next order can have at once.
    Tweens::Kill(order);
    order->SetParent(Pool::instance->Taken);
    return order;
}

// Needs a real order, which both loops check for first. It leaves its carrier before the shelf
// takes it, so that two storages don't list it at once.
Routine DriveThroughTask::GiveOrder(Ref<Node> currentOrder, Ref<Storage> currentStorage, bool isPlayer) {
    currentStorage->RemoveObjectWithReferance(currentOrder);
    storage->Take(currentOrder);
    if (isPlayer) UpdateCarryPose(*PlayerBase::instance);

    co_await StaticRoutines::wait_025;
    if (isPlayer) ZavVibration::instance->VibrateLight();
    OnOrderCompletedCallback(nullptr);
}

Job DriveThroughTask::GiveOrderPlayer() {
    while (playerIn && PlayersOrder() && !IsStorageFull()) {
        co_await GiveOrder(PlayersOrder(), PlayerBase::instance->cartStorage, true);
        Log::Info("given order to player:");
        Log::Info("playerIn: {}", ToText(playerIn));
    }
    if (IsStorageFull()) Close();
}

// Full is tested before the helper's hands. With one place free and two orders carried, the first
// fills the shelf and the helper waits; once the vehicle takes one, the second fills it and the
// helper waits again, now empty-handed. Only when there is room does it go for more.
Job DriveThroughTask::GiveOrderHelper() {
    while (true) {
        co_await WaitForPlayerToFinish();
        if (IsStorageFull()) {
            Close();
            co_await WaitForRoom();
        } else if (HelpersOrder()) {
            co_await ShelveHelpersOrder();
        } else {
            break;
        }
    }
    warehouseStation->warehouseHelper->GetObject(orderType);
}

Routine DriveThroughTask::WaitForRoom() {
    co_await StaticRoutines::WaitWhileOptimized([this] { return IsStorageFull(); });
}

Routine DriveThroughTask::ShelveHelpersOrder() {
    return GiveOrder(HelpersOrder(), warehouseStation->warehouseHelper->storageCarrier->orderStorage, false);
}

void DriveThroughTask::Close() {
    taskReady = false;
    warehouseStation->ResetTask();
}

// ---- The helper

void DriveThroughHelper::OnValidate() {
    WarehouseHelper::OnValidate();
    Require(driveThroughTask(), "needs a counter with a shelf");
}

Routine DriveThroughHelper::StartShift() {
    co_await SettleIn();
    co_await StaticRoutines::WaitWhileOptimized([this] { return driveThroughTask()->IsStorageFull(); });
    PingForTask();
}

// ---- The vehicle

void DriveThroughCustomer::OnValidate() {
    SplineMover::OnValidate();
    Require(moveInSpline && moveOutSpline, "needs a way in and a way out");
}

// The upper bound of the draw is exclusive, hence the + 1: the defaults 1 and 3 give Range(1, 4),
// so 1, 2 or 3.
int DriveThroughCustomer::GenerateNeedCount() { return NeedCount = Random::Range(minNeedCount, maxNeedCount + 1); }

Job DriveThroughCustomer::MoveIn() {
    // Placed before it is shown, or it would appear where the last visit ended.
    StartOn(moveInSpline);
    node().SetActive(true);
    co_await Move(0, 1, moveDuration, Ease::OutCubic);
}

Job DriveThroughCustomer::MoveOut() {
    StartOn(moveOutSpline);
    co_await Move(0, 1, moveDuration, Ease::InCubic);
    node().SetActive(false);
}

void DriveThroughCustomer::StartOn(Ref<Spline> road) {
    splineFollower->spline = road;
    splineFollower->SetPercent(0);
}

void MarinaBoat::OnValidate() {
    DriveThroughCustomer::OnValidate();
    Require(modelsParent, "needs models");
}

// Runs on each visit because MoveOut switches the node off and MoveIn switches it on again.
void MarinaBoat::OnEnable() { TransformExtensions::ActivateRandomChild(*modelsParent); }

// ---- The station

void DriveThroughStation::OnValidate() {
    WarehouseStation::OnValidate();
    Require(warehouseTask.As<DriveThroughTask>(), "needs a counter with a shelf");
    // Without a vehicle the sequence ends at once and the label is never written, so it may be
    // missing.
    Require(!customer || txtNeedCount, "needs a label for what the vehicle wants");
}

void DriveThroughStation::Start() {
    WarehouseStation::Start();
    CustomerSequence();
}

Job DriveThroughStation::CustomerSequence() {
    while (IsActive() && customer) {
        co_await customer->MoveIn();
        co_await AskFor(customer->GenerateNeedCount());
        ResetTask();
        GenerateIncome(customer->Position());
        co_await customer->MoveOut();
        co_await WaitSeconds(spawnInterval);
    }
}

Routine DriveThroughStation::AskFor(int count) {
    ShowNeedCount(count);
    co_await PopNeed();
    while (count > 0) {
        co_await LoadOrder();
        ShowNeedCount(--count);
        // Finishes a pop or pulse still running, so that the next pulse doesn't start from a
        // half-scaled visual.
        Tweens::Complete(customerNeedVisual);
        PulseNeed();
        co_await StaticRoutines::wait_05;
    }
}

Routine DriveThroughStation::LoadOrder() {
    const auto shelf = warehouseTask.As<DriveThroughTask>();
    co_await StaticRoutines::AsyncWaitUntil([shelf] { return shelf->IsStorageHasAnyItem(); });
    const Ref<Node> order = shelf->GetFirstStoredItem();
    co_await Tweens::Jump(order, customer->Position(), kLoadingArc, 1, kLoadingSeconds);
    // Only after the jump has ended, or the pool could hand the node out again in mid-air.
    Pool::instance->SendBack(order);
}

void DriveThroughStation::ShowNeedCount(int count) { txtNeedCount->text = std::to_string(count); }

}  // namespace mall
