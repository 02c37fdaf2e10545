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
int LoadStage(std::string_view key, int fallback) {
    return std::clamp(Prefs::GetInt(key, fallback), 0, MapRegistry::CountOr(std::numeric_limits<int>::max()) - 1);
}

}  // namespace

void Playerstats::OnValidate() {
    if (!stageManager) stageManager = Scene::Find<StageManager>(Search::IncludeInactive);
}

void Playerstats::Start() {
    *lastOpenedStage = LoadStage(SaveManager::kLastOpenedStagePref, 0);
    instance = this;
    if (stageManager) OnCurrentStageSet.Add(stageManager, &StageManager::OnCurrentStageSet);
    ChangeCurrentStage(LoadStage(kCurrentStagePref, *lastOpenedStage));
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
    if (currentStage_ != *lastOpenedStage) return;
    if (*lastOpenedStage < stageManager->LastReachableMapIndex()) ++*lastOpenedStage;
    Prefs::SetInt(SaveManager::kLastOpenedStagePref, *lastOpenedStage);
    Log::Error("set int lastOpenedStage => {}", *lastOpenedStage);
    Prefs::Flush();
}

}  // namespace mall
