/*
 * Sets up the islands map at each showing and decides how it is left. Enabling starts a routine
 * that reads the reached stages from the save, places the camera, plays the arrival at a new
 * island if one is due, and only then hands over the controls. The animating flag, an open island
 * panel and a lesson each keep the camera off. Leaving either uncovers the map beneath the overlay
 * or stores the target stage and loads a scene; the stage is stored before the load, because the
 * next showing reads it.
 */
#include "economy/islands/island_group_manager.h"

#include <algorithm>

#include "core/helpers/transform_extensions.h"
#include "core/on_application_handler.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island.h"
#include "economy/islands/island_panel.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/levels/progress_manager.h"
#include "economy/maps/playerstats.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "offers/daily_quest_timer.h"
#include "ui/camera/touch_camera.h"

namespace mall {
namespace {

constexpr float kEnableDelay = 0.2f;

}  // namespace

// ---- Showing the map

void IslandGroupManager::OnValidate() {
    Require(islandGroup && !islandGroup->islands.empty(), "the islands map needs islands");
    Require(islandCam && touchCamera && islandPanel && enablerButton, "the islands map needs its camera and panel");
}

void IslandGroupManager::OnEnable() {
    instance = this;
    StartRoutine(SetUp());
}

Routine IslandGroupManager::SetUp() {
    const int lastOpenedStage = LoadStage(SaveManager::kLastOpenedStagePref, 0);
    // The default of -1 matches no stage, so a fresh save has its first arrival due as well.
    const bool isArrivalDue = Prefs::GetInt(kLastOpenedMapPref, -1) != lastOpenedStage;
    currentStage_ = LoadStage(Playerstats::kCurrentStagePref, lastOpenedStage);
    const Ref<Island> current = islandGroup->islands[currentStage_];

    Debug("setting up");
    SetAniming(true);
    islandCam->node().SetPosition(current->youreHereCamPos->Position());
    // An island whose arrival is due is left out of this count and opened by its animation. With
    // stage 2 reached, 2 is passed while the stored arrival is 1, and 3 once it is 2.
    islandGroup->OpenFirst(isArrivalDue ? lastOpenedStage : lastOpenedStage + 1, currentStage_);
    co_await StaticRoutines::wait_02;

    if (loadingScreen) loadingScreen->SetActive(false);
    co_await current->YouAreHereAnimCR();
    if (isArrivalDue) co_await GetUnlockRoutine(lastOpenedStage);

    Debug("ready");
    SetAniming(false);
    // GetUnlockRoutine may have gone back to the map beneath, which shows the enabler button. The
    // camera then stays off until that button is used.
    if (!enablerButton->IsActiveSelf()) SetEnableTouchCameraComponents();
    *mapNeedAnimIndex = -1;
}

Routine IslandGroupManager::GetUnlockRoutine(int stage) {
    Debug("unlocking an island");
    // Stored before the animation, so that quitting in the middle of it does not make the arrival
    // due again.
    MapUpdate(stage);
    co_await islandGroup->islands[stage]->UnlockAnimCR();
    LoadGame(stage, false, false);
}

void IslandGroupManager::MapUpdate(int lastOpenedStage) {
    Prefs::SetInt(kLastOpenedMapPref, lastOpenedStage);
    Prefs::Flush();
}

void IslandGroupManager::SetAniming(bool animing) {
    isAniming_ = animing;
    SetAllActive(idleObjects, !animing);
    // Only the start touches the camera. Whoever ends an animation has to switch it on again.
    if (animing) SetEnableTouchCameraComponents(false);
}

// A save may name a map that this build does not have.
int IslandGroupManager::LoadStage(std::string_view key, int fallback) const {
    // With a last index of 3, a saved 7 becomes 3 and a saved -1 becomes 0, so the result can
    // index the islands.
    return std::clamp(Prefs::GetInt(key, fallback), 0, islandGroup->lastIslandIndex());
}

void IslandGroupManager::Debug(std::string_view line) const {
    if (enableDebugLogs) Log::Info("[IslandGroupManager] {}", line);
}

// ---- Controls

void IslandGroupManager::Pick(Island& island) const {
    if (isAniming_ || touchCamera->IsDragging() || islandPanel->node().IsActiveSelf() || !island.IsOpen()) return;
    islandPanel->OpenIslandPanel(island);
}

void IslandGroupManager::SetEnableTouchCameraComponents(bool enable) const {
    // Only a request to enable is weighed; false switches the camera off at once.
    const bool isBusy = isAniming_ || islandPanel->node().IsActiveInHierarchy();
    touchCamera->SetEnabled(enable && !isBusy && !MapSceneForGameScene::TutorialCameraLocked());
}

void IslandGroupManager::SetEnableTouchCameraComponentsDelayed() {
    Invoke("SetEnableTouchCameraComponents", kEnableDelay, [this] { SetEnableTouchCameraComponents(); });
}

void IslandGroupManager::SwitchControlsOff() const {
    SetEnableTouchCameraComponents(false);
    enablerButton->SetActive(true);
}

// ---- Leaving

void IslandGroupManager::LoadGame(int stage, bool prestiged, bool hideOverlay) {
    const Ref<MapSceneForGameScene> overlay = MapSceneForGameScene::instance;
    const bool isBeneath = overlay && Playerstats::instance && Playerstats::instance->currentStage() == stage;
    // A prestige of the map beneath falls through to a full load, since the running map still
    // holds the progress that was wiped.
    if (isBeneath && !prestiged) {
        SwitchControlsOff();
        if (hideOverlay) overlay->node().SetActive(false);
        return;
    }
    // The mall has gone on under the overlay. One that was just wiped must not be saved again.
    if (overlay && !isBeneath) OnApplicationHandler::Instance()->EmulateOnApplicationPause(false);
    onMapSceneLoaded.Raise();
    if (DailyQuestTimer::Instance) DailyQuestTimer::Instance->SaveTimerData();
    LoadGameStatic(stage);
}

void IslandGroupManager::LoadGameStatic(int stage) {
    // Stars in flight would land on the next map. Their own finds them missing when the player returns.
    Prefs::DeleteKey(ProgressManager::UncollectedStarsKey);
    Prefs::SetInt(Playerstats::kCurrentStagePref, stage);
    SaveManager::SaveMapIndex(stage);
    Scene::Load(0);
}

}  // namespace mall
