/*
 * Lays the islands over the running map and guards the ways in and out. The map button has the
 * game save itself, hands over the money total and then enables the overlay, which hides its list
 * of game objects and applies the lesson's lock. That lock rests on one node, the tutorial
 * blackout: while it is active the exits are hidden and the camera is refused. The tutorial panel
 * opens the map through the same button handler, so both paths keep this order.
 */
#include "economy/islands/map_scene_for_game_scene.h"

#include "core/helpers/transform_extensions.h"
#include "core/on_application_handler.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/island_panel.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "economy/money/money_storage.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/image.h"
#include "services/ad_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/touch_camera.h"

namespace mall {
namespace {

constexpr float kJoystickResetDelay = 0.1f;

}  // namespace

// ---- The overlay

void MapSceneForGameScene::OnValidate() {
    // Inactive children are included because the overlay itself is inactive while closed.
    mapIconDecorators_ = node().GetAllInChildren<MapIconDecorator>(Search::IncludeInactive);
}

void MapSceneForGameScene::OnEnable() {
    // Set first: without an instance TutorialCameraLocked answers false, and a lesson's blackout
    // would not hide the exits.
    instance = this;
    FollowLesson();
    if (touchCamera) touchCamera->SetBoundaryOffsets();
    SetAllActive(gameObjecstToDisable, false);
    DecorationUpdate();
    Prefs::SetInt(MapButton::kClickedPref, 1);
    Prefs::Flush();
}

void MapSceneForGameScene::OnDisable() {
    // An overlay that is still switched on is going down with its scene.
    if (!node().IsActiveSelf()) SetAllActive(gameObjecstToDisable, true);
}

void MapSceneForGameScene::SetTotalMoneyStoredCached(int value) {
    // Stored before the event, so a listener that asks for the total gets the new one.
    totalMoneyStoredCached_ = value;
    OnTotalMoneyStoredCachedChanged.Raise(value);
}

void MapSceneForGameScene::DecorationUpdate() const {
    for (const Ref<MapIconDecorator> decorator : mapIconDecorators_) decorator->DecorationUpdate();
}

void MapSceneForGameScene::TriggerTutorial(bool completed) {
    // FollowLesson reads this node, so it is switched first. A closed overlay catches up in
    // OnEnable.
    tutorialBlackOut->SetActive(!completed);
    if (node().IsActiveInHierarchy()) FollowLesson();
}

// A player who left in mid-lesson would have no button to come back by.
void MapSceneForGameScene::FollowLesson() const {
    const bool isFree = !TutorialCameraLocked() && !TutorialManager::enteredTutorial;
    for (const Ref<Node> button : {exitButton, closeButton}) {
        if (button) button->SetActive(isFree);
    }
    if (IslandGroupManager::instance) IslandGroupManager::instance->SetEnableTouchCameraComponents();
}

// ---- The ways in

Job MapButton::Prepare() {
    co_await StaticRoutines::WaitUntilOptimized(Playerstats::Instance);
    const int stage = Playerstats::instance->currentStage();
    const int lastOpened = *Playerstats::lastOpenedStage;
    // Hidden from a player who is on the first map, has reached no other and has never opened the
    // islands.
    if (Prefs::GetInt(kClickedPref) != 1 && stage == 0 && lastOpened == 0) node().SetActive(false);

    // The next island was earned by a prestige, and its arrival is still to be seen.
    if (!SaveManager::GetMapDoorPassed() && lastOpened == stage + 1) {
        *IslandGroupManager::mapNeedAnimIndex = stage;
        // Makes the arrival due for SetUp: on map 1 with map 2 reached, 1 is stored, and it
        // differs from 2.
        IslandGroupManager::MapUpdate(stage);
    }
}

void MapButton::MapButtonClick() {
    OnApplicationHandler::Instance()->EmulateOnApplicationPause(false);  // the piles add themselves up
    const int stage = Playerstats::instance->currentStage();
    mapScene->SetTotalMoneyStoredCached(Prefs::GetInt(MoneyStorageManager::TotalMoneyKey(stage)));
    Invoke("JoystickReset", kJoystickResetDelay, [] {
        if (AdManager::instance) AdManager::instance->ResetJoystick();
    });
    mapScene->node().SetActive(true);
}

void MapTutorialPanel::Start() {
    *mapTutorialShown = Prefs::GetInt(mapTutorialKey) == 1;
    CheckForTutorial();
}

bool MapTutorialPanel::CheckForTutorial() const {
    // The first question raises the flag, so a second one in the same run answers false.
    const bool isNew = !std::exchange(*mapTutorialShown, true);
    MapTutorial->SetActive(isNew);
    return isNew;
}

void MapTutorialPanel::OpenMap() const {
    MapTutorial->SetActive(false);
    mapButton->MapButtonClick();
}

void MapMoneySpriteDecorator::OnEnable() {
    if (const Ref<Island> island = IslandPanel::selectedIsland) {
        // The present sprite is the fallback, so an island without an icon of its own changes
        // nothing.
        imageRef->sprite = MapRegistry::MoneySpriteOr(island->islandIndex, imageRef->sprite);
    }
}

}  // namespace mall
