/*
 * Opens islands on the map, at once or as an animation, and settles which sign an open island
 * shows. The active flags of the scene's nodes are the state: an island is open when its cover is
 * inactive, and the two kinds of sign look at each other's marker when enabled and step aside if
 * it is active. The island's index ties it to its level, its prestiges and its saved money.
 */
#include "economy/islands/island.h"

#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/island_group_manager.h"
#include "economy/levels/exp_manager.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace mall {
namespace {

constexpr float kCameraFlightSeconds = 1;

bool IsJustCompleted(const Island& island) { return island.islandIndex == *IslandGroupManager::mapNeedAnimIndex; }

}  // namespace

// The puff of particles belongs to the animated opening; at once, the piece just appears.
void MapAnimGroup::OpenAssets(bool immediate) const {
    if (!immediate) pofParticle->Play();
    node().Child(0).SetActive(true);
}

// ---- An island

bool Island::isIslandCompleted() const { return SaveManager::GetCanPrestige(islandIndex); }

int Island::PrestigedCount() const { return ExpManager::PrestigedCount(islandIndex); }

std::string Island::LevelText() const { return std::to_string(ExpManager::instance->GetLevelInMap(islandIndex)); }

void Island::OpenAtOnce(bool isCurrent) const {
    Cover().SetActive(false);
    for (const Ref<MapAnimGroup> group : mapAnimGroups) group->OpenAssets(true);
    // Off for the current island, because YoureHere switches its own node off if it is enabled
    // while this marker is active.
    unlockObject->SetActive(!isCurrent);
}

// The marker is activated before the wait, so a caller that awaits this routine leaves it in view
// for a while.
Routine Island::YouAreHereAnimCR() {
    youreHereObject->SetActive(true);
    if (IsJustCompleted(*this)) co_await StaticRoutines::wait_2;
}

// The cover stays on until the camera has arrived, so that the opening is seen from its first
// piece. The marker follows the last piece, and the closing wait holds the view before the caller
// goes on.
Routine Island::UnlockAnimCR() {
    co_await Tweens::Move(IslandCam::instance->node(), unlockCamPos->Position(), kCameraFlightSeconds);
    Cover().SetActive(false);
    for (const Ref<MapAnimGroup> group : mapAnimGroups) {
        group->OpenAssets(false);
        co_await StaticRoutines::wait_02;
    }
    unlockObject->SetActive(true);
    co_await StaticRoutines::wait_1;
}

void Island::OnValidate() {
    // Cover() takes child 1 without checking.
    Require(node().ChildCount() > 1, "an island needs its cover as its second child");
    Require(youreHereObject && unlockObject && youreHereCamPos && unlockCamPos, "needs markers and camera places");
}

void Island::Start() {
    for (const Ref<Text> label : islandNameTexts) {
        if (label) {
            // A missing label is logged and passed over, so the others still get the name.
            label->text = islandName;
        } else {
            Log::Error("island name text null");
        }
    }
}

// With a count of 3 and a current stage of 2, islands 0, 1 and 2 open, and 2 goes without its
// unlock marker.
void IslandGroup::OpenFirst(int count, int currentStage) const {
    if (completedAlready) return;
    for (const Ref<Island> island : islands) {
        if (island->islandIndex < count) island->OpenAtOnce(island->islandIndex == currentStage);
    }
}

void IslandGroup::OnValidate() {
    // The position in the list decides the index, and the index picks the saved progress. Moving
    // an island in the list would therefore give it another map's level and money.
    for (int index = 0; const Ref<Island> island : islands) island->islandIndex = index++;
}

void IslandButton::OnPointerClick(const PointerEvent&) {
    // The selection is taken and cleared in one step, so a second click without a new press picks
    // nothing.
    if (const Ref<Island> tapped = std::exchange(selectedIsland, nullptr)) IslandGroupManager::instance->Pick(*tapped);
}

// ---- Its signs

void IslandInfo::OnEnable() {
    if (island->youreHereObject->IsActiveSelf()) return node().SetActive(false);
    levelText->text = island->LevelText();
}

void YoureHere::OnEnable() {
    if (island->unlockObject->IsActiveSelf()) return node().SetActive(false);
    youreHereText->text = IsJustCompleted(*island) ? completedHere : youreHere;
    levelText->text = island->LevelText();
}

void MapIconDecorator::DecorationUpdate() const {
    // Relies on OnValidate having found the parent. Money to collect takes precedence over an
    // upgrade that can be afforded.
    const Island& island = *islandInfo_->island;
    if (IslandEarning::NeedCollectMoney(island)) {
        iconImage->sprite = moneyCollectSprite;
    } else {
        iconImage->sprite = IslandEarning::NeedUpgrade(island) ? upgradeSprite : normalMapSprite;
    }
}

void MapIconDecorator::OnValidate() {
    islandInfo_ = node().GetInParent<IslandInfo>();
    Require(islandInfo_ && iconImage, "needs an image, below an IslandInfo");
}

}  // namespace mall
