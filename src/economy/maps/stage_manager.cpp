/*
 * Decides where the chain of maps ends and moves the player along it. Start checks whether the
 * last opened map has earned the next one; if so, CompleteMission leaves marks for the islands map
 * and, after a short wait, has Playerstats open it. Leaving through a door stores what the islands
 * map needs before loading it.
 */
#include "economy/maps/stage_manager.h"

#include "core/debug/debug_console.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island_group_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "offers/daily_quest_timer.h"
#include "services/event_manager.h"

namespace mall {

void StageManager::Start() {
    instance = this;
    if (!*DebugConsole::debugConsole) Log::SetEnabled(false);
    HasEarnedTheNextMap();
}

int StageManager::MapCount() const { return MapRegistry::CountOr(mapCount); }

int StageManager::LastReachableMapIndex() const { return MapRegistry::MaxReachableMapIndex(MapCount() - 1); }

bool StageManager::IsLastReachableStage(int stage) const {
    const int reachable = LastReachableMapIndex();
    // With 5 maps and a reachable index of 2, stages 2, 3 and 4 all count as last. With a
    // reachable index of 4, stage 4 does and stage 3 does not.
    return IsLastStage(stage) || (!IsLastStage(reachable) && stage >= reachable);
}

void StageManager::HasEarnedTheNextMap() {
    // Relies on Playerstats having started, as the value is -1 before that.
    const int lastOpened = *Playerstats::lastOpenedStage;
    Log::Info("last unlocked map: {}", lastOpened);
    if (IsLastStage(lastOpened)) {
        Log::Info("no map to load, this is the last map");
    } else if (IsLastReachableStage(lastOpened)) {
        Log::Info("no map to load, the next map is not released (MapRegistry enabled / RC max_map_index)");
    } else if (SaveManager::GetPrestigeCount(lastOpened) > 0) {
        Log::Info("new map earned, last unlocked map has at least 1 prestige");
        OnStageFinisherMissionComplete();
    }
}

Routine StageManager::CompleteMission() {
    *IslandGroupManager::mapNeedAnimIndex = Playerstats::instance->currentStage();
    *stageJustLoaded = true;
    // A stage change during this wait stops the routine through OnCurrentStageSet, and the next
    // map is then not opened by it. The two marks above are already set by that time.
    co_await StaticRoutines::wait_01;
    Playerstats::instance->OnStageFinisherMissionComplete();
}

void StageManager::UpdateMapDoorPassedPref() {
    // On map 3 this marks door 2. Map 0 has no door before it.
    if (const int map = SaveManager::GetCurrentMapIndex(); map != 0) SaveManager::SetMapDoorPassed(map - 1);
}

void StageManager::SendLevelFinishEvent() {
    if (EventManager::instance)
        EventManager::instance->LevelFinishedEvent(ProgressManager::instance->GetCurrentLevel() + 1);
}

// The player stays on this map until they choose the next one among the islands.
void StageManager::LoadMapSceneForNextStage() {
    if (DailyQuestTimer::Instance) DailyQuestTimer::Instance->SaveTimerData();
    const int stage = Playerstats::instance->currentStage();
    SendLevelFinishEvent();
    // Stores the map being left, not the next one; only the animation index below points ahead.
    SaveManager::SaveMapIndex(stage);
    *IslandGroupManager::mapNeedAnimIndex = stage + 1;
    // The islands map has to stay the last scene in the build, since it is found by that position.
    Scene::Load(Scene::Count() - 1);
}

}  // namespace mall
