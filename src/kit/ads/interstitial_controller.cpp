/*
 * Counts game time towards a cooldown and asks the ads service for an interstitial when it is
 * reached. Tick disarms the timer before each show; the display event restarts the count, and the
 * close callback arms the timer again. Fetched remote values can replace the gaps during a run.
 * Repeated watchdog releases stop the timer until a long stay in the background.
 */
#include "kit/ads/interstitial_controller.h"

#include <algorithm>
#include <utility>

#include "engine/app.h"
#include "engine/routines/waits.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"
#include "kit/ads/ads_service.h"
#include "kit/ads/interstitial_gaps.h"
#include "kit/config/zav_kit_config.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_coroutine_runner.h"

namespace mall::kit {
namespace {

constexpr float kTriggerDelaySeconds = 1.2f;

// A configured gap that would crowd the ads gives way to the kit's own default.
float ConfiguredGap(InterGap gap, std::string_view name, float seconds, float fallback) {
    if (IsSaneInterGap(gap, seconds)) return seconds;
    KitLog::Warning("ads.{0} = {1} {2}; using the default {3:0} s instead", name, seconds, WhatARefusedGapWouldDo(gap),
                    fallback);
    return fallback;
}

InterstitialController::FirstInterMode ModeFor(bool firstInterDelayed) {
    using enum InterstitialController::FirstInterMode;
    return firstInterDelayed ? Time : UnlockOwnership;
}

}  // namespace

// The configured gaps are declared before the live ones, so they are set by the time the live ones
// copy them. They stay constant, which lets ReadGap return to them after any fetch.
InterstitialController::InterstitialController(const AdsConfig& config, IAdsService& ads,
                                               IRemoteConfigService* remoteConfig)
    : FirstInterShown(Prefs::GetInt(FirstInterShownPref) == 1),
      ads_(ads),
      remoteConfig_(remoteConfig),
      manualMode_(config.manualInterstitial),
      firstInterDelayed_(config.firstInterDelayed),
      firstInterMode_(ModeFor(config.firstInterDelayed)),
      configuredVeryFirstInterDelay_(ConfiguredGap(InterGap::VeryFirstDelay, "veryFirstInterDelay",
                                                   config.veryFirstInterDelay, AdsConfig{}.veryFirstInterDelay)),
      configuredFirstInterDelay_(
          ConfiguredGap(InterGap::FirstDelay, "firstInterDelay", config.firstInterDelay, AdsConfig{}.firstInterDelay)),
      configuredInterFrequency_(
          ConfiguredGap(InterGap::Frequency, "interFrequency", config.interFrequency, AdsConfig{}.interFrequency)),
      configuredInterRewardedGap_(ConfiguredGap(InterGap::RewardedGap, "interRewardedGap", config.interRewardedGap,
                                                AdsConfig{}.interRewardedGap)),
      veryFirstInterDelay_(configuredVeryFirstInterDelay_),
      firstInterDelay_(configuredFirstInterDelay_),
      interFrequency_(configuredInterFrequency_),
      interRewardedGap_(configuredInterRewardedGap_) {
    App::OnQuit().Add(this, [this] { SaveState(); });
}

void InterstitialController::Start() {
    // A second call must do nothing, or each event would be handled twice and a second loop would
    // count the same time again.
    if (std::exchange(started_, true)) return;

    if (remoteConfig_) remoteConfig_->OnConfigFetched.Add(this, &InterstitialController::OnRemoteConfigFetched);
    ads_.OnInterstitialDisplayed.Add(this, &InterstitialController::OnInterDisplayed);
    ads_.OnRewardedGranted.Add(this, &InterstitialController::OnRewardedEarned);
    ZavCoroutineRunner::OnAppBackgrounded().Add(this, [this] { NotifyAppBackgrounded(WallClock::UtcNow()); });
    ZavCoroutineRunner::OnAppResumed().Add(this, [this] { NotifyAppResumed(WallClock::UtcNow()); });

    // Manual mode still needs the subscriptions above, because ShowInter relies on the display
    // event. Only the loop that shows ads by itself is left out.
    if (manualMode_) return;
    RunTimer();
    TryStartTimer();
}

// ---- The timer

Job InterstitialController::RunTimer() {
    while (true) {
        co_await NextFrame();
        if (timerActive_) Guarded([this] { Tick(); });
    }
}

void InterstitialController::Tick() {
    // A rewarded ad can push the count below 0. With 40 s counted and a gap of 60 it stands at
    // -20, and the next tick lifts it to 0, so the wait is then one full cooldown and no more.
    timeTick_ = std::max(timeTick_, 0.0f) + Time::Delta();
    // The count is kept while CanShow refuses, so the ad comes on the first frame that allows it.
    if (timeTick_ < adCooldown_ || (CanShow && !CanShow())) return;
    // Disarmed first, so that later frames do not ask for another ad while this one is pending.
    // ShowInter or OnInterClosed arms it again.
    timerActive_ = false;
    ShowInter();
}

// Arms the timer for the phase that the install is in, keeping the time already counted.
void InterstitialController::TryStartTimer() {
    // Before the install's first interstitial, UnlockOwnership keeps the timer off until
    // ShowFirstInterDelayed has run its course.
    timerActive_ = !stoppedForSession_ && (FirstInterShown || firstInterMode_ == FirstInterMode::Time);
    if (!timerActive_) return;

    if (FirstInterShown) {
        adCooldown_ = firstInterOfSessionShown_ ? interFrequency_ : firstInterDelay_;
        return;
    }
    // The wait for the very first interstitial carries over between launches.
    adCooldown_ = veryFirstInterDelay_;
    // Loaded once per run: this method runs again after a config fetch, and a second load would
    // overwrite the time counted since.
    if (!std::exchange(veryFirstElapsedLoaded_, true)) timeTick_ = Prefs::GetFloat(TimeTickPref);
}

// Sets the count so that `seconds` remain. With a frequency of 90, a retry in 5 starts at 85, and
// a full wait of 90 starts at 0.
void InterstitialController::NextInterIn(float seconds) {
    adCooldown_ = interFrequency_;
    timeTick_ = interFrequency_ - seconds;
}

void InterstitialController::SaveState() const {
    Prefs::SetFloat(TimeTickPref, timeTick_);
    Prefs::Flush();
}

void InterstitialController::OnRemoteConfigFetched() {
    firstInterMode_ = ModeFor(remoteConfig_->GetBool("FirstInterDelayed", firstInterDelayed_));
    ReadGap(InterGap::FirstDelay, firstInterDelay_, configuredFirstInterDelay_);
    ReadGap(InterGap::Frequency, interFrequency_, configuredInterFrequency_);
    ReadGap(InterGap::RewardedGap, interRewardedGap_, configuredInterRewardedGap_);
    ReadGap(InterGap::VeryFirstDelay, veryFirstInterDelay_, configuredVeryFirstInterDelay_);
    // adCooldown_ is a copy of one of the gaps, so the new values reach the timer only by arming
    // it again, after all have been read.
    TryStartTimer();
}

// A refused remote gap gives way to the configured one, which the game's own guards fall back to as well.
void InterstitialController::ReadGap(InterGap gap, float& seconds, float configured) {
    const std::string key(RemoteKey(gap));
    const std::int64_t remote = remoteConfig_->GetLong(key, SaturateToInt<std::int64_t>(seconds));
    if (IsSaneInterGap(gap, static_cast<double>(remote))) {
        seconds = static_cast<float>(remote);
        return;
    }
    // This also drops a remote value accepted earlier. With 90 configured, fetching 60 and then 10
    // gives 60 and then 90.
    seconds = configured;
    if (refusedRemoteKeys_.insert(key).second) {
        KitLog::Warning("Remote {0} = {1} {2}; using the configured {3:0} s", key, remote, WhatARefusedGapWouldDo(gap),
                        configured);
    }
}

// ---- The install's first interstitial

void InterstitialController::ShowFirstInterDelayed() {
    // Stored before the delay, so quitting during it still counts as shown at the next launch. The
    // flag in memory changes only after the wait.
    StoreFirstInterShown();
    TriggerFirstInter();
}

Job InterstitialController::TriggerFirstInter() {
    co_await WaitSeconds(kTriggerDelaySeconds);
    // An interstitial displayed during the wait, or an earlier call, has already set the flag, and
    // then no further one is triggered.
    if (std::exchange(FirstInterShown, true)) co_return;
    ResumeTimer();
    // Makes the ad due on the next tick that CanShow allows. This holds too when the timer was
    // never armed and the cooldown is still 0.
    timeTick_ = adCooldown_;
}

void InterstitialController::StoreFirstInterShown() {
    if (Prefs::GetInt(FirstInterShownPref) == 1) return;
    Prefs::SetInt(FirstInterShownPref, 1);
    Prefs::Flush();
}

// ---- One show

void InterstitialController::ShowInter() {
    if (!ads_.IsInterstitialReady()) {
        // No close callback will follow, so the timer that Tick disarmed must be armed here.
        ResumeTimer();
        NextInterIn(RetryDelaySeconds);
        return;
    }
    // Clears marks left by a display that ShowInter did not ask for. It comes before the call, so
    // callbacks made during it find the new record.
    show_ = {.pending = true};
    ads_.ShowInterstitial(WhileAlive(this, &InterstitialController::OnInterClosed));
}

void InterstitialController::OnInterDisplayed() {
    NextInterIn(interFrequency_);
    watchdogStreak_ = 0;
    firstInterOfSessionShown_ = true;
    show_.displayed = true;
    adOnScreen_ = true;
    // Raised before FirstInterShown turns true, so listeners can still recognise the install's
    // first interstitial, unless ShowFirstInterDelayed triggered it.
    OnAdDisplayed.Raise();
    if (!std::exchange(FirstInterShown, true)) StoreFirstInterShown();
}

void InterstitialController::NotifyInterstitialHidden() {
    // A hide without a display, or a repeated one, is ignored. Otherwise closeRaised keeps
    // OnInterClosed from raising OnAdClosed again.
    if (!std::exchange(adOnScreen_, false)) return;
    show_.closeRaised = true;
    OnAdClosed.Raise();
}

void InterstitialController::OnInterClosed() {
    // Taken and cleared before OnAdClosed goes out, so a listener that calls ShowInter gets a
    // record of its own.
    const Show closed = std::exchange(show_, {});
    ResumeTimer();
    // A watchdog release has already set the full gap, which the short retry must not replace.
    if (!closed.displayed && !closed.releasedByWatchdog) {
        NextInterIn(RetryDelaySeconds);
        KitLog::Warning("Interstitial closed without a display; next attempt in {0:0} s", RetryDelaySeconds);
    }
    if (!closed.closeRaised) OnAdClosed.Raise();
}

// ---- Giving up for a session

void InterstitialController::NotifyInterstitialWatchdogRelease() {
    ++watchdogStreak_;
    // Stays false when the released ad was not one that ShowInter asked for.
    show_.releasedByWatchdog = show_.pending;
    NextInterIn(interFrequency_);
    if (stoppedForSession_) return;

    if (watchdogStreak_ < WatchdogStopStreak) {
        KitLog::Warning("Interstitial released by the show watchdog; next attempt in {0:0} s", interFrequency_);
        return;
    }
    timerActive_ = false;
    // ResumeTimer reads this flag, so the close that follows cannot arm the timer again. Two
    // releases with no display between them lead here.
    stoppedForSession_ = true;
    KitLog::Warning(
        "Interstitial watchdog released {0} shows in a row; timed interstitials stopped for this session (rewarded and "
        "the rewarded fallback keep working; a return after {1:0}+ min in the background starts a new session)",
        watchdogStreak_, NewSessionBackgroundMinutes);
}

void InterstitialController::NotifyAppBackgrounded(DateTime nowUtc) {
    // Repeated notices keep the first time, so the whole absence is measured.
    if (!backgroundedAtUtc_) backgroundedAtUtc_ = nowUtc;
}

void InterstitialController::NotifyAppResumed(DateTime nowUtc) {
    const std::optional<DateTime> leftAt = std::exchange(backgroundedAtUtc_, std::nullopt);
    if (!leftAt || (watchdogStreak_ == 0 && !stoppedForSession_)) return;
    const double minutesAway = (nowUtc - *leftAt).TotalMinutes();
    if (minutesAway < NewSessionBackgroundMinutes) return;

    watchdogStreak_ = 0;
    const bool wasStopped = std::exchange(stoppedForSession_, false);
    // Only a stop turned the timer off; a mere streak left it running.
    if (wasStopped) TryStartTimer();
    KitLog::Info("Back after {0:0} min in the background: new session, {1}", minutesAway,
                 wasStopped ? "timed interstitials resume" : "interstitial watchdog streak reset");
}

}  // namespace mall::kit
