/*
 * Works out what the time away has earned and offers it in a popup, to be claimed free, for an ad
 * or for gems. OfferReward runs from Start: it waits for the remote switch, lets Evaluate judge
 * the absence, then waits for the map and for other popups before showing its own. The three ways
 * to claim meet in GiveReward, which pays once and restarts the clock. OfflineRewardClock's flags
 * outlive the controller, which is how a later map's controller knows that this launch has already
 * been evaluated.
 */
#include "offers/offline/offline_reward_controller.h"

#include <algorithm>

#include "core/helpers/value_convertor.h"
#include "core/localization.h"
#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/text/numbers.h"
#include "engine/text/wall_clock.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/image.h"
#include "kit/zav_kit.h"
#include "offers/chain_deal/chain_deal_manager.h"
#include "offers/in_app_purchase_panel.h"
#include "offers/offline/offline_reward_clock.h"
#include "offers/patience.h"
#include "services/event_manager.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"
#include "ui/notice_toast.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

using Clock = OfflineRewardClock;

constexpr const char* kPlacement = "offlineReward";
constexpr int kMoneyBagOutsideAMap = 100;
constexpr int kSecondsPerHour = 3600;

// The most, in seconds, that the offer waits for each of these.
constexpr double kRemotePatience = 10;
constexpr double kOwnershipsPatience = 15;
constexpr double kPopupsPatience = 10;
constexpr float kChainDecisionPatience = 5;
constexpr double kChainPopupPatience = 3;

void Note(std::string_view pattern, const auto&... args) { Log::Info("[OfflineReward] " + Format(pattern, args...)); }

// Turns 1234 into 1230, and a reward below 5 into 0. Multiplying as a double keeps a huge value
// from overflowing before it is saturated.
int RoundToNearest10(float value) { return SaturateToInt(10.0 * RoundToInt(value / 10)); }

kit::IAdsService* AdsService() { return kit::ZavServiceProvider::Find<kit::IAdsService>(); }

// Without a service there is nothing to wait for, so that counts as settled.
bool HasRemoteSettled() {
    return !VezoRazuvuDurezi::Service() || VezoRazuvuDurezi::IsSessionFrozen() || VezoRazuvuDurezi::IsReady();
}
bool IsMapRestored() { return OwnershipManager::instance && OwnershipManager::instance->IsAllOwnershipsIsChecked(); }
bool ArePopupsReady() { return PopupManager::instance && PopupManager::instance->popupManagerReady; }

// An active popup counts whatever its priority; one that is merely queued counts only up to
// Medium. Without a PopupManager nothing is ahead, so the wait on this ends.
bool PopupAhead() {
    return PopupManager::instance &&
           std::ranges::any_of(PopupManager::instance->popupOrderList, [](const PopupBase* popup) {
               return PopupManager::IsPopupActive(*popup) || popup->popupPriority <= Priority::Medium;
           });
}

void ShowPopup() {
    if (PopupManager::instance) PopupManager::instance->ShowPopup(PopupType::OfflineReward, Priority::High);
}

}  // namespace

// With the default config, 14400 seconds and a money bag of 1000, the fill is 0.571, the threshold
// 0.286 and the full bar 3500. The part up to the threshold earns 1000 and the rest 0.6 of another
// 1000, so 1600 in all. The claims are then 640, 2240 for the ad and 2880 for gems. The parts are
// added as doubles, so that the sum can be saturated instead of overflowing.
OfflineClaims OfflineRewardConfig::ComputeReward(int seconds, int moneyBag) const {
    const float fill = FillOf(seconds), threshold = SlowEarningThreshold();
    const float fullBar = FillMultiplier() * static_cast<float>(moneyBag);
    const bool slowsDown = FillMultiplier() > 1 && fill > threshold;
    const double earned = slowsDown ? 1.0 * RoundToInt(threshold * fullBar) +
                                          RoundToInt(slowEarningMultiplier * (fullBar * (fill - threshold)))
                                    : RoundToInt(fill * fullBar);

    const auto times = [earned](float multiplier) { return RoundToNearest10(multiplier * static_cast<float>(earned)); };
    return {SaturateToInt(earned), times(baseClaimMultiplier), times(RewardedAdMultiplier()),
            times(GemClaimMultiplier())};
}

void OfflineRewardController::OnValidate() {
    Require(panel.barFillImage && panel.rewardText && panel.rewardAdText && panel.rewardGemText, "lacks a readout");
    Require(panel.claimButton && panel.adButton && panel.gemSpendButton, "lacks a way to claim");
}

