/*
 * Hides the steering finger at the player's first move and explains the abilities once. The finger
 * is shrunk rather than switched off, and its flag keeps it at zero size when the node comes back.
 * The abilities hint records itself in the preferences, so it also stays away after a restart.
 */
#include "tutorial/one_time_hints.h"

#include "core/static_routines.h"
#include "economy/ownership/shop_option_panel.h"
#include "engine/storage/prefs.h"
#include "player/player_movement.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr std::string_view kAbilitiesExplainedKey = "AbilitiesTutorial";

bool IsChoosingOption() { return ShopOptionPanel::Instance && ShopOptionPanel::Instance->node().IsActiveInHierarchy(); }

}  // namespace

void GuideFinger::OnEnable() {
    if (disabled) node().SetLocalScale(0);
}

void GuideFinger::Start() { PlayerMovement::instance->OnMove.Add(this, &GuideFinger::DisableMe); }

void GuideFinger::DisableMe() {
    // An inactive finger ignores the move and stays subscribed.
    if (!node().IsActiveInHierarchy()) return;
    PlayerMovement::instance->OnMove.Remove(this, &GuideFinger::DisableMe);
    node().SetLocalScale(0);
    disabled = true;
}

Job AbilitiesTutorialTrigger::ShowTutorial() {
    co_await StaticRoutines::wait_05;
    co_await StaticRoutines::AsyncWaitUntil([] { return PopupManager::instance->popupManagerReady; });
    co_await StaticRoutines::WaitWhileOptimized(IsChoosingOption);
    // Checked after the waits, right before the popup would open.
    if (Prefs::GetInt(kAbilitiesExplainedKey) != 0) co_return;

    PopupManager::instance->ShowPopup(PopupType::AbilitiesTutorialPanel, Priority::VeryLow);
    Prefs::SetInt(kAbilitiesExplainedKey, 1);
    Prefs::Flush();
}

}  // namespace mall
