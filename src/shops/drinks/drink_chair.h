// A seat of a drink shop. No cleaner comes here: the player takes the dish, by walking into the chair's trigger.
//
//     free --Sit--> occupied --SetDirty, Leave--> dirty --TrayToPlayer--> free
#pragma once

#include "world/areas/chair_base.h"

namespace mall {

class Storage;

class DrinkChair final : public ChairBase {
public:
    // ---- Set by the scene

    // Where the tray stands, and how the dish that replaces it lies there.
    Ref<Node> trayPoint;
    Vec3 posOffsetForDirtyTray{0};
    float dirtyTrayRoll = -90;

    // ---- State

    bool IsDirty = false;
    Ref<Node> currentTray;
    Ref<Node> dirtyTray;

    bool IsFree() const { return !IsOccupied && !IsDirty; }

    void PutTray(Ref<Node> tray);
    // Swaps the tray, which goes back to the pool, for a dirty dish.
    void SetDirty(Ref<Node> tray);
    // Forgets its customer, who is left as it is.
    void SetChairAvailable();
    // Free and clean at once. Its customer is destroyed.
    void ResetChair();

    // The player drops whatever else is in the stack for it. A full stack takes nothing.
    void TrayToPlayer();
    static bool CarriesOnlyTrays(const Storage& storage);

    void OnValidate() override;
    void OnDisable() override { DiscardDish(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void DiscardDish();
};

// Gives the pool everything on the tray but its first child, which is the board.
void SendBackItemsOf(const Node& tray);

}  // namespace mall
