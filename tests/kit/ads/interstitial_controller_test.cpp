/*
 * Measures in game time when the interstitial timer asks the mediation SDK for an ad, and checks
 * how delays, rewarded ads, failures, app pauses and remote values move that moment. A test sets
 * config and remote values, starts the kit, then alternates SecondsToNextShow, which runs frames
 * up to the next show request, with WatchAd, which sees that ad through. Prefs survive Relaunch,
 * and with them the mark that the very first interstitial is done. A pace that would crowd the ads
 * is refused: a remote one gives way to the configured value, a configured one to the built-in
 * default.
 */
#include "kit/ads/interstitial_controller.h"

#include <cstdint>
#include <limits>

#include "engine/storage/prefs.h"
#include "engine/text/json.h"
#include "support/kit/ads_test.h"

namespace mall::kit {
namespace {

// Seconds a measured wait may be off, as time moves on in frames.
constexpr double kSlack = 0.2;

class PacingTest : public AdsTest {
public:
    // The four lengths differ, so a measured wait shows which setting it came from.
    PacingTest() {
        config.ads.veryFirstInterDelay = 18;
        config.ads.firstInterDelay = 12;
        config.ads.interFrequency = 40;
        config.ads.interRewardedGap = 4;
    }

    static InterstitialController& Pacing() { return *ZavKit::Interstitials(); }

    void StartAsReturningPlayer() {
        // With this mark the timer starts on firstInterDelay, 12 s; without it the very first
        // interstitial is still to come and has rules of its own.
        Prefs::SetInt("firstInterShown", 1);
        Start();
    }

