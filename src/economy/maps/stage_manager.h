// Knows where the chain of maps ends, opens the next map once it is earned, and leaves for the islands. One for each
// map; its first frame follows that of Playerstats.
#pragma once

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class StageManager final : public Component {
public:
    // From its first frame on.
    static inline Ref<StageManager> instance;
    static Ref<StageManager> Instance() { return instance; }

    // Set once a next map has been earned in this run.
    static inline PerRun<bool> stageJustLoaded;

    // Counts only when there is no registry.
    int mapCount = 1;
    Event<> BeforeUnload;

    int MapCount() const;
    int LastReachableMapIndex() const;
    bool IsLastStage(int stage) const { return MapCount() == stage + 1; }
    // Also true of the stages beyond it, when later maps are held back.
    bool IsLastReachableStage(int stage) const;

    // Opens the map after the last opened one if that has been prestiged.
    void HasEarnedTheNextMap();
    void OnStageFinisherMissionComplete() { StartRoutine(CompleteMission()); }
    // Marks the door of the map before this one as passed.
    static void UpdateMapDoorPassedPref();

    // Drops whatever was under way for the stage before.
    void OnCurrentStageSet() { StopAllRoutines(); }
    void StageUnload() const { BeforeUnload.Raise(); }
    static void SendLevelFinishEvent();
    // Loads the islands map, which plays the arrival at the next island.
    void LoadMapSceneForNextStage();

    void Start() override;

private:
    Routine CompleteMission();
};

// Says which stage the part of the scene below it belongs to.
class StageDefiner final : public Component {
public:
    int stageID = 0;

    int GetStageID() const { return stageID; }
};

}  // namespace mall
