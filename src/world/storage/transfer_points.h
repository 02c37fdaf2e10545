// Trigger volumes where objects pass between the player's stack and the world, one at a time.
#pragma once

#include <cstdint>
#include <string>

#include "core/kinds/layers.h"
#include "engine/event.h"
#include "world/storage/storage.h"

namespace mall {

// Pulses four times a second for as long as the player stands in its trigger.
class TransferPoint : public Component {
public:
    // True from a pulse until the next physics step.
    bool canDrop = false;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    virtual void Pulse() = 0;

private:
    void Rest();

    float inTime_ = 0;
    std::int64_t lastStep_ = -1;
};

// An endless supply of one kind of object. The player who comes for it loses whatever else was in the stack.
class StorageGiver : public TransferPoint {
public:
    PoolObjectType myType = PoolObjectType::Any;
    Ref<Node> spawnPos;
    float gridYOffsetPlayer = 0;
    int spawnLayer = kGroundFloorLayer;

    virtual Routine GetItemToPlayer();
    // Goes on until the storage is full.
    Routine GetItemToStorage(Ref<Storage> storage);

    void OnValidate() override;

private:
    void Pulse() override;
    Node& SpawnItem() const;
};

// Takes objects off the top of the player's stack while it holds any of myType.
class StorageTransferrer : public TransferPoint {
public:
    Ref<Storage> myStorage;
    // Optional: a marker, shown while the player carries something for this point.
    Ref<Node> dropArea;
    PoolObjectType myType = PoolObjectType::Any;

    // At every pulse, whether or not there is anything to take.
    Event<> OnCollidedPlayer;

    virtual Routine GetItemFromPlayer();

    void Start() override;

private:
    void Pulse() override;
    void OnPlayerStorageAdded(const std::string& objName);
    void OnPlayerStorageEmptied();
    void EmptiedDelayed();
};

// Takes anything, from the bottom of the stack, and returns it to the pool.
class Trash final : public StorageTransferrer {
public:
    Ref<Node> trashInside;

    Routine GetItemFromPlayer() override;
    // Empties the storage at once.
    void GetItemFromLoader(Storage& storage);
    void ThrowItemIn(Ref<Node> item);

    void OnValidate() override;

private:
    // The rest of the stack moves down. None if the entry was empty.
    static Ref<Node> PullOutBottom(Storage& stack);
};

}  // namespace mall
