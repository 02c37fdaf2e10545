// The back room of a shop that serves ready-made orders. It makes them one at a time onto its shelf, and hands them,
// oldest first, to the player who stands in its trigger or to the helper who comes for one.
#pragma once

#include <string_view>
#include <vector>

#include "core/kinds/layers.h"
#include "core/kinds/pool_object_type.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Animator;
class Storage;
class StorageCarrier;
class TaskHelper;

class Warehouse final : public Component {
public:
    PoolObjectType poolObjectType = PoolObjectType::Any;
    Ref<Node> objectSpawnPoint;
    int spawnLayer = kGroundFloorLayer;
    // The shelf; the first storage below the warehouse unless set.
    Ref<Storage> storage;
    float spawnInterval = 0;

    float transferInterval = 0.3f;
    float gridYOffsetPlayer = 0;
    // These play while the player is being handed orders.
    std::vector<Ref<Animator>> warehouseAnimators;

    // Where the helper stands, what it faces there (optional), and what it carries its orders in.
    Ref<Node> helperMovePoint;
    Ref<Node> helperLookPoint;
    Ref<StorageCarrier> helperStorageCarrier;

    bool enableDebugLogs = false;

    Event<> OnPlayerGetItem;

    // Does nothing while the shelf is full.
    void SpawnOrder();
    // One order into the player's cart. If that is full of them, the player must step out and in again for more.
    void TransferOrder();

    Routine MoveHelper(Ref<TaskHelper> helper);
    // Waits for an order if need be.
    Routine TransferToHelper();

    void PlayAnimators() { EnableAnimators(true); }
    void StopAnimators() { EnableAnimators(false); }

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine Work();
    Routine Transfer();
    void EnableAnimators(bool enabled);
    void D(std::string_view message) const;

    // The player's cart, for as long as the player is being served.
    Ref<StorageCarrier> currentCarrier_;
    RoutineHandle work_;
    RoutineHandle transfer_;
};

}  // namespace mall
