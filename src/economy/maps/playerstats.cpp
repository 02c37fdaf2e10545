/*
 * Loads, changes and stores the player's place in the chain of maps. Start reads the last opened
 * stage first, because the current one falls back on it, and then runs an ordinary stage change to
 * tell the listeners. Finishing a mission moves only the last opened stage; the current one stays.
 */
#include "economy/maps/playerstats.h"

#include <algorithm>
#include <limits>

#include "core/save_manager.h"
#include "economy/map_registry.h"
#include "economy/maps/stage_manager.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"

namespace mall {

namespace {

// A save may name a map that this build does not have.
int LoadLastOpenedStage() {
    // With 5 maps a saved 9 becomes 4. Without a registry the upper bound is out of the way and
    // only negative values are corrected.
    return std::clamp(Prefs::GetInt(SaveManager::kLastOpenedStagePref), 0,
                      MapRegistry::CountOr(std::numeric_limits<int>::max()) - 1);
}

// With either key astray the two may disagree, and the stage must be that of the map which was loaded.
int LoadCurrentStage(int fallback) {
    const int stored = Prefs::GetInt(Playerstats::kCurrentStagePref, fallback);
    const bool isAstray =
        !MapRegistry::Get(stored) || !MapRegistry::Get(Prefs::GetInt(SaveManager::kCachedMapIndexPref));
    return MapRegistry::HasRegistry() && isAstray ? SaveManager::GetCurrentMapIndex() : std::max(stored, 0);
}

}  // namespace

void Playerstats::OnValidate() {
    if (!stageManager) stageManager = Scene::Find<StageManager>(Search::IncludeInactive);
}

void Playerstats::Start() {
    *lastOpenedStage = LoadLastOpenedStage();
    // Both this and the subscription below must precede the first stage change, so that its
    // listeners find the instance and the StageManager hears it. That first change reports -1 as
    // the previous stage.
    instance = this;
    if (stageManager) OnCurrentStageSet.Add(stageManager, &StageManager::OnCurrentStageSet);
    ChangeCurrentStage(LoadCurrentStage(*lastOpenedStage));
}

void Playerstats::SetCurrentStageUnsaved(int stage) {
    currentStage_ = stage;
    onCurrentStageChange.Raise(stage);
}

void Playerstats::ChangeCurrentStage(int stage) {
    const int previous = currentStage_;
    SetCurrentStageUnsaved(stage);
    Log::Info("current stage: {}", stage);
    Log::Info("previous stage: {}", previous);
    OnCurrentStageSet.Raise(stage, previous);
    Prefs::SetInt(kCurrentStagePref, stage);
    Prefs::Flush();
}

void Playerstats::OnStageFinisherMissionComplete() {
    Log::Error("{}, {}", currentStage_, *lastOpenedStage);
    // Finishing an earlier map again opens nothing. A second call for the same map also stops here
    // once the first has moved the last opened stage on.
    if (currentStage_ != *lastOpenedStage) return;
    if (*lastOpenedStage < stageManager->LastReachableMapIndex()) ++*lastOpenedStage;
    Prefs::SetInt(SaveManager::kLastOpenedStagePref, *lastOpenedStage);
    Log::Error("set int lastOpenedStage => {}", *lastOpenedStage);
    Prefs::Flush();
}

}  // namespace mall
