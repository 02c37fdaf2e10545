/*
 * Runs two offers that replace Money with gems or a rewarded ad. The late upgrade panel works on
 * the station behind OwnershipLateUpgrade::Current: Setup computes cost and stars when the popup
 * is enabled, and the gem and ad paths both end in PremiumUpgrade, which saves first and switches
 * the station after a camera move. The gem option keeps the pad given to SetPanel, and both of its
 * payments end in SetOwnershipUnlocked for that pad. Ad rewards arrive later through a callback,
 * so the late upgrade tests its offer again at that moment.
 */
#include "economy/ownership/premium_options.h"

#include <algorithm>

#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "offers/in_app_purchase_panel.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/ui_manager.h"
#include "ui/notice_toast.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr float kOpenFromY = -2000;
constexpr float kOpenSeconds = 0.5f;

constexpr int kDefaultGemValue = 3;
constexpr float kPopSeconds = 0.2f;
constexpr float kWaitingAlpha = 0.65f;

// Dereferences Current and its previousOwnership without a test, so call it only while a late
// upgrade exists. PremiumUpgrade therefore tests Current itself after its wait.
OwnershipWithOptions& StationToUpgrade() { return *OwnershipLateUpgrade::Current->previousOwnership; }

// The stored value counts options from 1, and the last option is the premium one. With three
// options, a stored 1 or 2 is still on offer, while 3 means that the premium option is already
// held.
bool IsStillOnOffer() { return StationToUpgrade().StoredValue() < StationToUpgrade().OptionCount(); }

// Takes the price as a positive number and turns it into a negative change. It does not look at
// the balance, so the caller must have established that the gems are there.
void SpendGems(int gems) {
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-gems));
}

}  // namespace

// ---- The late upgrade panel

void ShopLateUpgradePanel::OnCreate() {
    Instance = this;
    btnChooseRW->onClick.Add(this, &ShopLateUpgradePanel::OnChooseRWClicked);
    btnChooseWithGem->OnButtonClicked.Add(this, &ShopLateUpgradePanel::OnChooseWithGemClicked);
    btnClose->onClick.Add(this, &ShopLateUpgradePanel::Close);
}

void ShopLateUpgradePanel::OnEnable() {
    kit::ZavKit::LogRewardedOpportunity();
    Setup();
    OpenAnimation();
}

void ShopLateUpgradePanel::Setup() {
    const OwnershipWithOptions& station = StationToUpgrade();
    // The stored value is one more than the index: a stored 2 reads options.at(1). An option must
    // have been chosen already, since 0 has no entry before it.
    const ShopOption& chosen = station.options.at(station.StoredValue() - 1);
    const ShopOption& premium = station.options.back();
    // Past the last milestone the level takes no more experience, so there are no stars to promise.
    const bool levelIsFull =
        ProgressManager::instance && ProgressManager::instance->IsAllProgressReached(ProgressType::Level);
    // The player already has the stars of the first choice, so just the difference is due: 5 for
    // premium against 2 for the chosen one gives 3. A premium option with fewer stars gives 0
    // rather than a loss, and 0 also hides the star display below.
    expDiff_ = levelIsFull ? 0 : std::max(premium.StarMultiplier - chosen.StarMultiplier, 0);
    gemCost_ = premium.GemCost;

    imgCurrentUpgrade->sprite = chosen.Icon;
    imgPremiumUpgrade->sprite = premium.Icon;
    txtMoneyMultiplier->text = Format("x{0}", premium.MoneyMultiplier);
    txtExp->text = Format("+{0}", expDiff_);
    expParent->SetActive(expDiff_ > 0);
    btnChooseWithGem->SetButton(gemCost_);
}

void ShopLateUpgradePanel::OpenAnimation() {
    // From() takes the card's present scale and position as the end of the move. A run that is
    // still going has to be completed first, or its halfway values would become the new resting
    // place.
    Tweens::Complete(card);
    Tweens::Scale(card, 0, kOpenSeconds).From().SetEase(Ease::OutBack);
    Tweens::LocalMove(card, Axis::Y, kOpenFromY, kOpenSeconds).From().SetEase(Ease::OutBack);
}

void ShopLateUpgradePanel::Close() {
    // Finishing the opening move leaves the card at its resting scale and position for the next
    // time it opens.
    Tweens::Complete(card);
    OwnershipLateUpgrade::Current->OnPanelClosed();
    PopupManager::instance->HidePopup(PopupType::LateUpgrade);
}

