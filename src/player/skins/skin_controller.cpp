/*
 * Decides which skins are unlocked, stores that, and shows the model that matches a skin's id.
 * Progress skins are checked at the start and whenever progress is added, while other callers come
 * in through UnlockSkin or SetSkinUnlocked. Both ways end in SetSkinUnlocked, which saves the
 * status, tells the listeners and redraws the panel's highlighted tile.
 */
#include "player/skins/skin_controller.h"

#include <algorithm>

#include "core/save_manager.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/progress_manager.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "player/player_movement.h"
#include "player/skins/skin_panel.h"
#include "services/event_manager.h"

namespace mall {

bool SkinConfig::IsProgressReached() const {
    const SkinProgressUnlockProperties& target = skinProgressUnlockProperties;
    if (target.targetProgressLevel == 0) return false;

    const int level = ExpManager::instance->GetLevelInMap(target.targetProgressMapIndex);
    Log::Info("PRESTIGE LEVEL:{}", level);
    const ProgressData& progress = ProgressManager::instance->GetProgressDataWithType(target.targetProgressType);
    // Both must hold at once: for a target of level 5 and 100 experience, level 6 with 40
    // experience is not enough.
    return level >= target.targetProgressLevel && progress.progressCurrentExperience >= target.targetProgressExp;
}

bool SkinConfig::IsUnlocked() const {
    return skinGetType == SkinGetType::Free || SaveManager::LoadSkinStatus(skinID) == 1;
}

const SkinConfig* SkinPanelConfig::GetSkinConfig(std::string_view skinID) const {
    const auto match = std::ranges::find(skinList, skinID, &SkinConfig::skinID);
    return match != skinList.end() ? &*match : nullptr;
}

// An id without a model hides them all, which is why OnValidate asks for a model for each skin in
// the list.
void SkinVisuals::Show(std::string_view skinID) const {
    for (const auto& [id, visual] : bySkinID) visual->SetActive(id == skinID);
}

void SkinController::OnValidate() {
    Require(skinPanel, "the skins need their panel");
    Require(skinPanelConfig.GetSkinConfig(SkinPanel::DEFAULT_SKIN_ID), "the default skin is missing");
    for (const SkinConfig& skin : skinPanelConfig.skinList) {
        Require(skinVisualDictionary.bySkinID.contains(skin.skinID), skin.skinID + " has no model");
    }
}

void SkinController::Start() {
    if (const auto progress = ProgressManager::instance) {
        // Runs before the panel is initialized below, so that the tiles are drawn with whatever
        // this unlocks.
        CheckProgressForSkins();
        progress->OnAddingProgress.Add(this, &SkinController::CheckProgressForSkins);
    }
    // The panel selects the stored skin as it is initialized, which dresses the player and sets their gait.
    skinPanel->OnSkinSelected.Add(PlayerMovement::instance, &PlayerMovement::ChangeMoveGenderBlend);
    skinPanel->Initialize();
}

void SkinController::CheckProgressForSkins() {
    for (const SkinConfig& skin : skinPanelConfig.skinList) {
        if (skin.skinGetType != SkinConfig::SkinGetType::Progress || skin.IsUnlocked()) continue;
        if (skin.IsProgressReached()) SetSkinUnlocked(skin);
    }
}

void SkinController::UnlockSkin(std::string_view skinID) {
    if (const SkinConfig* skin = skinPanelConfig.GetSkinConfig(skinID)) SetSkinUnlocked(*skin);
}

void SkinController::SetSkinUnlocked(const SkinConfig& skin) {
    if (SaveManager::LoadSkinStatus(skin.skinID) == 1) return;
    EventManager::instance->SkinEvent(skin.eventToken, skin.skinID);
    // Saved before the redraw below, which reads the stored status to pick the button and the
    // lock.
    SaveManager::SaveSkinStatus(skin.skinID, 1);
    // Tiles compare the address of the skin, so this has to be the element of skinList itself and
    // not a copy.
    OnSkinUnlocked.Raise(skin);
    if (const auto highlighted = skinPanel->CachedHighlightedWidget) skinPanel->CacheHighlightedWidget(*highlighted);
}

}  // namespace mall