void OfflineRewardController::OnCreate() {
    instance_ = this;
    LocalizationManager::OnLanguageChange().Add(this, &OfflineRewardController::ShowTimes);
    InAppPurchasePanel::OnClose().Add(this, &OfflineRewardController::OnShopClosed);
    panel.claimButton->onClick.Add(this, &OfflineRewardController::ClaimBase);
    panel.adButton->onClick.Add(this, &OfflineRewardController::ClaimWithAd);
    panel.gemSpendButton->OnButtonClicked.Add(this, &OfflineRewardController::OnGemButtonClicked);
}

// Gives up a reward that was never shown, so that leaving the game stores the time again. One that
// was shown but not claimed stays on hold for the next launch. The exchange comes last in the
// condition because it clears the flag, which must not happen for a controller that the earlier
// tests rule out.
void OfflineRewardController::OnDestroy() {
    // A later map's controller has nothing to do with a reward that the first one showed.
    if (passedSeconds_ == 0 || popupWasShown_ || !std::exchange(*Clock::HoldForUnclaimedReward, false)) return;
    Note("scene left before the popup showed — clock released");
}

bool OfflineRewardController::IsOfferVisible() {
    return instance_ && instance_->IsEnabledRemotely() && instance_->IsOfflineRewardUnlocked();
}

// Read live until OfferReward has fixed the answer, after which a late remote value no longer
// changes it for this controller.
bool OfflineRewardController::IsEnabledRemotely() const {
    return isEnabled_ ? *isEnabled_ : VezoRazuvuDurezi::GetBoolFrozen(config.remoteConfigEnableKey);
}

// The ownership matters only on the first map before any prestige, and an empty ID asks for none.
bool OfflineRewardController::IsOfflineRewardUnlocked() const {
    return SaveManager::GetCurrentMapIndex() > 0 || SaveManager::GetPrestigeCount() > 0 ||
           config.requiredOwnershipID.empty() || SaveManager::LoadOwnership(config.requiredOwnershipID) > 0;
}

// ---- The offer

Routine OfflineRewardController::OfferReward() {
    co_await WaitUntilAtMost(kRemotePatience, HasRemoteSettled);
    isEnabled_ = IsEnabledRemotely();
    if (std::exchange(*Clock::EvaluatedThisLaunch, true)) {
        co_return Note("already evaluated this launch (map switch) — no popup.");
    }
    if (!Evaluate()) co_return;
    *Clock::HoldForUnclaimedReward = true;

    // The panel asks the OwnershipManager for the money bag, so the ownerships should be checked
    // by then. After the time limit the offer goes on regardless.
    co_await WaitUntilAtMost(kOwnershipsPatience, IsMapRestored);
    co_await WaitUntilAtMost(kPopupsPatience, ArePopupsReady);
    co_await WaitForSessionStartPopups();

    PrepareOfflineRewardPanel();
    ShowPopup();
    if (AdsService()) kit::ZavKit::LogRewardedOpportunity();
}

// Each way out without a popup restarts the clock, so short absences do not add up to a reward.
// When a popup is due, the stored time is left alone until the claim.
bool OfflineRewardController::Evaluate() {
    const auto restart = [](std::string_view reason) {
        Clock::SaveNow(reason);
        return false;
    };
    *Clock::LongestPaid = TimeSpan::FromSeconds(config.maxSeconds);
    const std::optional<DateTime> stored = Clock::TryLoadStored();
    const std::optional<DateTime> left = Clock::TryLoad();
    if (!left) {
        Note("no saved time (fresh install or first 0.7 launch) — no popup, clock started.");
        return restart("first launch");
    }
    const TimeSpan away = WallClock::UtcNow() - *left;
    const double elapsed = away.TotalSeconds();
    // One left by a clock since set back far counts from now until that clock is back.
    if (stored && *stored > WallClock::UtcNow() && *left < *stored) {
        Log::Warning(Format("[OfflineReward] saved time {0:O} is in the future — clock rebased, no reward.", *stored));
        return restart("clock rebased");
    }
    if (elapsed < 0) {
        // Left under this clock, or moved on by what a clock set back has been paid.
        Log::Warning(
            Format("[OfflineReward] saved time {0:O} is in the future — no reward until it has passed.", *left));
        // SaveNow keeps the later of the two times, so this does not pull a time that lies ahead
        // back to now.
        return restart("clock guard");
    }

    // With the default cap, 30000 seconds away are credited as 25200.
    passedSeconds_ = std::min(SaturateToInt(elapsed), config.maxSeconds);
    Note("elapsed={0:0}s, credited={1}s, cap={2}s, enabled={3}, unlocked={4}", elapsed, passedSeconds_,
         config.maxSeconds, IsEnabledRemotely(), IsOfflineRewardUnlocked());
    // The minimum itself is not enough: 600 seconds give no popup, 601 do. The right side runs
    // only when no popup is due, and always yields false.
    return (IsOfferVisible() && passedSeconds_ > config.minSecondsToShow) || restart("rebase (no popup)");
}