void ShopLateUpgradePanel::OnChooseWithGemClicked(bool isEnough) {
    // Tested before the gems go, so a click that comes after the premium option is stored costs
    // nothing.
    if (!IsStillOnOffer()) return;
    if (!isEnough) return OnGemIsNotEnough();
    SpendGems(gemCost_);
    PremiumUpgrade();
}

void ShopLateUpgradePanel::OnGemIsNotEnough() {
    // The popup is hidden without OnPanelClosed, unlike in Close, because the offer is only
    // interrupted and returns once the purchase panel closes.
    PopupManager::instance->HidePopup(PopupType::LateUpgrade);
    InAppPurchasePanel::OnClose().Add(this, &ShopLateUpgradePanel::OnIAPPanelClosed);
}

void ShopLateUpgradePanel::OnIAPPanelClosed() {
    // The subscription lasts for one closing. Left in place, it would bring this popup back each
    // time the purchase panel closed.
    InAppPurchasePanel::OnClose().Remove(this, &ShopLateUpgradePanel::OnIAPPanelClosed);
    PopupManager::instance->ShowPopup(PopupType::LateUpgrade, Priority::Urgent);
}

void ShopLateUpgradePanel::OnChooseRWClicked() {
    NoticeToast::CheckRewardedReady();
    ShowRewardedAd(kOwnershipUpgradePlacement, this, &ShopLateUpgradePanel::RewardedComplete);
}

void ShopLateUpgradePanel::RewardedComplete() {
    // An ad takes time, so the offer is tested when the reward arrives and not when the button is
    // pressed.
    if (!IsStillOnOffer()) return;
    // The returned Job is not awaited, so the event below does not wait for the camera move to
    // end.
    PremiumUpgrade();
    EventManager::instance->OwnershipRewardedUpgradeEvent(StationToUpgrade(), StationToUpgrade().OptionCount() - 1);
}

// A coroutine: the save, the hiding of the popup and the camera request come before the wait, and
// the visible switch and the stars come after it.
Job ShopLateUpgradePanel::PremiumUpgrade() {
    // Saved before the camera sets off, so that quitting on the way cannot cost the player what they paid for.
    SaveManager::SaveOwnership(StationToUpgrade().GetOwnershipID(), StationToUpgrade().OptionCount());
    PopupManager::instance->HidePopup(PopupType::LateUpgrade);
    CameraManager::instance->SetShowTarget({.priority = CameraManager::kBeforeAll,
                                            .target = StationToUpgrade().optionFocusTransform,
                                            .transitionTime = 1,
                                            .waitTime = 2});
    co_await StaticRoutines::wait_1;

    // Read afresh, because the late upgrade may have gone during the wait. The Ref taken here is
    // then used for both calls, and the save above stands either way.
    if (const Ref<OwnershipLateUpgrade> late = OwnershipLateUpgrade::Current) {
        late->OnUpgradeCompleted();
        OwnershipManager::instance->SetOwnershipWithOptions(late->previousOwnership, late->PremiumOptionIndex() - 1);
    } else {
        Log::Error("ownershipLateUpgrade null");
    }
    // Taking the value and leaving 0 behind means that one Setup pays its stars once. This stands
    // outside the test above, so the stars are paid even if the late upgrade has gone.
    if (const int stars = std::exchange(expDiff_, 0)) UIManager::instance->ProgressAdding(stars);
}

// ---- The gem option

int OwnershipGemOption::GetGemValue() {
    const int value = DatabaseController::GetInt("GemPoints", "ownershipGemValue", "value");
    return value != 0 ? value : kDefaultGemValue;
}

void OwnershipGemOption::Start() {
    gemSpendButton->OnButtonClicked.Add(this, &OwnershipGemOption::BuyWithGem);
    doubleRewardedButton.button->onClick.Add(this, [this] { BuyRewGemDoubleButton(true); });
    // The single layout is optional, so its button may be absent. The double layout's button is
    // used without a test and must be assigned.
    if (const Ref<Button> single = singleRewardedButton.button) {
        single->onClick.Add(this, [this] { BuyRewGemSingleButton(true); });
    }
    // The event is raised for other ownerships too, which is why the callback closes the panel
    // only if its own pad is now owned. Showing a popup, by contrast, closes the panel whatever
    // the pad's state.
    OwnershipManager::instance->OnUnlockOwnership.Add(this, &OwnershipGemOption::ClosePanelCallBack);
    PopupManager::instance->OnShowPopup.Add(this, &OwnershipGemOption::ClosePanel);
}

