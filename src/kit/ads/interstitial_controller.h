// Paces the interstitials that the player did not ask for, with one timer on game time.
// The kit owns it for the whole run, as ZavKit::Interstitials(). The services it is given must outlive it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/routines/routine.h"
#include "engine/text/date_time.h"
#include "kit/ads/interstitial_gaps.h"

namespace mall::kit {

struct AdsConfig;
class IAdsService;
class IRemoteConfigService;

class InterstitialController : public Object {
public:
    static constexpr float RetryDelaySeconds = 5;
    static constexpr int WatchdogStopStreak = 2;
    static constexpr double NewSessionBackgroundMinutes = 30;
    static constexpr std::string_view TimeTickPref = "FirstInterElapsedTime";
    static constexpr std::string_view FirstInterShownPref = "firstInterShown";

    // What brings the very first interstitial of an install: the timer, or the game's ShowFirstInterDelayed.
    enum class FirstInterMode { Time, UnlockOwnership };

    InterstitialController(const AdsConfig& config, IAdsService& ads, IRemoteConfigService* remoteConfig);

    // The install's first interstitial has been shown, or at least triggered.
    bool FirstInterShown = false;
    // Asked every frame while an interstitial is due. Empty: always allowed.
    std::function<bool()> CanShow;

    // For every interstitial, also one that serves a rewarded request.
    Event<> OnAdDisplayed;
    // Once per show, even one that never displayed.
    Event<> OnAdClosed;

    void Start();

    // Now, whatever the timer and CanShow say. With no ad ready, the timer tries again shortly.
    void ShowInter();
    void ShowFirstInterDelayed();
    void SaveState() const;

    // From the ads service, before it calls the show's callback.
    void NotifyInterstitialHidden();
    void NotifyInterstitialWatchdogRelease();

    // A long stay in the background starts a new session, which forgives the watchdog's releases.
    void NotifyAppBackgrounded(DateTime nowUtc);
    void NotifyAppResumed(DateTime nowUtc);

    bool TimerActive() const { return timerActive_; }
    float ElapsedSeconds() const { return timeTick_; }
    float AdCooldown() const { return adCooldown_; }
    float VeryFirstInterDelay() const { return veryFirstInterDelay_; }
    int WatchdogStreak() const { return watchdogStreak_; }
    bool TimedInterstitialsStopped() const { return stoppedForSession_; }

private:
    // What has happened to the show that ShowInter asked for.
    struct Show {
        bool pending = false;
        bool displayed = false;
        bool releasedByWatchdog = false;
        bool closeRaised = false;
    };

    Job RunTimer();
    Job TriggerFirstInter();
    static void StoreFirstInterShown();
    void Tick();
    void TryStartTimer();
    void ResumeTimer() { timerActive_ = !stoppedForSession_; }
    void NextInterIn(float seconds);

    void OnInterDisplayed();
    void OnInterClosed();
    void OnRewardedEarned() { timeTick_ -= interRewardedGap_; }
    void OnRemoteConfigFetched();
    // Reads one of the gaps between ads from its remote value, refusing one that would crowd them.
    void ReadGap(InterGap gap, float& seconds, float configured);

    IAdsService& ads_;
    IRemoteConfigService* remoteConfig_;
    const bool manualMode_;
    const bool firstInterDelayed_;
    FirstInterMode firstInterMode_;
    // The configuration's gaps, once checked.
    const float configuredVeryFirstInterDelay_;
    const float configuredFirstInterDelay_;
    const float configuredInterFrequency_;
    const float configuredInterRewardedGap_;
    float veryFirstInterDelay_;
    float firstInterDelay_;
    float interFrequency_;
    float interRewardedGap_;

    bool timerActive_ = false;
    float timeTick_ = 0;
    float adCooldown_ = 0;
    bool firstInterOfSessionShown_ = false;
    bool veryFirstElapsedLoaded_ = false;

    Show show_;
    bool adOnScreen_ = false;
    int watchdogStreak_ = 0;
    bool stoppedForSession_ = false;
    std::optional<DateTime> backgroundedAtUtc_;
    bool started_ = false;
    std::set<std::string, std::less<>> refusedRemoteKeys_;  // each is warned of once
};

}  // namespace mall::kit
