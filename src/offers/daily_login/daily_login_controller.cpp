/*
 * Runs a calendar of seven-day reward weeks: it decides when a day is ready, shows it in the
 * window, moves on when it is claimed and has it paid. The state is the week, the pending and
 * claimed days, the total DayPassed and the next ready time, all mirrored in Prefs.
 * ActivationTimer sets the controller instance and registers the window, whose claim request leads
 * to Claim. Claim advances and saves the calendar before it raises OnRewardClaimed, on which the
 * paying controller grants each reward. The ready time goes through GuardReadyTime before a claim
 * is allowed.
 */
#include "offers/daily_login/daily_login_controller.h"

#include <algorithm>

#include "core/static_routines.h"
#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"
#include "offers/daily_login/daily_login_bar.h"
#include "offers/daily_login/daily_login_window.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "player/skins/skin_controller.h"
#include "ui/hud/ui_manager.h"

namespace mall {
namespace {

using Keys = DailyLoginRewardsPrefsKeys;

// The pattern has no fraction of a second, so a stored time reads back slightly earlier than it
// was, never later.
constexpr std::string_view kSortablePattern = "yyyy-MM-ddTHH:mm:ss";
constexpr std::string_view kCloseTimeNotedKey = "RewardLogin";
constexpr int kLastDay = DailyLoginRewardsSetConfig::kDays - 1;
constexpr float kReadyCheckSeconds = 1;
constexpr float kActivatorDelay = 0.1f;
constexpr float kSecondHintDelay = 0.8f;
constexpr float kFirstHintSeconds = 2;

// Rewards follow the calendar day, not a span of 24 hours: after a claim at 23:00 the next is
// ready an hour later, after one at 00:10 almost a day later.
DateTime NextMidnight() { return WallClock::Today().AddDays(1); }

// A reward is ready only after its time, and the clock need not move within a frame.
DateTime JustNow() { return WallClock::Now() - TimeSpan{1}; }

// A claim makes the next reward ready within a day.
constexpr TimeSpan kDay{kTicksPerDay};

void Grant(const DailyLoginRewardDefinition& reward) {
    // The amount shown in the open window wins over a fresh one, so the player gets the number on
    // screen even if a money bag has changed in value since.
    const int amount = reward.rewardValueCached ? *reward.rewardValueCached : reward.CurrentAmount();
    switch (reward.rewardType) {
        case DailyLoginRewardType::MoneyBag: return UIManager::GivePrepaid(CurrencyType::Money, amount);
        case DailyLoginRewardType::Gem: return UIManager::GivePrepaid(CurrencyType::Gem, amount);
        case DailyLoginRewardType::Token: return UIManager::GivePrepaid(CurrencyType::Token, amount);
        case DailyLoginRewardType::Skin: return SkinController::instance->UnlockSkin(reward.skinID);
        case DailyLoginRewardType::Booster:
            // Without a current booster this reward gives nothing, and the day's other rewards are
            // still granted.
            if (!BoosterManager::instance || !BoosterManager::instance->CurrentBooster) return;
            // A value below 1 counts as one full ride: 0.5 gives one duration, 2 gives two.
            const float seconds = Booster::GetDuration() * std::max(1.0f, reward.rewardValue);
            return BoosterManager::instance->CurrentBooster->buyBooster(seconds, /*dailyLogin=*/true,
                                                                        /*prefSave=*/true);
    }
}

}  // namespace

// ---- Unlocking

void DailyLoginRewardsController::OnValidate() {
    Require(TutorialObject && secondTutorialObject, "the daily login needs its two hints");
    Require(!config.weeklyRewards.empty(), "the daily login needs a week of rewards");
    for (const DailyLoginRewardsSetConfig& week : config.weeklyRewards) {
        // Claim indexes the week with a pending day from 0 to 6, so a shorter week would be read
        // past its end.
        Require(week.rewardsInSet.size() == DailyLoginRewardsSetConfig::kDays, "a week of rewards has seven days");
    }
}

void DailyLoginRewardsController::OnCreate() {
    instance = this;
    Log::Info("is unlocked: {}", ToText(isUnlocked_));
    if (!config.autoUnlockFeature) {
        // Without automatic unlocking the saved calendar is loaded but isUnlocked_ is left as it
        // is. No window opens on this path, so the pop-up flag is released at once.
        LoadDailyRewardsData();
        CheckWeekFailed();
        dailyPopUpMayReleased = true;
    } else if (config.autoUnlockDelayInSeconds <= 0) {
        Log::Info("is unlocked 2");
        UnlockFeature();
    } else {
        Log::Info("is unlocked 3");
        CheckDelayedFeatureUnlock();
    }
}

void DailyLoginRewardsController::CheckDelayedFeatureUnlock() {
    const DateTime now = WallClock::Now();
    // The first launch only stores the time and ends. With the default delay of 86400 seconds, a
    // first launch at 10:00 unlocks at the first start from 10:00 the next day; nothing here
    // unlocks during play.
    if (!Prefs::HasKey(Keys::FeatureUnlockDateTime)) {
        const DateTime unlockTime = now.AddSeconds(config.autoUnlockDelayInSeconds);
        Prefs::SetString(Keys::FeatureUnlockDateTime, FormatSavedDateTime(unlockTime));
        return;
    }
    const DateTime saved = ParseSavedDateTime(Prefs::GetString(Keys::FeatureUnlockDateTime), now);
    if (now >= unlockTime_.Read(saved, now, TimeSpan::FromSeconds(config.autoUnlockDelayInSeconds))) UnlockFeature();
}

void DailyLoginRewardsController::StoreUnlockTime(DateTime time) {
    Prefs::SetString(Keys::FeatureUnlockDateTime, FormatSavedDateTime(time));
}

void DailyLoginRewardsController::StoreReadyTime(DateTime time) {
    Prefs::SetString(Keys::PendingRewardDateTime, FormatSavedDateTime(time));
    Prefs::Flush();
}

void DailyLoginRewardsController::UnlockFeature() {
    Log::Info("_instance._isUnlocked: {}", ToText(isUnlocked_));
    // Only the first call does the work. The flag is also set before OpenWindowRequest is reached
    // below, which refuses while the feature is locked.
    if (std::exchange(isUnlocked_, true)) return;
    Prefs::SetInt(Keys::FeatureUnlocked, 1);
    LoadDailyRewardsData();
    // The time to the next reward turns negative once it is ready, so its negation is how long the
    // reward has waited. After a full day the calendar starts again at the first week and day,
    // whatever failWeekIfRewardNotClaimed says. The second load brings the reset values into
    // memory.
    if (-TimeToNextReward() >= TimeSpan::FromDays(1)) {
        ResetDailyRewardsData();
        LoadDailyRewardsData();
    }

    // The window may not be registered yet. In that case RegisterWindow makes the same test later
    // and opens it.
    const bool opens = rewardsWindow_ && config.showOnAppStartWhenRewardReady && IsRewardReadyToClaim();
    Log::Info(opens ? "1" : "2");
    if (opens) {
        OpenWindowRequest();
    } else {
        dailyPopUpMayReleased = true;
    }
}

// ---- The calendar

bool DailyLoginRewardsController::IsRewardReadyToClaim() const { return WallClock::Now() > pendingRewardDateTime_; }

TimeSpan DailyLoginRewardsController::TimeToNextReward() const { return WallClock::Until(pendingRewardDateTime_); }

// Days count from 0. With day 2 claimed and day 3 pending, days 0 to 2 are Claimed, day 3 is Ready
// or Pending by the clock, and days 4 to 6 are Locked.
DailyLoginRewardState DailyLoginRewardsController::GetRewardState(int rewardId) const {
    using enum DailyLoginRewardState;
    if (rewardId <= currentRewardClaimedId_) return Claimed;
    if (rewardId != currentRewardPendingId_) return Locked;
    return IsRewardReadyToClaim() ? Ready : Pending;
}

DailyLoginRewardsSetConfig& DailyLoginRewardsController::CurrentRewardsSetConfig() {
    // The week number grows without end and wraps here: with three weeks configured, number 4
    // gives the week at index 1.
    return config.weeklyRewards[static_cast<std::size_t>(currentRewardsSetId_) % config.weeklyRewards.size()];
}

void DailyLoginRewardsController::CheckWeekFailed() {
    GuardReadyTime();
    if (!config.failWeekIfRewardNotClaimed || !IsRewardReadyToClaim()) return;
    // The wait is measured from the moment the reward became ready, not from the last claim. A
    // forfeited week leaves DayPassed alone, since that counts claims.
    if (-TimeToNextReward() < TimeSpan::FromSeconds(config.timeToNextRewardInSeconds)) return;
    ProgressToNextSet();
    SaveDailyRewardsData();
    Prefs::Flush();
}

// Serves both a finished and a forfeited week, so finishedWeek counts the two alike. The new
// week's first day waits for the next midnight.
void DailyLoginRewardsController::ProgressToNextSet() {
    currentRewardPendingId_ = 0;
    currentRewardClaimedId_ = -1;
    ++currentRewardsSetId_;
    ++finishedWeek;
    pendingRewardDateTime_ = NextMidnight();
}

void DailyLoginRewardsController::HandleTimerTick() {
    // Once the event is sent the timer stands still until Claim clears the flag, so listeners hear
    // of each ready reward once.
    if (rewardReadyEventSent_ || (rewardReadyTimer_ -= Time::Delta()) > 0) return;
    // Adding the second, rather than setting it, keeps the overshoot: a timer at -0.02 goes on
    // from 0.98, and the checks do not drift.
    rewardReadyTimer_ += kReadyCheckSeconds;
    GuardReadyTime();
    if (!IsRewardReadyToClaim()) return;
    rewardReadyEventSent_ = true;
    RefreshWindow();
    OnRewardReady.Raise();
}

// A reward that comes ready during a play counts under the clock as it stands. A save's first reward, ready at once, is
// not stored, and is not the guard's.
void DailyLoginRewardsController::GuardReadyTime() {
    if (!Prefs::HasKey(Keys::PendingRewardDateTime)) return;
    const DateTime ready = readyTime_.WhenRunOut(pendingRewardDateTime_, WallClock::Now(), kDay);
    // exchange returns the old time, so the window is redrawn only when the guard has really moved
    // it.
    if (std::exchange(pendingRewardDateTime_, ready) != ready) RefreshWindow();
}

// ---- Claiming

void DailyLoginRewardsController::ClaimReward(bool withRewardedVideo) {
    Log::Warning("Claim reward 1");
    // The guard comes first because it may move the ready time on which the next test depends. A
    // repeated request after a claim fails that test, since Claim has set the time to the next
    // midnight.
    GuardReadyTime();
    if (!isUnlocked_ || !IsRewardReadyToClaim()) return;
    Log::Warning("Claim reward 2");
    Claim(withRewardedVideo);
    if (!config.closeWindowManually) rewardsWindow_->Close();
}

Routine DailyLoginRewardsController::ClaimRewardNoClose() {
    GuardReadyTime();
    if (!isUnlocked_ || !IsRewardReadyToClaim()) co_return;
    Claim(false);
    co_await WaitSeconds(kSecondHintDelay);
    SecondTutorialActive();
    // The first hint leaves two seconds after the claim.
    co_await WaitSeconds(kFirstHintSeconds - kSecondHintDelay);
    TutorialObject->SetActive(false);
}

// The day is used up before it is paid, so that the payment's flush stores both.
void DailyLoginRewardsController::Claim(bool withRewardedVideo) {
    // The bar expects the counter from before the claim, so this must stay ahead of the increment
    // of DayPassed.
    rewardsWindow_->dailyLoginBar->BarAnimOnClaim(DayPassed);
    // Taken before the ids move on. It refers into the configuration, so the listeners below still
    // get the claimed day after the calendar has gone to the next week.
    const DailyLoginRewardConfig& day = CurrentRewardsSetConfig().rewardsInSet[currentRewardPendingId_];
    // On the last day this leaves 6 claimed and 7 pending, an index outside the week.
    // RefreshWindow then shows all seven days as claimed, and ProgressToNextSet puts the index
    // back to 0 before it is saved.
    currentRewardClaimedId_ = currentRewardPendingId_++;
    ++DayPassed;
    pendingRewardDateTime_ = NextMidnight();
    rewardReadyEventSent_ = false;

    RefreshWindow();  // a finished week stays on show
    if (currentRewardClaimedId_ == kLastDay) ProgressToNextSet();
    SaveDailyRewardsData();
    OnRewardClaimed.Raise(day, withRewardedVideo);
    Prefs::Flush();
}

// ---- The window

// Its two requests that involve an ad are left unanswered.
void DailyLoginRewardsController::RegisterWindow(DailyLoginRewardsWindow& window) {
    rewardsWindow_ = window;
    window.OnClaimRequested.Add(this, [this] { ClaimReward(false); });
    RefreshWindow();

    Log::Info("_instance._config.showOnAppStartWhenRewardReady: {}", ToText(config.showOnAppStartWhenRewardReady));
    Log::Info("_instance.IsRewardReadyToClaim: {}", ToText(IsRewardReadyToClaim()));
    if (config.showOnAppStartWhenRewardReady && IsRewardReadyToClaim()) {
        OpenWindowRequest();
    } else {
        CloseWindow();
    }
}

void DailyLoginRewardsController::OpenWindowRequest() {
    Log::Info("_instance._is unlocked: {}", ToText(isUnlocked_));
    if (!isUnlocked_) return;
    Log::Info("open window 2");
    // Must come before the refresh, or the window would open on a week that has just been
    // forfeited.
    CheckWeekFailed();
    RefreshWindow();
    rewardsWindow_->Open();
    Log::Info("rewards window opened");
}

void DailyLoginRewardsController::CloseWindow() const { rewardsWindow_->CloseImmediate(); }

void DailyLoginRewardsController::RefreshWindow() {
    if (!rewardsWindow_) return;
    // Widgets are matched to days by position. `at` throws if the window has more widgets than the
    // week has days.
    for (int day = 0; const Ref<DailyLoginRewardWidget> widget : rewardsWindow_->widgets) {
        const DailyLoginRewardState state = GetRewardState(day);
        const bool showsRewards = config.showRewardLabelsAlways ||
                                  (config.showRewardLabelsOnReadyToClaim && state != DailyLoginRewardState::Locked);
        widget->Initialize(CurrentRewardsSetConfig().rewardsInSet.at(day), showsRewards, day, state);
        widget->SetWidgetState(state, config.claimedRewardIconTranparency);
        ++day;
    }
    if (IsRewardReadyToClaim()) {
        rewardsWindow_->ShowClaimButtons();
    } else {
        rewardsWindow_->HideClaimButtons(config.allowSpeedUpWithRewardedVideo);
    }
}

Routine DailyLoginRewardsController::TryAssignPopUp(List* popUpsToShowList) {
    Log::Info("Try Assign Daily Pop Up");
    // Held by reference, so that the wait sees the answer that ActivationTimer::Check writes
    // later. A false answer ends the wait without adding the pop-up.
    const std::optional<bool>& request = *ActivationTimer::DailyLoginActivateRequest;
    co_await StaticRoutines::WaitUntilOptimized([&request] { return request.has_value(); });
    Log::Info("Assign daily result: {}", ToText(request));
    if (*request) popUpsToShowList->push_back(this);
}

// A window that was never asked for will never close, so there is nothing to wait for then.
Routine DailyLoginRewardsController::ShowPopUpRoutine() {
    Log::Info("Try showing assign daily");
    dailyPopUpMayReleased = !rewardsWindow_->IsOpenOrQueued();
    ActivationTimer::instance->ActivateDailyLogin();
    co_await StaticRoutines::WaitUntilOptimized([this] { return dailyPopUpMayReleased; });
}

// ---- Saved state

std::string DailyLoginRewardsController::FormatSavedDateTime(DateTime time) { return time.ToText(kSortablePattern); }

// The caller picks what a damaged date means: the ready time falls back to a moment just past, the
// unlock time to now.
DateTime DailyLoginRewardsController::ParseSavedDateTime(std::string_view saved, DateTime fallback) {
    if (const std::optional<DateTime> time = DateTime::Parse(saved)) return *time;
    Log::Warning(Format("[DailyLogin] Unreadable saved date '{0}', using {1}", saved, fallback));
    return fallback;
}

void DailyLoginRewardsController::LoadDailyRewardsData() {
    // Far beyond any play, and small enough that a damaged save overflows nothing.
    constexpr int kHighestCount = 1'000'000;
    currentRewardsSetId_ = std::clamp(Prefs::GetInt(Keys::CurrentWeekId), 0, kHighestCount);
    // Held within 0 to 6, because it indexes the week's rewards.
    currentRewardPendingId_ = std::clamp(Prefs::GetInt(Keys::CurrentRewardPendingId), 0, kLastDay);
    currentRewardClaimedId_ = Prefs::GetInt(Keys::CurrentRewardClaimedId, -1);
    finishedWeek = std::clamp(Prefs::GetInt(Keys::FinishedWeeks), 0, kHighestCount);
    // DayPassed is one more than the claims made, so its lowest value is 1, also on a new save.
    DayPassed = std::clamp(Prefs::GetInt(Keys::DayPassed), 1, kHighestCount);
    // A save without a stored time has its first reward ready at once. The time is kept in memory
    // only, and GuardReadyTime uses the missing key to tell this case apart.
    if (!Prefs::HasKey(Keys::PendingRewardDateTime)) {
        pendingRewardDateTime_ = JustNow();
        return;
    }
    // A time moved is stored, or the days missed from now on would be measured from the old time at every launch.
    const DateTime saved = ParseSavedDateTime(Prefs::GetString(Keys::PendingRewardDateTime), JustNow());
    pendingRewardDateTime_ = readyTime_.Read(saved, WallClock::Now(), kDay);
}

// The count of all claims goes on.
void DailyLoginRewardsController::ResetDailyRewardsData() {
    Prefs::SetInt(Keys::CurrentWeekId, 0);
    Prefs::SetInt(Keys::CurrentRewardPendingId, 0);
    Prefs::SetInt(Keys::CurrentRewardClaimedId, -1);
    // The first day of the restarted calendar can be claimed at once, unlike a week reached
    // through ProgressToNextSet, which waits for midnight.
    Prefs::SetString(Keys::PendingRewardDateTime, FormatSavedDateTime(JustNow()));
    Prefs::SetInt(Keys::FinishedWeeks, 0);
    Prefs::Flush();
}

void DailyLoginRewardsController::SaveDailyRewardsData() const {
    // While the feature is locked nothing is written. The values are not flushed here; Claim and
    // CheckWeekFailed do that after calling this.
    if (!isUnlocked_) return;
    Prefs::SetInt(Keys::CurrentWeekId, currentRewardsSetId_);
    Prefs::SetInt(Keys::CurrentRewardPendingId, currentRewardPendingId_);
    Prefs::SetInt(Keys::CurrentRewardClaimedId, currentRewardClaimedId_);
    Prefs::SetInt(Keys::DayPassed, DayPassed);
    Prefs::SetString(Keys::PendingRewardDateTime, FormatSavedDateTime(pendingRewardDateTime_));
    Prefs::SetInt(Keys::FinishedWeeks, finishedWeek);
}

// ---- Paying

void DailyLoginRewardsLarkfieldController::Start() {
    if (!Instance) Instance = this;
    // Needs the controller instance, which is set in OnCreate. Without this subscription a claim
    // would use up the day and pay nothing.
    DailyLoginRewardsController::instance->OnRewardClaimed.Add(this,
                                                               &DailyLoginRewardsLarkfieldController::GrantReward);
}

void DailyLoginRewardsLarkfieldController::GrantReward(const DailyLoginRewardConfig& day, bool withRv) {
    Log::Warning("GrantReward");
    std::ranges::for_each(day.rewardsDefinitions, Grant);
    // Clearing the mark lets SaveCloseTime write again; with the mark set it would return without
    // storing the time of this claim.
    Prefs::SetInt(kCloseTimeNotedKey, 0);
    ActivationTimer::SaveCloseTime();
}

// ---- Joining the scene

void ActivationTimer::OnValidate() {
    Require(DailyLogin && dailyLoginRewardsController && dailyLoginRewardsWindow,
            "needs the daily login's entry, controller and window");
}

void ActivationTimer::OnCreate() {
    instance = this;
    // Set here as well as in the controller's own OnCreate, so the instance is available even if
    // this one runs first.
    DailyLoginRewardsController::instance = dailyLoginRewardsController;
    dailyLoginRewardsController->RegisterWindow(*dailyLoginRewardsWindow);
}

void ActivationTimer::Start() {
    *DailyLoginActivated = true;
    CheckAndActivateObject(false);
    SaveCloseTime();
}

Routine ActivationTimer::Check(bool forceOpen) {
    // Waits one frame, then either turns the entry on directly or posts the request on which
    // TryAssignPopUp is waiting.
    co_await NextFrame();
    if (forceOpen) {
        ActivateDailyLogin();
    } else {
        *DailyLoginActivateRequest = true;
    }
}

// Records the activation in the shared flag, which DailyLoginActivator reads, and in Prefs, then
// turns the entry on.
void ActivationTimer::ActivateDailyLogin() const {
    *DailyLoginActivated = true;
    Prefs::SetInt("DailyLoginActivated", 1);
    Prefs::Flush();
    DailyLogin->SetActive(true);
}

void ActivationTimer::SaveCloseTime() {
    // The time is stored once and kept until a claim clears the mark, so it tells of the first
    // call since then, not the latest.
    if (Prefs::GetInt(kCloseTimeNotedKey) != 0) return;
    Prefs::SetInt(kCloseTimeNotedKey, 1);
    Prefs::SetString(LastClosedTimeKey, ToText(WallClock::Now().ToBinary()));
    Prefs::Flush();
}

void DailyLoginActivator::OnEnable() {
    if (*activate) Invoke("ActivateDailyLogin", kActivatorDelay, ActivateDailyLogin);
}

void DailyLoginActivator::ActivateDailyLogin() {
    // The flag is read when the delay has run out, not when the call was scheduled, so an
    // activation in between is noticed and nothing is checked twice.
    if (!*ActivationTimer::DailyLoginActivated) ActivationTimer::instance->CheckAndActivateObject(false);
}

}  // namespace mall