// The pad and the price must be set before SetVisuals, which reads both. The price is fetched
// again for each pad shown, so a changed setting takes effect the next time.
void OwnershipGemOption::SetPanel(Ref<OwnershipBase> ownership) {
    cachedOwnershipBase_ = ownership;
    neededGem_ = GetGemValue();
    SetVisuals(ownership->IsUpgrade());
}

void OwnershipGemOption::SetVisuals(bool isUpgrade) {
    if (SingleButtonParent) SingleButtonParent->SetActive(false);
    DoubleButtonParent->SetActive(true);
    gemSpendButton->SetButton(neededGem_);
    gemPriceText->text = ToText(neededGem_);
    infoTM->text = isUpgrade ? "Complete Upgrade" : "Complete Buy";
    // The panel stands where the pad's first child is, so a pad passed to SetPanel needs at least
    // one child.
    node().SetPosition(cachedOwnershipBase_->node().Child(0).Position());
    ScaleTo(1);
    kit::ZavKit::LogRewardedOpportunity();
}

// Shrinks the panel but keeps the cached pad, so an ad that ends after the panel has closed can
// still unlock it.
void OwnershipGemOption::ClosePanel() { ScaleTo(0); }

void OwnershipGemOption::ClosePanelCallBack() {
    if (cachedOwnershipBase_ && cachedOwnershipBase_->Owned) ClosePanel();
}

void OwnershipGemOption::ScaleTo(float scale) {
    // The old tween is killed, not completed, so a panel closed while it is still growing shrinks
    // from its present size without a jump.
    Tweens::Kill(node());
    Tweens::Scale(node(), scale, kPopSeconds).SetEase(Ease::Linear);
}

void OwnershipGemOption::BuyWithGem(bool enough) {
    Log::Info("enough: {}", ToText(enough));
    Log::Info("cachedOwnershipBase: {}", cachedOwnershipBase_ ? cachedOwnershipBase_->node().name : "");
    if (!enough) return;
    if (!cachedOwnershipBase_) cachedOwnershipBase_ = OwnershipManager::lastPaidOwnership;
    // Comes before the spending, so a repeated click on a pad that is already owned takes no gems.
    if (!cachedOwnershipBase_ || cachedOwnershipBase_->Owned) return;
    ClosePanel();
    SpendGems(neededGem_);
    OwnershipManager::instance->SetOwnershipUnlocked(cachedOwnershipBase_);
}

void OwnershipGemOption::BuyWithRV() {
    if (!cachedOwnershipBase_) return;
    ClosePanel();
    OwnershipManager::instance->SetOwnershipUnlocked(cachedOwnershipBase_);
}

void OwnershipGemOption::BuyRewGemSingleButton(bool) {
    if (cachedOwnershipBase_ && cachedOwnershipBase_->Owned) return;
    ShowRewardedAd(kOwnershipPlacement, this, &OwnershipGemOption::GetAdReward);
}

// True leads to the ad and false to gems. The gem branch checks the balance itself, because
// BuyWithGem trusts the flag it is given.
void OwnershipGemOption::BuyRewGemDoubleButton(bool isRewarded) {
    if (isRewarded) return BuyRewGemSingleButton(true);
    if (CurrencyManager::instance->HasCurrencyValue(CurrencyType::Gem, neededGem_)) BuyWithGem(true);
}

void OwnershipGemOption::GetAdReward() {
    EventManager::instance->RewardEvent(kOwnershipPlacement);
    BuyWithRV();
}

void OwnershipGemOption::RewardedControl() {
    ShowWaitingCircles();
    // The list holds copies of the two structs, but their Refs still point at the real widgets, so
    // the changes reach the screen. The single button is skipped when it is not assigned.
    for (const RewardedButton& rewarded : {singleRewardedButton, doubleRewardedButton}) {
        if (!rewarded.button) continue;
        rewarded.button->interactable = false;
        rewarded.image->color.a = kWaitingAlpha;
    }
}

// Success unlocks the pad directly, without showing another ad or raising the reward event that
// GetAdReward sends. Failure only swaps the ad icons for loading circles.
void OwnershipGemOption::ComplateRewBoughtSuccessfully(bool isSuccess) {
    if (isSuccess) return BuyWithRV();
    ShowWaitingCircles();
}

void OwnershipGemOption::ShowWaitingCircles() {
    for (const RewardedButton& rewarded : {singleRewardedButton, doubleRewardedButton}) {
        if (!rewarded.button) continue;
        rewarded.rewardedIcon->SetActive(false);
        rewarded.loadingCircle->SetActive(true);
    }
}

}  // namespace mall
