/*
 * Turns the player's presence in a trigger into timed pulses, each of which starts a routine that
 * moves objects to or from the player's stack. canDrop links the two: the trigger raises and
 * clears it, and the player routines stop once they find it down. Givers spawn pooled objects into
 * a storage, transferrers pass them on to their own, and the trash throws them away. Transferrers
 * with a marker also listen to the stack's events to show or hide it.
 */
#include "world/storage/transfer_points.h"

#include <utility>

#include "core/helpers/component_extensions.h"
#include "core/pool.h"
#include "core/settings/sound_manager.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "player/player_movement.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

constexpr float kPulseSeconds = 0.25f;
constexpr float kMarkerRecheckSeconds = 0.2f;
constexpr float kThrowHeight = 0.5f;
constexpr float kThrowSeconds = 0.15f;

PlayerStorage& PlayersStack() { return *PlayerStorage::instance; }

}  // namespace

// ---- TransferPoint

void TransferPoint::OnTriggerStay(Collider& other) {
    if (!ColliderExtensions::IsPlayerCollider(other)) return;
    // However many of the player's colliders are inside, a step counts once.
    if (std::exchange(lastStep_, Time::PhysicsStepCount()) == Time::PhysicsStepCount()) return;

    // With physics steps of 0.02 s, the thirteenth brings inTime_ to 0.26 and pulses; the
    // fourteenth clears canDrop and the time, and counting starts again.
    inTime_ += Time::Delta();
    if (canDrop) {
        Rest();
    } else if (inTime_ >= kPulseSeconds) {
        // Raised before Pulse, because the routines started there check it before they do
        // anything.
        canDrop = true;
        Pulse();
    }
}

void TransferPoint::OnTriggerExit(Collider& other) {
    if (ColliderExtensions::IsPlayerCollider(other)) Rest();
}

void TransferPoint::Rest() {
    canDrop = false;
    inTime_ = 0;
}

// ---- StorageGiver

void StorageGiver::OnValidate() {
    Require(myType != PoolObjectType::Any, "needs a kind of object to give");
    Require(spawnPos, "needs a spawn point");
}

void StorageGiver::Pulse() {
    // Clearing out other goods first also makes room, so a stack full of something else does not
    // block the gift.
    PlayersStack().SendBackThatDontMatch(myType);
    StartRoutine(GetItemToPlayer());
}

Routine StorageGiver::GetItemToPlayer() {
    // canDrop falls at the next physics step, so after the wait the loop ends unless a new pulse
    // has raised it again.
    while (canDrop && !PlayersStack().IsStorageMax()) {
        ZavVibration::instance->VibrateLight();
        PlayersStack().Take(SpawnItem(), Storage::kKeepScale, gridYOffsetPlayer);
        co_await StaticRoutines::wait_025;
    }
}

Routine StorageGiver::GetItemToStorage(Ref<Storage> storage) {
    // Does not look at canDrop, so it fills the storage whether or not the player is near.
    while (!storage->IsStorageMax()) {
        storage->Take(SpawnItem());
        co_await StaticRoutines::wait_025;
    }
}

Node& StorageGiver::SpawnItem() const {
    return Pool::instance->Get(myType, spawnLayer).SetPosition(spawnPos->Position());
}

// ---- StorageTransferrer

void StorageTransferrer::Start() {
    // Without a marker there is nothing to update, and the handlers below use dropArea unchecked.
    // The player's stack must exist by now.
    if (!dropArea) return;
    PlayersStack().OnStorageAddedEvent.Add(this, &StorageTransferrer::OnPlayerStorageAdded);
    PlayersStack().OnStorageEmptiedEvent.Add(this, &StorageTransferrer::OnPlayerStorageEmptied);
}

void StorageTransferrer::Pulse() {
    OnCollidedPlayer.Raise();
    StartRoutine(GetItemFromPlayer());
}

Routine StorageTransferrer::GetItemFromPlayer() {
    if (!canDrop || !PlayersStack().HasType(myType)) co_return;
    ZavVibration::instance->VibrateLight();
    PlayersStack().Drop(*myStorage);
    PlayersStack().CheckStorage();
    SoundManager::instance->PlaySound(SoundTypes::Pickup_Item);

    co_await StaticRoutines::wait_025;
    StartRoutine(GetItemFromPlayer());
}

void StorageTransferrer::OnPlayerStorageAdded(const std::string& objName) {
    // Goes by the name, since the stack raises this event before it records the object.
    if (myType == PoolObjectType::Any || objName == EnumName(myType)) dropArea->SetActive(true);
}

void StorageTransferrer::OnPlayerStorageEmptied() {
    // If something suitable is left, the marker stays and is checked again 0.2 s later, by which
    // time the rest may have gone.
    if (PlayersStack().HasType(myType)) {
        Invoke("EmptiedDelayed", kMarkerRecheckSeconds, [this] { EmptiedDelayed(); });
    } else {
        dropArea->SetActive(false);
    }
}

void StorageTransferrer::EmptiedDelayed() {
    Log::Info("Player Storage Emptied: {}", ToText(PlayersStack().IsEmpty()));
    if (!PlayersStack().HasType(myType)) dropArea->SetActive(false);
}

// ---- Trash

void Trash::OnValidate() { Require(trashInside, "needs a point inside the bin"); }

Routine Trash::GetItemFromPlayer() {
    while (canDrop && !PlayersStack().IsEmpty()) {
        SoundManager::instance->PlaySound(SoundTypes::Pickup_Item);
        if (const Ref<Node> item = PullOutBottom(PlayersStack())) {
            item->SetPosition(PlayersStack().Position());
            // Removal by index reports nothing, so the departure is announced here to let markers
            // elsewhere update.
            PlayersStack().OnEmptied(*item);
            ThrowItemIn(item);
        }
        co_await StaticRoutines::wait_01;
    }
}

void Trash::GetItemFromLoader(Storage& storage) {
    // Comes to an end because every pull erases one entry, even an empty one. There is no wait
    // between items, and the storage's OnEmptied is not called.
    while (!storage.IsEmpty()) {
        if (const Ref<Node> item = PullOutBottom(storage)) ThrowItemIn(item);
    }
}

Ref<Node> Trash::PullOutBottom(Storage& stack) {
    const Ref<Node> item = stack.storedObjects.front();
    // Detached first, since a cell is free only without a child: AdjustPositions needs the bottom
    // cell empty to move the others down.
    if (item) item->SetParent(nullptr);
    stack.RemoveObjectWithIndex(0);
    stack.AdjustPositions();
    return item;
}

void Trash::ThrowItemIn(Ref<Node> item) {
    ZavVibration::instance->VibrateLight();
    Tweens::Kill(item);
    // During the flight no storage lists the item any more; this callback on landing is what
    // returns it to the pool.
    Tweens::Jump(item, trashInside->Position(), kThrowHeight, 1, kThrowSeconds).OnComplete(item, [item] {
        // A dish is carried with its first child hidden.
        if (item->ChildCount() > 0) item->Child(0).SetActive(true);
        Storage::SendBack(item);
    });
}

}  // namespace mall