Routine OfflineRewardController::WaitForSessionStartPopups() {
    co_await ChainDealManager::WaitForSessionStartDecision(kChainDecisionPatience);
    if (ChainDealManager::Instance && ChainDealManager::Instance->WillShowSessionStartAutoPopup) {
        // A popup that has been announced may not be in the queue yet. Without this pause the last
        // wait could find nothing ahead and end too early.
        co_await WaitUntilAtMost(kChainPopupPatience, PopupAhead);
    }
    // This wait has no time limit. If the game is closed during it, the hold keeps the reward for
    // the next launch.
    co_await WaitWhile(PopupAhead);
}

// ---- The popup

void OfflineRewardController::PrepareOfflineRewardPanel() {
    const int moneyBag =
        OwnershipManager::instance ? OwnershipManager::instance->GetMoneyBagValue(true) : kMoneyBagOutsideAMap;
    // Worked out once, so a change of language or a visit to the shop does not alter the amounts
    // on offer.
    claims_ = config.ComputeReward(passedSeconds_, moneyBag);
    Note("moneyBag={0}, passed={1}s, fill={2:0.###} x{3:0.##}, reward={4} | base={5}, ad={6}, gem={7}", moneyBag,
         passedSeconds_, config.FillOf(passedSeconds_), config.FillMultiplier(), claims_.reward, claims_.base,
         claims_.ad, claims_.gem);

    popupWasShown_ = true;
    panel.barFillImage->fillAmount = config.FillOf(passedSeconds_);
    ShowTimes();
    ShowClaims();
}

// 9000 seconds read as 2 hours and 30 minutes; the end of the bar reads 7 hours by default. Also
// runs on a change of language, which may come before there is any time to show.
void OfflineRewardController::ShowTimes() const {
    const int hours = passedSeconds_ / kSecondsPerHour, minutes = passedSeconds_ % kSecondsPerHour / 60;
    LocalizationExtensions::SetLocalizedFormatted(headerText, "offline_income_description", hours, minutes);
    LocalizationExtensions::SetLocalizedFormatted(panel.barTimerText, "reward_timer_format", hours, minutes);
    LocalizationExtensions::SetLocalizedFormatted(panel.barEndHourText, "timer_hour_format",
                                                  config.maxSeconds / kSecondsPerHour);
}

void OfflineRewardController::ShowClaims() const {
    panel.rewardText->text = ValueConvertor::FormatNumber(claims_.base);
    panel.rewardAdText->text = ValueConvertor::FormatNumber(claims_.ad);
    panel.rewardGemText->text = ValueConvertor::FormatNumber(claims_.gem);
    panel.gemSpendButton->SetButton(config.gemCostForReward);
}

// ---- Claiming

void OfflineRewardController::ClaimWithAd() {
    if (claimedReward_) return;
    if (!AdsService()) return Log::Warning("[OfflineReward] rewarded unavailable (no ZavKit ads)");
    NoticeToast::CheckRewardedReady();
    // The controller may be gone by the time the ad ends, so it is checked before use. An ad that
    // did not earn its reward leaves the other ways to claim open.
    const auto onComplete = [self = Ref(this)](bool earned) {
        if (earned && self) self->GiveReward(self->claims_.ad, "rv");
    };
    AdsService()->ShowRewarded(onComplete, kPlacement);
}

// The claim is checked before the gems are taken, as GiveReward would refuse a second claim only
// after they were spent.
void OfflineRewardController::OnGemButtonClicked(bool hasEnoughCurrency) {
    if (claimedReward_) return;
    if (hasEnoughCurrency) {
        CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-config.gemCostForReward));
        GiveReward(claims_.gem, "gem");
    } else if (!std::exchange(waitingForShop_, true)) {  // the button has opened the shop
        PopupManager::instance->HidePopup(PopupType::OfflineReward);
    }
}

// Reacts only when the gem button led to the shop. The popup returns with the same claims, and the
// player has to choose again; nothing is bought automatically.
void OfflineRewardController::OnShopClosed() {
    if (!std::exchange(waitingForShop_, false) || claimedReward_) return;
    ShowClaims();
    ShowPopup();
}

void OfflineRewardController::GiveReward(int amount, const std::string& claimType) {
    // The one gate that all claims pass, including an ad that finishes after another way has paid.
    if (std::exchange(claimedReward_, true)) return;
    UIManager::GivePrepaid(CurrencyType::Money, amount);
    *Clock::HoldForUnclaimedReward = false;
    // Moves the stored time on at once. Until then the same absence would be offered again at the
    // next launch.
    Clock::SaveNow("claim " + claimType);

    Note("claimed {0} ({1})", amount, claimType);
    if (EventManager::instance) EventManager::instance->OfflineRewardClaimedEvent(claimType, amount, passedSeconds_);
    PopupManager::instance->HidePopup(PopupType::OfflineReward);
}

}  // namespace mall
