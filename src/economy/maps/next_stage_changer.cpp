/*
 * Turns the player's contact with the door into a single load request and sends it one of two
 * ways. On the last reachable stage the player is put back and the door becomes usable again;
 * elsewhere the progress is saved and another scene is loaded. `stageLoadRequested_` blocks
 * further requests from the first contact until the player has been put back.
 */
#include "economy/maps/next_stage_changer.h"

#include "core/kinds/layers.h"
#include "core/on_application_handler.h"
#include "core/pool.h"
#include "core/save_manager.h"
#include "core/settings/game_settings.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/maps/playerstats.h"
#include "economy/maps/prestige_earner.h"
#include "economy/maps/stage_manager.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "player/player_movement.h"
#include "ui/camera/camera_manager.h"

namespace mall {

namespace {

constexpr float kArrowHeight = 2;
constexpr float kPutBackDelay = 0.1f;
// From the usual place of the camera in a show.
constexpr Vec3 kShowOffset{0, 1, 2};

int CurrentStage() { return Playerstats::instance->currentStage(); }

}  // namespace

bool NextStageChanger::NeedShowAtCompass() {
    return instance && instance->node().IsActiveInHierarchy() && !SaveManager::GetMapDoorPassed() &&
           !StageManager::instance->IsLastReachableStage(CurrentStage());
}

void NextStageChanger::TrySpawnArrow() {
    // Calls after the first keep the arrow that is already there, so a second one is not taken
    // from the pool.
    if (!spawnedArrow_)
        spawnedArrow_ = Pool::instance->Get(PoolObjectType::Arrow).SetPosition(Position() + kUp * kArrowHeight);
}

void NextStageChanger::StageChangeArrowCheck() {
    // The stage is part of the key, so stage 3 has its own mark, "StageChangeArrowCheck3". Once
    // that is set, a later visit to the stage gets neither the arrow nor the camera move from
    // here.
    const std::string key = fmt::format("StageChangeArrowCheck{}", CurrentStage());
    if (Prefs::GetInt(key) != 0) return;
    TrySpawnArrow();
    Prefs::SetInt(key, 1);
    Prefs::Flush();
    CameraManager& cameras = *CameraManager::instance;
    cameras.SetShowTarget({.priority = Priority::VeryHigh,
                           .target = node(),
                           .transitionTime = 1,
                           .gap = cameras.defaultCameraGap + kShowOffset,
                           .waitTime = 2});
}

void NextStageChanger::OnTriggerEnter(Collider& other) {
    if (other.node().layer == kPlayerLayer) StageLoadRequest();
}

void NextStageChanger::StageLoadRequest() {
    // Sets the mark and tests its former value in one step, so entering the trigger again while a
    // load is under way does nothing.
    if (std::exchange(stageLoadRequested_, true)) return;
    Log::Info("StageLoadRequest");
    if (const int stage = CurrentStage(); StageManager::instance->IsLastReachableStage(stage)) {
        StayOnLastMap(stage);
    } else {
        LeaveForNextMap(stage);
    }
}

void NextStageChanger::StayOnLastMap(int stage) {
    Log::Info("StageLoadRequest2");
    Log::Info("StageLoadRequest2_1");
    // Has no effect on a map that already has a rate, so walking into the door repeatedly does not
    // raise the earnings.
    if (PrestigeEarner::Instance) PrestigeEarner::Instance->SetFinishedLastMapEarning(stage);
    // The request mark stays set during this delay, so the door ignores the player until the move
    // is done.
    Invoke("SetPlayerPosition", kPutBackDelay, [this] { SetPlayerPosition(); });
    if (MapButton::instance) MapButton::instance->MapButtonClick();
}

void NextStageChanger::LeaveForNextMap(int stage) {
    // A scene that is replaced saves nothing by itself.
    OnApplicationHandler::Instance()->EmulateOnApplicationPause(false);

    // A player who has been beyond the next map needs no arrival there.
    if (Prefs::GetInt(SaveManager::kLastOpenedStagePref) > stage + 1) SaveManager::SetMapDoorPassed();
    // With stage 1 and last opened 3, 3 > 2 has just marked the door as passed, and map 2 loads
    // directly. With last opened 2 the mark is left as it was, and a first passage goes on to the
    // arrival below.
    if (SaveManager::GetMapDoorPassed()) {
        Log::Info("StageLoadRequest1");
        IslandGroupManager::LoadGameStatic(stage + 1);
        return;
    }
    Log::Info("StageLoadRequest2");
    GameSettings::instance->EnableFakeLoading();
    Log::Info("LoadRequest3");
    // Stored before the scene changes, so that the next walk through this door takes the direct
    // way above.
    SaveManager::SetMapDoorPassed();
    StageManager::instance->LoadMapSceneForNextStage();
}

void NextStageChanger::SetPlayerPosition() {
    Node& player = PlayerMovement::instance->node();
    // Only x and z come from the door; the player keeps their own height. The mark is cleared
    // after the move, so that the door answers again only from the new place.
    player.SetPosition(WithY(Position() + playerPosOffset, player.Position().y));
    stageLoadRequested_ = false;
}

}  // namespace mall
