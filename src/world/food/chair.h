// A place to eat in a food area.
//
//     available --a customer takes it--> full --the meal ends--> dirty --the dish is taken--> available
//
// The dish is taken by the area's cleaner, or by the player on walking into the chair's trigger.
#pragma once

#include <map>
#include <vector>

#include "core/kinds/ownership_type.h"
#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

class Area;
class CleanerHelper;
class Storage;

class Chair final : public Component {
public:
    // The enabled chairs of each kind of area, in the order they were enabled.
    static inline PerRun<std::map<OwnershipType, std::vector<Ref<Chair>>>> chairList;

    // Of any chair, for the tutorial's cleaning lesson.
    static inline PerRun<Event<Chair&>> OnDirtied;
    static inline PerRun<Event<Chair&>> OnCleanedByPlayer;

    // ---- Set by the scene

    // The nearest one above the chair unless set.
    Ref<Area> belongedArea;
    Ref<Node> chairSitPos;
    Ref<Node> trayPos;
    Ref<Node> trayDishPos;
    Vec3 trayDishOffset;
    // Optional: the cleaner, where it stands to take the dish, and what it faces.
    Ref<CleanerHelper> assignedHelper;
    Ref<Node> helperPos;
    Ref<Node> helperLookPos;

    // ---- State

    bool isFull = false;
    bool isDirty = false;
    Ref<Node> dirtyTray;

    // The first, or none.
    static Ref<Chair> GetAvailableChair(Ref<Area> area);
    static int AvailableChairCount(Ref<Area> area);
    // Each of the cleaner's dirty chairs pings it.
    static void TryPingHelper(CleanerHelper& cleaner);

    bool IsAvailable() const { return !isFull && !isDirty && node().IsActiveInHierarchy(); }

    void SetChairFull() { isFull = true; }
    // Swaps the tray, which goes back to the pool, for a dirty dish.
    void SetChairDirty(Ref<Node> tray);
    // At once, and any dish is destroyed.
    void SetChairAvailable();

    // The player drops whatever else is in the stack for it. A full stack takes nothing.
    void TrayToPlayer();
    Routine TrayToHelper(Ref<Storage> storage);

    Vec3 GetHelperPointPosition() const { return helperPos->Position(); }
    Vec3 GetHelperLookPosition() const { return helperLookPos->Position(); }

    void OnValidate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void PlaceDish(int layer);
    void HandDishTo(Storage& storage);
    // None while the chair is switched off.
    Ref<CleanerHelper> CleanerToTell() const;

    OwnershipType listedUnder_ = OwnershipType::Null;
};

}  // namespace mall