    // Game time until the SDK is next asked for an ad; -1 if that does not happen within `limit`.
    double SecondsToNextShow(double limit = 60) {
        const double start = Time::Now();
        // Requests sent earlier are counted first, so that a show already under way is not taken
        // for the next one.
        const auto shows = Sent("mediation", "show").size();
        return RunUntil([shows] { return Sent("mediation", "show").size() > shows; }, limit) ? Time::Now() - start : -1;
    }
};

TEST_F(PacingTest, FreshInstallShowsNothingUntilTheGameTriggersIt) {
    Start();
    EXPECT_EQ(SecondsToNextShow(), -1);

    Pacing().ShowFirstInterDelayed();
    // The mark is set by the trigger itself, before the ad has been asked for.
    EXPECT_EQ(Prefs::GetInt("firstInterShown"), 1);
    EXPECT_NEAR(SecondsToNextShow(), 1.2, kSlack);
    WatchAd();
    EXPECT_NEAR(SecondsToNextShow(), 40, kSlack);
}

TEST_F(PacingTest, WaitForTheVeryFirstCarriesOverBetweenLaunches) {
    // Lets the timer bring the very first interstitial, after veryFirstInterDelay of 18 s, without
    // a call from the game.
    config.ads.firstInterDelayed = true;
    Start();
    Run(10);
    const float played = Pacing().ElapsedSeconds();
    Relaunch();
    Start();
    EXPECT_GT(Pacing().ElapsedSeconds(), played);
    // Both launches count towards the 18 s: 10 s of play and the settling time that each Start
    // takes.
    EXPECT_NEAR(SecondsToNextShow(), 18 - 10 - 2 * kSettleSeconds, 0.5);
    WatchAd();
    EXPECT_EQ(Prefs::GetInt("firstInterShown"), 1);
}

TEST_F(PacingTest, GuardHoldsADueAdAndARewardPushesTheNextOneBack) {
    ServeRemote("InterFrequencySecond", 35);
    StartAsReturningPlayer();
    EXPECT_EQ(Pacing().AdCooldown(), 12);
    int closed = 0;
    Pacing().OnAdClosed.Add(listener, [&] { ++closed; });

    // The ad is due at 12 s but the guard refuses until 20 s. It must then come at once, not after
    // another full interval.
    Pacing().CanShow = [] { return Time::Now() > 20; };
    SecondsToNextShow();
    EXPECT_NEAR(Time::Now(), 20, kSlack);
    WatchAd();
    EXPECT_EQ(closed, 1);

    Run(6);
    RequestRewarded();
    WatchAd();
    // Of the 35 s interval 6 have passed, and the rewarded ad adds its gap of 4: 33 s are left.
    EXPECT_NEAR(SecondsToNextShow(), 35 - 6 + 4, kSlack);
}

TEST_F(PacingTest, FailedShowIsRetriedShortly) {
    Script("ads.interstitial.show.failure", "broken");
    StartAsReturningPlayer();
    int closed = 0;
    Pacing().OnAdClosed.Add(listener, [&] { ++closed; });
    SecondsToNextShow();
    // The retry comes after 5 s instead of the full 40 s interval.
    EXPECT_NEAR(SecondsToNextShow(), 5, kSlack);
    // A failed show raises OnAdClosed as well, so a listener waiting for the end of the ad is not
    // left hanging.
    EXPECT_EQ(closed, 1);
}

TEST_F(PacingTest, TwoSilentShowsStopTheTimerUntilANewSession) {
    // The SDK takes the show request but never calls back.
    Script("ads.interstitial.show.answers", 0);
    StartAsReturningPlayer();
    SecondsToNextShow();
    // A silent show is given up after 15 s, and the usual 40 s interval follows.
    EXPECT_NEAR(SecondsToNextShow(), 15 + 40, kSlack);
    EXPECT_EQ(SecondsToNextShow(), -1);

    // The whole absence passes in one frame while the engine is paused.
    const auto leaveFor = [this](float minutes) {
        engine->SetPaused(true);
        engine->Frame(minutes * 60);
        engine->SetPaused(false);
    };
    // 29 minutes away still belong to the same session and leave the timer stopped; 31 minutes
    // begin a new one, which starts again with the 12 s first delay.
    leaveFor(29);
    EXPECT_TRUE(Pacing().TimedInterstitialsStopped());
    leaveFor(31);
    EXPECT_NEAR(SecondsToNextShow(), 12, kSlack);
}

TEST_F(PacingTest, AGapThatWouldCrowdTheAdsIsRefusedAndOneThatStandsIsKeptAsItIs) {
    const AdsConfig paced = config.ads;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Remote values are whole seconds, so an endless configured pace becomes the most a remote value can hold.
    const auto kEndless = static_cast<float>(std::numeric_limits<std::int64_t>::max());
    constexpr auto kTooClose = "would show interstitials less than 30 s apart";
    constexpr auto kBackToBack = "would show interstitials back to back";
    constexpr auto kAtOnce = "would show interstitials as soon as a new player starts";
    // Each row changes one setting, either remoteKey or field, and leaves the other pointer null.
    // A refused configured value shows the built-in default: 90 s between ads, a rewarded gap of 6
    // s, a very first delay of 180 s. A refused remote value shows the configured 40, 4, 12 or 18.
    // A frequency must be at least 30 s, while a delay or gap is refused just at 0 and below, so 1
    // s stands.
    const struct {
        const char* what;
        const char* remoteKey;  // or a configured field
        float AdsConfig::* field;
        // Json, since one row needs text: a remote "29.5" is no whole number and counts as
        // unreadable.
        Json value;
        float firstCooldown, frequency;
        // The interval less the 6 s already run plus the gap: 40 - 6 + 4 = 38, or 40 - 6 + 1 = 35
        // with a gap of 1. At 90 s it would be 88, past the one-minute limit, hence -1.
        double nextAfterReward;  // a rewarded ad 6 s into the interval; -1 for not within a minute
        const char* warning;     // none when the value stands
        bool newPlayer = false;  // a fresh install, whose first interstitial comes from the timer
    } cases[] = {
        // What the server holds stays there, so the configured cases come first.
        {"configured frequency of 0", nullptr, &AdsConfig::interFrequency, 0, 12, 90, -1, kTooClose},
        {"configured frequency below 0", nullptr, &AdsConfig::interFrequency, -5, 12, 90, -1, kTooClose},
        {"configured frequency of 1 s", nullptr, &AdsConfig::interFrequency, 1, 12, 90, -1, kTooClose},
        {"configured frequency just below the least", nullptr, &AdsConfig::interFrequency, 29.5, 12, 90, -1, kTooClose},
        {"configured frequency not a number", nullptr, &AdsConfig::interFrequency, kNaN, 12, 90, -1, kTooClose},
        {"configured frequency at the least", nullptr, &AdsConfig::interFrequency, 30, 12, 30, 28, nullptr},
        {"configured frequency endless", nullptr, &AdsConfig::interFrequency, kInfinity, 12, kEndless, -1, nullptr},
        {"configured rewarded gap below 0", nullptr, &AdsConfig::interRewardedGap, -5, 12, 40, 40, kBackToBack},
        {"configured rewarded gap of 1 s", nullptr, &AdsConfig::interRewardedGap, 1, 12, 40, 35, nullptr},
        {"configured very first delay of 0", nullptr, &AdsConfig::veryFirstInterDelay, 0, 180, 40, 38, kAtOnce, true},
        {"configured very first delay below 0", nullptr, &AdsConfig::veryFirstInterDelay, -5, 180, 40, 38, kAtOnce,
         true},
        {"configured very first delay of 1 s", nullptr, &AdsConfig::veryFirstInterDelay, 1, 1, 40, 38, nullptr, true},
        {"remote first delay of 0", "FirstInterSecond", nullptr, 0, 12, 40, 38, kBackToBack},
        {"remote first delay below 0", "FirstInterSecond", nullptr, -5, 12, 40, 38, kBackToBack},
        {"remote first delay of 1 s", "FirstInterSecond", nullptr, 1, 1, 40, 38, nullptr},
        {"remote frequency of 0", "InterFrequencySecond", nullptr, 0, 12, 40, 38, kTooClose},
        {"remote frequency below 0", "InterFrequencySecond", nullptr, -5, 12, 40, 38, kTooClose},
        {"remote frequency of 1 s", "InterFrequencySecond", nullptr, 1, 12, 40, 38, kTooClose},
        {"remote frequency just below the least", "InterFrequencySecond", nullptr, 29, 12, 40, 38, kTooClose},
        {"remote frequency at the least", "InterFrequencySecond", nullptr, 30, 12, 30, 28, nullptr},
        {"remote frequency with a fraction", "InterFrequencySecond", nullptr, "29.5", 12, 40, 38,
         "could not be read as Int64"},
        {"remote rewarded gap of 0", "InterRewardedSecond", nullptr, 0, 12, 40, 38, kBackToBack},
        {"remote rewarded gap below 0", "InterRewardedSecond", nullptr, -5, 12, 40, 38, kBackToBack},
        {"remote rewarded gap of 1 s", "InterRewardedSecond", nullptr, 1, 12, 40, 35, nullptr},
        {"remote very first delay of 0", "VeryFirstInterSecond", nullptr, 0, 18, 40, 38, kAtOnce, true},
        {"remote very first delay below 0", "VeryFirstInterSecond", nullptr, -5, 18, 40, 38, kAtOnce, true},
        {"remote very first delay of 1 s", "VeryFirstInterSecond", nullptr, 1, 1, 40, 38, nullptr, true},
    };
    for (const auto& [what, remoteKey, field, value, firstCooldown, frequency, nextAfterReward, warning, newPlayer] :
         cases) {
        SCOPED_TRACE(what);
        Relaunch();
        config.ads = paced;
        // The server keeps the values of earlier rows, so the four keys are put back to the
        // configured numbers before the one under test is changed.
        if (remoteKey) {
            ServeRemote("FirstInterSecond", 12);
            ServeRemote("InterFrequencySecond", 40);
            ServeRemote("InterRewardedSecond", 4);
            ServeRemote("VeryFirstInterSecond", 18);
            ServeRemote(remoteKey, value);
        }
        if (field) config.ads.*field = value.AsFloat(0);
        // The log runs on through the rows, so counts are compared with those from before Start.
        // This phrase is common to the three pacing warnings.
        const int refused = CountLogged("would show interstitials");
        const int warned = warning ? CountLogged(warning) : 0;

        if (newPlayer) {
            // Earlier rows have left the mark and the time already waited in Prefs; either would
            // spoil the fresh install.
            Prefs::DeleteKey("firstInterShown");
            Prefs::DeleteKey("FirstInterElapsedTime");
            config.ads.firstInterDelayed = true;
            Start();
        } else {
            StartAsReturningPlayer();
        }
        EXPECT_EQ(Pacing().AdCooldown(), firstCooldown);
        // The limit follows the expected delay, since a very first delay of 180 s would outlast
        // the default 60.
        SecondsToNextShow(firstCooldown + 10);
        WatchAd();
        EXPECT_EQ(Pacing().AdCooldown(), frequency);
        Run(6);
        RequestRewarded();
        WatchAd();
        EXPECT_NEAR(SecondsToNextShow(), nextAfterReward, kSlack);
        if (warning) {
            // One warning for the whole row, though the pace is used for several ads.
            EXPECT_EQ(CountLogged(warning), warned + 1);
        } else {
            EXPECT_EQ(CountLogged("would show interstitials"), refused);
        }
    }
}

TEST_F(PacingTest, ARefusedRemotePaceGivesWayToTheConfiguredOneNotToAnEarlierRemoteOne) {
    const auto serveAndFetch = [this](const char* key, int seconds) {
        ServeRemote(key, seconds);
        // The served value reaches the kit with this fetch; Settle gives it time to arrive.
        ZavKit::RemoteConfig()->FetchConfig(nullptr);
        Settle();
    };
    ServeRemote("FirstInterSecond", 30);
    ServeRemote("InterFrequencySecond", 50);
    ServeRemote("InterRewardedSecond", 20);
    StartAsReturningPlayer();
    ASSERT_EQ(Pacing().AdCooldown(), 30);
    serveAndFetch("FirstInterSecond", 0);
    // The configured 12, not the 30 that the server gave before. The countdown already running
    // takes the change.
    EXPECT_EQ(Pacing().AdCooldown(), 12);

    SecondsToNextShow();
    WatchAd();
    ASSERT_EQ(Pacing().AdCooldown(), 50);
    serveAndFetch("InterFrequencySecond", 29);
    EXPECT_EQ(Pacing().AdCooldown(), 40);
    serveAndFetch("InterFrequencySecond", 30);
    EXPECT_EQ(Pacing().AdCooldown(), 30);
    serveAndFetch("InterFrequencySecond", -5);
    EXPECT_EQ(Pacing().AdCooldown(), 40);

    // A gap of 20 s after a rewarded ad would leave 40 - 6 + 20; the configured 4 s leaves 40 - 6 + 4.
    serveAndFetch("InterRewardedSecond", 0);
    // The four fetches since the last ad have each used up a settling time, so this fills the
    // interval to 6 s.
    Run(6 - 4 * kSettleSeconds);
    RequestRewarded();
    WatchAd();
    EXPECT_NEAR(SecondsToNextShow(), 38, kSlack);
}

TEST_F(PacingTest, ManualModeHasNoTimer) {
    config.ads.manualInterstitial = true;
    StartAsReturningPlayer();
    EXPECT_EQ(SecondsToNextShow(), -1);
}

}  // namespace
}  // namespace mall::kit
