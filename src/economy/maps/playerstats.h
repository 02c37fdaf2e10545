// Where the player is in the chain of maps. A stage and a map index are the same number. One for each map.
#pragma once

#include <string_view>

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class StageManager;

class Playerstats final : public Component {
public:
    static constexpr std::string_view kCurrentStagePref = "currentStage";

    // From its first frame on.
    static inline Ref<Playerstats> instance;
    static Ref<Playerstats> Instance() { return instance; }

    // The highest map the player has opened; -1 until the first map of the run has started.
    static inline PerRun<int> lastOpenedStage{-1};

    Ref<StageManager> stageManager;

    // With the new stage, however it was set.
    Event<int> onCurrentStageChange;
    // With the new stage and the one before, from ChangeCurrentStage only.
    Event<int, int> OnCurrentStageSet;

    int currentStage() const { return currentStage_; }
    // Stores the stage, and flushes.
    void ChangeCurrentStage(int stage);
    // For this scene only: nothing is stored.
    void SetCurrentStageUnsaved(int stage);

    // Opens the next map, if this one is the last opened and the next can be reached.
    void OnStageFinisherMissionComplete();

    void OnValidate() override;
    void Start() override;

private:
    int currentStage_ = -1;
};

}  // namespace mall
