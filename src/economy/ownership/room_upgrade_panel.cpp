/*
 * Lets the player preview, select and apply one of three looks for a room's current level.
 * SetButtons binds the room and must come before the display and apply calls, which use it
 * untested. Free looks, the ad and the gems all meet in Apply, which settles the choice with the
 * room and hides the panel. A pause during the choice leaves the room's key in the preferences,
 * and the next Start uses it to undo the unfinished purchase.
 */
#include "economy/ownership/room_upgrade_panel.h"

#include <fmt/format.h>

#include "core/localization.h"
#include "core/on_application_handler.h"
#include "core/settings/zav_vibration.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/storage/prefs.h"
#include "engine/text/strings.h"
#include "engine/widgets/image.h"

namespace mall {
namespace {

constexpr const char* kPlacement = "roomUpgrade";
constexpr std::string_view kCachedOwnershipPref = "cachedOwnership";
constexpr std::string_view kTitleKey = "room_level", kLevelVariable = "{level}";

bool CanPayGems() {
    return CurrencyManager::instance->HasCurrencyValue(CurrencyType::Gem, RoomUpgradePanel::kGemPrice);
}

}  // namespace

void RoomUpgradeButton::Set(const RoomLevelValues& look) const {
    // The percent sign is literal text and stands before the number: a roomPrice of 25 shows as
    // %25.
    roomPriceText->text = fmt::format("%{}", look.roomPrice);
    bonusStarText->text = fmt::format("+{}", look.bonusStarInt);
    sprite->sprite = look.roomSprite;
}

// Each time the card is enabled it goes back to the ad badge, whatever was showing when it was
// last hidden.
void RoomUpgradeButton::OnEnable() {
    if (rewardedObject) rewardedObject->SetActive(true);
    if (ticketObject) ticketObject->SetActive(false);
}

// ---- An interrupted choice

void RoomUpgradePanel::Start() {
    Instance = this;
    // The same handler serves both application events, since it stores the present state and does
    // not need to know which one occurred.
    OnApplicationHandler::Instance()->AddEvents(this, &RoomUpgradePanel::OnApplicationEvent,
                                                &RoomUpgradePanel::OnApplicationEvent);
    LocalizationManager::OnLanguageChange().Add(this, [this](Language) { StringChanged(); });

    cachedOwnershipKey = Prefs::GetString(kCachedOwnershipPref);
    if (cachedOwnershipKey.empty()) return;
    // The preference holds the name of another key. Deleting the key so named drops the room's
    // saved record, and deleting the preference itself keeps this from happening again at the next
    // start.
    Prefs::DeleteKey(cachedOwnershipKey);
    Prefs::DeleteKey(kCachedOwnershipPref);
    Prefs::Flush();
}

void RoomUpgradePanel::OnApplicationEvent() {
    // The room's key is stored only while Visual is on, which is how the next Start tells an
    // interrupted choice from a settled one.
    Prefs::SetString(kCachedOwnershipPref, Visual->IsActiveSelf() ? cachedOwnershipKey : "");
}

// ---- Showing the looks

void RoomUpgradePanel::SetButtons(Ref<IPanelSelectableUpgradableOwnership> room) {
    currentRoom_ = room;
    StringChanged();
    if (RoomTypeBgParent) RoomTypeBgParent->SetActive(false);
    // Room levels count from 0 and index the list directly, so there must be an entry for the
    // level the room is at.
    const RoomLevels& level = room->currentRoomLevels().currentRoomLevels.at(room->roomLevel());
    for (int look = 0; look < kRoomLooks; ++look) buttons[look]->Set(level.roomLevelValues[look]);
}

void RoomUpgradePanel::StringChanged() const {
    // The language can change before a room has been set, and then there is no level to write.
    if (!currentRoom_) return;
    // Players see levels from 1: a roomLevel of 0 replaces the placeholder with 1.
    levelTM->text = ReplaceAll(LocalizationManager::GetLocalizedString(kTitleKey), kLevelVariable,
                               std::to_string(currentRoom_->roomLevel() + 1));
}

void RoomUpgradePanel::OnOpened() const {
    Visual->SetActive(true);
    MarkSelected(0);
    gemTM->color = CanPayGems() ? sufficientGemColor : insufficientGemColor;
}

void RoomUpgradePanel::MarkSelected(int index) const {
    // The counter advances with each marker, so index 2 turns on the third and turns the others
    // off.
    for (int look = 0; const Ref<Node> marker : selectDeskObjects) marker->SetActive(look++ == index);
}

// ---- Choosing

void RoomUpgradePanel::DisplayVisual(int index) const {
    currentRoom_->DisplayRoomVisual(index, false, true);
    for (const Ref<Image> image : RaycastTargetButtons) image->raycastTarget = true;
}

void RoomUpgradePanel::DisplayButtonClick(int index) const {
    currentRoom_->DisplayRoomVisual(index, true, false);
    MarkSelected(index);
}

// Index 0 or 1 is applied at once, 2 waits for the ad, and 3 pays gems and is then applied as look
// 2. The value 3 must not reach the buttons array, which ends at 2.
void RoomUpgradePanel::ApplyButtonClick(int index) {
    if (index == kPremiumLook) return ShowRewardedAd(kPlacement, this, &RoomUpgradePanel::ApplyForAd);
    if (index != kApplyForGems) return Apply(index, buttons.at(index)->buttonTransform);
    if (!CanPayGems()) return OnClosed();
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, -kGemPrice);
    Apply(kPremiumLook, buttons[kPremiumLook]->gemButtonTransform);
}

// A pause in mid-choice has stored the room's key, which must not outlive the choice.
void RoomUpgradePanel::Apply(int index, Ref<Node> from) const {
    Prefs::DeleteKey(kCachedOwnershipPref);
    // Selecting the look first makes the room and the markers agree with what is applied, even if
    // the player was previewing another look.
    DisplayButtonClick(index);
    currentRoom_->OnApplied(index, from);
    OnClosed();
}

void RoomUpgradePanel::SelectVisual(int index) const {
    if (ZavVibration::instance) ZavVibration::instance->VibrateSelection();
    currentRoom_->MaterialSelection(index, true);
    Destroy(node());
}

}  // namespace mall
