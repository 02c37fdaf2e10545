/*
 * Opens the bonus panel when the player comes to rest in the bag's trigger, and swaps the models,
 * objects and label that depend on the allowance. MoneyBag remembers only whether this visit has
 * opened the panel. The offer and the allowance live in MoneyBagManager, which these parts ask.
 */
#include "economy/money_bag/money_bag.h"

#include "core/helpers/transform_extensions.h"
#include "core/kinds/layers.h"
#include "economy/money_bag/money_bag_manager.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/widgets/text.h"
#include "player/player_movement.h"
#include "ui/camera/camera_manager.h"

namespace mall {

void MoneyBag::RefreshView(int modelIndex, bool rvWatchAvailable) const {
    SetAllActive(viewsDefault, false);
    SetAllActive(viewsNoRvWatches, false);
    (rvWatchAvailable ? viewsDefault : viewsNoRvWatches).at(modelIndex)->SetActive(true);
}

void MoneyBag::OnTriggerStay(Collider& other) {
    if (other.node().layer != kPlayerLayer || playerIn_ || PlayerMovement::instance->isWalking) return;
    if (MoneyBagManager::instance->JustTaked() || CameraManager::instance->IsCameraBusy()) return;
    // Set before the panel opens, because the trigger keeps reporting a player who stands still
    // and would open it again.
    playerIn_ = true;
    MoneyBagManager::instance->OpenPanel();
}

void MoneyBag::OnTriggerExit(Collider& other) {
    // An exit while a claimed bag shrinks is ignored; OnDisable clears the flag once the bag is
    // put away.
    if (other.node().layer == kPlayerLayer && !MoneyBagManager::instance->JustTaked()) playerIn_ = false;
}

void MoneyBagGemOption::OnEnable() {
    if (MoneyBagManager::instance) MoneyBagManager::instance->IsGemOptionActivated = true;
}

void MoneyBagRvWatchObjectSwitcher::RefreshViews() const {
    if (!MoneyBagManager::instance) return;
    const bool available = MoneyBagManager::instance->IsRvWatchAvailable();
    SetAllActive(objectsDefault, available);
    SetAllActive(objectsNoWatchAvailable, !available);
}

void MoneyBagNoRvWatchesValueLabel::OnValidate() {
    label = node().Get<Text>();
    Require(label, "a value label needs a Text beside it");
}

void MoneyBagNoRvWatchesValueLabel::OnEnable() {
    label->text = prefix + ToText(config.noWatchesCashMultiplier) + suffix;
}

}  // namespace mall
