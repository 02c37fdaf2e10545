/*
 * Runs two loops around one shelf: Work tries to add an order after each spawnInterval while the
 * component is enabled, and Transfer moves orders into the player's cart. currentCarrier_ ties the
 * trigger to the second loop: entering sets it, and leaving, disabling or a refused order clears
 * it, after which Transfer ends at its next turn. The helper draws on the same shelf through
 * TransferToHelper.
 */
#include "world/warehouse/warehouse.h"

#include "core/helpers/component_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "player/player_base.h"
#include "player/player_movement.h"
#include "world/agents/ai_movement.h"
#include "world/staff/task_helper.h"
#include "world/storage/storage_carrier.h"

namespace mall {

void Warehouse::OnValidate() {
    if (!storage) storage = node().GetInChildren<Storage>();
    Require(storage, "needs a shelf");
    Require(objectSpawnPoint, "needs a spawn point");
    Require(poolObjectType != PoolObjectType::Any, "needs a kind of order to make");
}

void Warehouse::OnEnable() {
    D("Warehouse started");
    work_ = StartRoutine(Work());
}

// A trigger that is switched off is not told when the player leaves.
void Warehouse::OnDisable() {
    work_.Stop();
    currentCarrier_ = nullptr;
    StopAnimators();
}

// ---- Making orders

Routine Warehouse::Work() {
    D("Work coroutine started");
    while (true) {
        // Waits before spawning: with an interval of 5, the first order comes 5 seconds after
        // enabling.
        co_await WaitSeconds(spawnInterval);
        SpawnOrder();
    }
}

void Warehouse::SpawnOrder() {
    // Tested before the pool is asked, so no order is taken out that the shelf has no room for.
    if (storage->IsStorageMax()) return D("Storage is full, skipping spawn");
    storage->Take(Pool::instance->Get(poolObjectType, spawnLayer).SetPosition(objectSpawnPoint->Position()));
    D(Format("Spawned order: {0}", poolObjectType));
}

// ---- For the player

void Warehouse::OnTriggerEnter(Collider& other) {
    const Ref<PlayerBase> player = other.node().Get<PlayerBase>();
    if (!player || !ColliderExtensions::IsPlayerCollider(other) || currentCarrier_) return;
    // Set before the routine starts, because Transfer runs only while there is a carrier.
    currentCarrier_ = player->cartStorage->storageCarrier;
    D("Player entered warehouse trigger");
    // One who only dips out and in again rejoins the loop, and is served no faster for it.
    if (!transfer_.IsRunning()) transfer_ = StartRoutine(Transfer());
}

void Warehouse::OnTriggerExit(Collider& other) {
    if (!other.node().Get<PlayerBase>()) return;
    D("Player exited warehouse trigger");
    currentCarrier_ = nullptr;
}

Routine Warehouse::Transfer() {
    D("Transfer coroutine started");
    while (currentCarrier_) {
        TransferOrder();
        // The first order goes over at once and the next ones at the interval: with 0.3, three
        // orders leave at about 0, 0.3 and 0.6 seconds. An empty shelf does not end the loop, so a
        // player who stays gets new orders as they are made.
        co_await WaitSeconds(transferInterval);
    }
    D("Transfer coroutine ended");
    StopAnimators();
}

void Warehouse::TransferOrder() {
    if (storage->IsEmpty() || !currentCarrier_) {
        D("TransferOrder skipped: conditions not met");
        return StopAnimators();
    }
    PlayAnimators();
    if (!currentCarrier_->TryGetStorage(storage->storedObjects.front(), *storage, gridYOffsetPlayer)) {
        D("Transfer to player failed, stopping transfer");
        // Ends Transfer's loop after its current wait, and that in turn stops the animators
        // started above.
        currentCarrier_ = nullptr;
        return;
    }
    D("Player received item from warehouse");
    PlayerMovement::instance->SetCarry(true);
    ZavVibration::instance->VibrateLight();
    OnPlayerGetItem.Raise();
}

void Warehouse::EnableAnimators(bool enabled) {
    for (const Ref<Animator> animator : warehouseAnimators) animator->SetEnabled(enabled);
}

// ---- For the helper

Routine Warehouse::MoveHelper(Ref<TaskHelper> helper) {
    D("Moving helper to warehouse");
    return helper->aiMovement->MoveToPoint(helperMovePoint->Position(),
                                           helperLookPoint ? helperLookPoint->Position() : Vec3{});
}

Routine Warehouse::TransferToHelper() {
    D("Waiting for storage item for helper");
    // The player draws from the same shelf, so front() may be read only after this wait has found
    // an order.
    co_await StaticRoutines::AsyncWaitUntil([this] { return !storage->IsEmpty(); });
    const bool transferred = helperStorageCarrier->TryGetStorage(storage->storedObjects.front(), *storage, 0);
    D(Format("Transfer to helper result: {0}", transferred));
}

void Warehouse::D(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[Warehouse] {}", message);
}

}  // namespace mall
