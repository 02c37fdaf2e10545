/*
 * Hands orders to the customers queued at a counter, from the player's cart, the helper's carrier
 * or straight from the pool. The player's and the helper's loops both go through GiveOrder, while
 * the direct route gets its order from the pool. The routes share the customer list, and a
 * finished handover raises the order event through CompleteOrder. Each co_await lets the other
 * routes run, so the loops look up the order and the customers afresh on every round.
 */
#include "world/warehouse/warehouse_task.h"

#include <algorithm>
#include <utility>

#include "core/helpers/distance_control.h"
#include "core/helpers/enumerable_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "player/player_base.h"
#include "player/player_movement.h"
#include "world/areas/waiting_line.h"
#include "world/staff/warehouse_helper.h"
#include "world/storage/storage_carrier.h"
#include "world/warehouse/warehouse_station.h"

namespace mall {
namespace {

constexpr float kThrowHeight = 2;
constexpr float kThrowSeconds = 0.25f;

Routine Throw(Ref<Node> order, Vec3 target) {
    // An order still moving under an earlier tween would be pulled two ways during the jump.
    Tweens::Kill(order);
    co_await Tweens::Jump(order, target, kThrowHeight, 1, kThrowSeconds);
}

}  // namespace

Ref<PlayerBase> PlayerOf(const Collider& collider) { return collider.node().GetInParent<PlayerBase>(); }

void UpdateCarryPose(const PlayerBase& player) {
    // Two storages count, the cart's and the one on the movement itself, so emptying the cart
    // alone does not lower the arms.
    PlayerMovement::instance->SetCarry(!player.cartStorage->IsEmpty() || !PlayerMovement::instance->storage->IsEmpty());
}

void WarehouseTask::OnValidate() {
    if (!warehouseStation) warehouseStation = node().GetInParent<WarehouseStation>();
    Require(warehouseStation, "needs a station");
    // Any is the field's default, so this catches a counter whose kind was never set.
    Require(orderType != PoolObjectType::Any, "needs a kind of order");
}

// ---- Customers

bool WarehouseTask::HasCustomers() const {
    // A destroyed customer leaves a null entry behind until TakeFirstCustomer sweeps it out, so
    // customers.size() can be larger than the number still waiting.
    return std::ranges::any_of(customers, [](Ref<Customer> customer) { return customer != nullptr; });
}

void WarehouseTask::AddCustomer(Ref<Customer> customer) { EnumerableExtensions::TryAdd(customers, customer); }

Ref<Customer> WarehouseTask::TakeFirstCustomer() {
    // Nulls go first so that front() is a living customer. With nobody left front() is undefined,
    // hence callers test HasCustomers first, with no co_await in between.
    std::erase(customers, nullptr);
    const Ref<Customer> first = customers.front();
    customers.erase(customers.begin());
    return first;
}

void WarehouseTask::TaskReady() {
    // Repeated calls do nothing until CloseIfNobodyWaits clears the flag, so the helper is pinged
    // once for a run of customers.
    if (std::exchange(taskReady, true)) return;
    if (warehouseStation->warehouseHelper) warehouseStation->warehouseHelper->PingForTask();
    if (playerIn) GiveOrderPlayer();
}

void WarehouseTask::CloseIfNobodyWaits() {
    if (HasCustomers()) return;
    taskReady = false;
    warehouseStation->ResetTask();
}

// ---- From the player

void WarehouseTask::OnTriggerEnter(Collider& other) {
    if (!PlayerOf(other) || playerIn || !PlayersOrder()) return;
    // Set before the call because the loop in GiveOrderPlayer tests it. A player without a
    // matching order never gets this far, so the helper is not held up by one passing through.
    playerIn = true;
    GiveOrderPlayer();
    CheckIfPlayerStillInside();
}

void WarehouseTask::OnTriggerExit(Collider& other) {
    if (PlayerOf(other)) playerIn = false;
}

Job WarehouseTask::CheckIfPlayerStillInside() {
    // One poll runs at a time. It goes by distance alone and outlives a trigger exit, so a player
    // who steps back in while still within the radius is watched by the same poll. With radius 1,
    // an offset of 0.6 by 0.8 gives 1.0 <= 1 and still counts as inside.
    if (std::exchange(isChecking_, true)) co_return;
    do {
        co_await StaticRoutines::wait_025;
    } while (DistanceControl::GetDistanceSqrWithoutY(PlayerBase::instance->Position(), Position()) <= radius * radius);
    playerIn = isChecking_ = false;
}

Ref<Node> WarehouseTask::PlayersOrder() const {
    return PlayerBase::instance->cartStorage->storageCarrier->TryGetByName(EnumName(orderType));
}

Job WarehouseTask::GiveOrderPlayer() {
    while (playerIn && PlayersOrder() && HasCustomers()) {
        Log::Info("give order");
        co_await GiveOrder(PlayersOrder(), PlayerBase::instance->cartStorage, true);
        Log::Info("playerIn: {}", ToText(playerIn));
        Log::Info(
            "PlayerBase.Instance.cartStorage.StorageCarrier.TryGetByName(orderType.ToString(), out var currentOrder): "
            "{}",
            ToText(PlayersOrder() != nullptr));
        Log::Info("customers.Count: {}", customers.size());
    }
    warehouseStation->waitingLine->AdjustCustomers();
    CloseIfNobodyWaits();
}

// ---- From the helper

Routine WarehouseTask::MoveHelper(Ref<TaskHelper> helper) {
    return helper->aiMovement->MoveToPoint(helperPoint->Position(), helperLookPoint->Position());
}

Ref<Node> WarehouseTask::HelpersOrder() const {
    return warehouseStation->warehouseHelper->storageCarrier->TryGetByName(EnumName(orderType));
}

Routine WarehouseTask::WaitForPlayerToFinish() {
    // Either leaving the counter or running out of matching orders lets the helper go on.
    co_await StaticRoutines::AsyncWaitUntil([this] { return !playerIn || !PlayersOrder(); });
}

Job WarehouseTask::GiveOrderHelper() {
    const Ref<WarehouseHelper> helper = warehouseStation->warehouseHelper;
    co_await WaitForPlayerToFinish();
    while (HelpersOrder() && HasCustomers()) {
        co_await GiveOrder(HelpersOrder(), helper->storageCarrier->orderStorage, false);
        // Waits again after each order, as the player may have arrived with some during the throw.
        co_await WaitForPlayerToFinish();
    }
    warehouseStation->waitingLine->AdjustCustomers();
    // Customers remain but the helper's orders are used up, so it is sent for more of this kind.
    // The close below then does nothing.
    if (HasCustomers()) helper->GetObject(orderType);
    CloseIfNobodyWaits();
}

// ---- Handing over

Routine WarehouseTask::GiveOrder(Ref<Node> currentOrder, Ref<Storage> currentStorage, bool isPlayer) {
    // Leaves before anything is removed, so an order nobody wants stays in its storage.
    if (!HasCustomers()) co_return;
    const Ref<Customer> customer = TakeFirstCustomer();
    // Customer and order are both taken off their lists before the first co_await. Otherwise
    // another route running during the throw could serve the same customer or pick the same order.
    currentStorage->RemoveObjectWithReferance(currentOrder);
    if (isPlayer) UpdateCarryPose(*PlayerBase::instance);

    // Asked for with false, the accessory stays hidden during the flight and only gives the
    // landing place.
    if (const Ref<Node> accessory = GetCustomerAccessory(customer, orderType, false)) {
        co_await ThrowOntoAccessory(currentOrder, customer, accessory);
    } else {
        co_await Throw(currentOrder, customer->Position());
    }
    if (isPlayer) ZavVibration::instance->VibrateLight();
    co_await CompleteOrder(currentOrder, customer);
}

Job WarehouseTask::DirectCompleteTaskTask(Ref<Node> spawnPt) {
    if (!HasCustomers()) co_return;
    warehouseStation->waitingLine->AdjustCustomers();
    const Ref<Customer> customer = TakeFirstCustomer();
    const Ref<Node> order = Pool::instance->Get(orderType).SetPosition(spawnPt->Position());

    // Without an accessory there is no throw here, unlike in GiveOrder: the order completes at
    // once.
    if (const Ref<Node> accessory = GetCustomerAccessory(customer, orderType, false)) {
        co_await ThrowOntoAccessory(order, customer, accessory);
    }
    co_await CompleteOrder(order, customer);

    HasCustomers() ? TaskReady() : CloseIfNobodyWaits();
    OnTaskDirectReady.Raise();
}

Routine WarehouseTask::ThrowOntoAccessory(Ref<Node> order, Ref<Customer> customer, Ref<Node> accessory) {
    co_await Throw(order, accessory->Position());
    // The customer may have been destroyed during the flight, so it is tested again after the
    // wait.
    if (customer) GetCustomerAccessory(customer, orderType, true);
}

Routine WarehouseTask::CompleteOrder(Ref<Node> order, Ref<Customer> customer) {
    Pool::instance->SendBack(order);
    OnOrderComplete.Raise(customer);
    // The event has been raised by now, so this pause holds back only the next handover, not the
    // customer just served.
    co_await StaticRoutines::wait_02;
}

}  // namespace mall
