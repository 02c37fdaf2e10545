#include <algorithm>
#include <climits>

#include "kit/ads/interstitial_controller.h"
#include "kit/ads/ladder/ad_ladder_status.h"
#include "kit/consent/consent_manager.h"
#include "sdk/ad_sdk.h"
#include "support/kit/ads_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AdsServiceTest : public AdsTest {
public:
    // Notes the contract's events in `heard`.
    void StartListening() {
        // The service has to be running before its events can be subscribed to.
        Start();
        // Generic because the events differ in type. The handlers ignore the arguments and note
        // the name, so `heard` also keeps the order across events.
        const auto note = [this](auto& event, const char* name) {
            event.Add(listener, [this, name] { heard.push_back(name); });
        };
        note(Ads().OnAdRevenue, "revenue");
        note(Ads().OnInterstitialDisplayed, "inter displayed");
        note(Ads().OnInterstitialShown, "inter shown");
        note(Ads().OnRewardedDisplayed, "displayed");
        note(Ads().OnRewardedShown, "shown");
        note(Ads().OnRewardedGranted, "granted");
        note(Ads().OnRewardedClosed, "closed");
    }

    auto TimesHeard(std::string_view name) const { return std::ranges::count(heard, name); }

    // Lists the units in the order they were shown, which is how the tests see a failover.
    static std::vector<std::string> ShownUnits() {
        std::vector<std::string> units;
        for (const auto& show : Sent("mediation", "show")) units.push_back(FieldText(show, "unit"));
        return units;
    }

    std::vector<std::string> heard;
};

// ---- What holds under either mediation service

class EitherService : public AdsServiceTest, public testing::WithParamInterface<const char*> {
public:
    // Runs before the test body, so the service is chosen before Start() launches the kit.
    EitherService() { config.ads.mediation = GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Ads, EitherService, testing::Values("max", "metica"));

TEST_P(EitherService, RewardedAdHoldsTheGameAndPaysOnce) {
    StartListening();
    RequestRewarded();
    // The one loaded ad is now in use, so readiness is lost until the reload that follows the
    // show.
    EXPECT_FALSE(Ads().IsRewardedReady());
    Run(0.5);
    // Game time stands still during the ad and must be restored to 1 when it closes, or the game
    // would stay frozen.
    EXPECT_EQ(Time::Scale(), 0);

    WatchAd();
    EXPECT_THAT(heard, ElementsAre("displayed", "revenue", "shown", "granted", "closed"));
    EXPECT_THAT(rewards, ElementsAre(true));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Ads().LastRewardedRevenue(), 0.01);
    EXPECT_EQ(Ads().LastRewardedPlacement(), "booster");
    Settle();
    EXPECT_TRUE(Ads().IsRewardedReady());
}

TEST_P(EitherService, EveryRequestCompletesOnceWhateverGoesWrong) {
    const struct {
        const char* trouble;
        sdk::Profile::Setting setting;
        double watchSeconds;
        bool earned;
    } cases[] = {
        {"ads.rewarded.show.delay", 0.0, 1.2, false},  // skipped
        {"ads.rewarded.repeats", 2.0, 3.2, true},     {"ads.rewarded.show.answers", 2.0, 3.2, true},
        {"ads.rewarded.paysEarly", true, 3.2, true},  {"ads.rewarded.show.failure", "broken", 0, false},
    };
    StartListening();
    for (const auto& [trouble, setting, watchSeconds, earned] : cases) {
        SCOPED_TRACE(trouble);
        rewards.clear();
        heard.clear();
        // Nothing in the loop undoes a setting. A case added after the display failure would have
        // to clear it first, as the ladder test does with an empty string.
        Script(trouble, setting);
        RequestRewarded();
        // Zero seconds marks a show that fails before an ad is on screen, so there is nothing to
        // watch.
        if (watchSeconds > 0) WatchAd(watchSeconds);
        Settle();
        EXPECT_THAT(rewards, ElementsAre(earned));
        EXPECT_EQ(TimesHeard("granted"), earned ? 1 : 0);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(Ads().IsRewardedReady());
    }
}

TEST_P(EitherService, EveryInterstitialRequestCompletesOnceToo) {
    const std::pair<const char*, sdk::Profile::Setting> troubles[] = {
        {"ads.interstitial.repeats", 2.0},
        {"ads.interstitial.show.answers", 2.0},
        {"ads.interstitial.paysEarly", true},
        {"ads.interstitial.show.failure", "broken"},
    };
    Start();
    for (const auto& [trouble, setting] : troubles) {
        SCOPED_TRACE(trouble);
        int closed = 0;
        Script(trouble, setting);
        ASSERT_TRUE(Ads().IsInterstitialReady());
        Ads().ShowInterstitial([&] { ++closed; });
        // Gives the ad time to appear or to fail. The second Settle() lets the next ad load, which
        // the readiness check of the next round relies on.
        Settle();
        if (AdIsOnScreen()) WatchAd(0.2);
        Settle();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_P(EitherService, WithoutFillRequestsFailAtOnceAndLoadsAreRetried) {
    Script("ads.units.rewarded.fill", false);
    // An id made of blanks counts as missing and switches interstitials off.
    config.ads.androidInterstitialId = " ";
    Start();
    int closed = 0;
    RequestRewarded();
    // Both callbacks must run before any time passes, since a caller may be waiting on them. The
    // reason is logged just once for the two requests.
    for (int request = 0; request < 2; ++request) Ads().ShowInterstitial([&] { ++closed; });
    EXPECT_THAT(rewards, ElementsAre(false));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(CountLogged("ShowInterstitial skipped: interstitial disabled (no ad unit id)"), 1);

    Run(3);
    // The load at launch and one retry have failed by now. Once fill returns, a later retry
    // succeeds without a new request from the game.
    EXPECT_EQ(CountLogged("Rewarded load failed: "), 2);
    Script("ads.units.rewarded.fill", true);
    Run(3);
    EXPECT_TRUE(Ads().IsRewardedReady());
}

TEST_P(EitherService, CompletionMayAskForTheNextAd) {
    Start();
    // The outer callback ignores its own result, so the single `true` expected in `rewards` comes
    // from the nested request.
    Ads().ShowRewarded([this](bool) { RequestRewarded(); }, "first");
    Run(0.1);
    // Puts a second ad in stock while the first is on screen, so that the nested request finds
    // one. Both SDKs are told to load, which spares the test from knowing which service is
    // running.
    sdk::Get<sdk::IMediationSdk>().Load(sdk::AdFormat::Rewarded, "rewarded");
    sdk::Get<sdk::IFloorSdk>().Load(sdk::AdFormat::Rewarded, "rewarded");
    // The first call finishes the outer ad, whose callback starts the next one; the second call
    // finishes that.
    WatchAd();
    WatchAd();
    EXPECT_THAT(rewards, ElementsAre(true));
}

TEST_P(EitherService, FirstRewardedLoadDecidesPotentialIapUser) {
    ServeRemote("rewardedBidEcpmThreshold", 0.005);
    config.ads.rewardedBidEcpmThreshold = 0.5f;
    Start();
    EXPECT_EQ(UserProperty("potential_iap_user"), "true");

    // Set after the first load, so it reaches later ones. The reload at 0.001 is a tenth of the
    // usual 0.01 and must not overturn the property already decided.
    Script("ads.rewarded.revenue", 0.001);
    RequestRewarded();
    WatchAd();
    Settle();
    EXPECT_EQ(UserProperty("potential_iap_user"), "true");
}

// ---- Choosing the service

TEST_F(AdsServiceTest, MediationFollowsTheConfigurationAndTheStoredSwitch) {
    // The name is accepted despite its blanks and capital letter.
    config.ads.mediation = " Metica ";
    Script("ads.floorGroup", "holdout_forced");
    Start();
    EXPECT_EQ(Ads().ServiceName(), "MeticaAds");
    EXPECT_EQ(UserProperty("metica_group"), "holdout_forced");

    // The switch is stored, so it survives the relaunch and overrules the configuration, which
    // still asks for Metica.
    ZavKit::SetMeticaEnabled(false);
    Relaunch();
    Start();
    EXPECT_EQ(Ads().ServiceName(), "MaxAds");
    EXPECT_EQ(UserProperty("metica_group"), "off");

    // An unknown name falls back to MAX with a warning. The stored switch is still off here, so
    // the warning is what sets this case apart.
    config.ads.mediation = "none";
    Relaunch();
    Start();
    EXPECT_EQ(Ads().ServiceName(), "MaxAds");
    EXPECT_TRUE(Logged("Unknown ads.mediation \"none\""));
}

TEST_F(AdsServiceTest, MeticaWaitsForTheConsentFlowAndSurvivesAFailedStart) {
    config.ads.mediation = "metica";
    // Start() is not used because the consent flow has to stay open. Until it ends the SDK must
    // not be initialized, and the notice appears after 30 s.
    ZavKit::Initialize(config);
    Run(31);
    EXPECT_THAT(Sent("floors", "initialize"), IsEmpty());
    EXPECT_TRUE(Logged("Metica has not started 30 s after launch, waiting for the consent flow."));

    Script("ads.initialize.failure", "no library");
    // Ends the wait for consent, upon which the scripted failure strikes. Later requests must
    // still be answered, with `false`, instead of hanging.
    ConsentManager::RefreshAdConsent();
    Settle();
    EXPECT_TRUE(Logged("Metica init failed, no ads this launch: no library"));
    RequestRewarded();
    EXPECT_THAT(rewards, ElementsAre(false));
}

TEST_F(AdsServiceTest, MeticaNamesItsTestUserAndWarnsOnceOfUnsupportedFormats) {
    config.ads.mediation = "metica";
    config.ads.androidBannerId = "banner";
    ZavKit::SetAdsTestUserId("tester");
    ZavKit::Initialize(config);
    int closed = 0;
    // Even before the SDK has started, a request completes at once.
    Ads().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Logged("Interstitial ad not ready"));
    Ads().ShowBanner();
    EXPECT_EQ(CountLogged("Banner and app open ads are not served"), 1);

    ConsentManager::RefreshAdConsent();
    Settle();
    EXPECT_TRUE(Logged("Metica test user id is active: tester"));
    // Goes past the 30 s mark to show that the notice stays away once Metica has started.
    Run(31);
    EXPECT_FALSE(Logged("Metica has not started"));
}

// ---- MAX

TEST_F(AdsServiceTest, ImpressionCountsOnceThoughRevenueComesEarlyAndTwice) {
    Script("ads.interstitial.paysEarly", true);
    Script("ads.interstitial.repeats", 2);
    StartListening();
    Ads().ShowInterstitial(nullptr);
    WatchAd();
    // Revenue comes first because the script pays early. Callbacks are doubled as well, yet each
    // event is heard once; the second payment ends up in the log as n=2.
    EXPECT_THAT(heard, ElementsAre("revenue", "inter displayed", "inter shown"));
    EXPECT_TRUE(Logged("Duplicate interstitial revenue ignored (unit inter, network Placeholder, n=2)"));
}

TEST_F(AdsServiceTest, RevenueBeforeAFailedDisplayIsCountedButNoImpression) {
    Script("ads.interstitial.paysEarly", true);
    Script("ads.interstitial.show.failure", "broken");
    StartListening();
    int closed = 0;
    Ads().ShowInterstitial([&] { ++closed; });
    Settle();
    // The money was paid and is passed on, but without a display no impression may be counted.
    // Completion and the restored time scale do not depend on either.
    EXPECT_THAT(heard, ElementsAre("revenue"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("Interstitial display failed: broken"),
                                          HasSubstr("Interstitial display failed after its revenue callback: "
                                                    "interShow / inter_all not sent")));
}

TEST_F(AdsServiceTest, WatchdogReleasesASilentShowAndIgnoresItsLateCallbacks) {
    Script("ads.rewarded.show.delay", 40);
    StartListening();
    RequestRewarded();
    // The ad stays silent for 40 s. The 20 s without focus would already exceed the limit if they
    // counted, so the request must still be open afterwards.
    engine->SetFocused(false);
    Run(20);
    EXPECT_THAT(rewards, IsEmpty()) << "time in the background does not count";

    engine->SetFocused(true);
    // With focus back, the watchdog acts within 15.5 s and completes the request with `false`,
    // before the ad has appeared.
    Run(15.5);
    EXPECT_THAT(rewards, ElementsAre(false));

    ASSERT_TRUE(RunUntil(AdIsOnScreen));
    WatchAd();
    // The late ad still yields its revenue, but no display, reward or closing is passed on. A
    // second completion would answer a request that has already been released.
    EXPECT_THAT(heard, ElementsAre("revenue"));
    EXPECT_THAT(rewards, ElementsAre(false));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Logged("late reward callback for a released show (unit rewarded); not granted"));
    EXPECT_TRUE(Ads().IsRewardedReady());
}

TEST_F(AdsServiceTest, LadderShowsTheBestUnitAndFailsOverOnce) {
    config.ads.ladder = {.enabled = true, .androidRewarded = {{"low", 5}, {"high", 30}}};
    Script("ads.units.high.revenue", 0.04);
    Script("ads.units.low.revenue", 0.006);
    Script("ads.rewarded.show.failure", "broken");
    Start();
    RequestRewarded();
    Settle();
    // "high" is worth 0.04 and goes first. After it fails, the base unit at its usual 0.01 beats
    // "low" at 0.006. That fails as well and the request ends there, without a third attempt.
    EXPECT_THAT(ShownUnits(), ElementsAre("high", "rewarded"));
    EXPECT_THAT(rewards, ElementsAre(false));

    RequestRewarded();
    // Cleared after the request was made. The ad that finally plays is the base unit, while "high"
    // is held for later.
    Script("ads.rewarded.show.failure", "");
    WatchAd();
    EXPECT_THAT(rewards, ElementsAre(false, true));
    const AdLadderFormatStatus status = ZavKit::AdLadderStatus().Rewarded;
    EXPECT_EQ(status.LastShownSource, "base");
    EXPECT_EQ(status.HeldUnitId, "high");
    // The impression paid 0.01, which is 10 per thousand.
    EXPECT_EQ(status.AnchorEcpm, 10);
}

TEST_F(AdsServiceTest, LadderStateSaysWhyItIsOff) {
    const auto stateAtNextLaunch = [this] {
        Relaunch();
        Start();
        return UserProperty("ad_ladder");
    };
    // The reasons are checked one after another: no rungs give an empty state, rungs without
    // `enabled` give "off_config", and too little memory gives "off_ram".
    EXPECT_EQ(stateAtNextLaunch(), "");
    config.ads.ladder = {.androidRewarded = {{"high", 30}}, .minSystemMemoryMb = 8000};
    EXPECT_EQ(stateAtNextLaunch(), "off_config");
    config.ads.ladder.enabled = true;
    EXPECT_EQ(stateAtNextLaunch(), "off_ram");
    config.ads.ladder.minSystemMemoryMb = 0;
    ServeRemote("zav_ad_ladder_enabled", false);
    // The remote switch is fetched during this launch but applied at the next one, so the ladder
    // is still on here and off in the following line.
    EXPECT_EQ(stateAtNextLaunch(), "on");
    EXPECT_EQ(stateAtNextLaunch(), "off_switch");
    EXPECT_EQ(ZavKit::AdLadderStatus().Rewarded.RungCount, 0);
}

TEST_F(AdsServiceTest, InterstitialStandsInForAMissingRewardedAd) {
    ServeRemote("zav_rewarded_fallback_inter", true);
    StartListening();
    ZavKit::DebugForceRewardedNotReady(true);
    // Still ready although the rewarded ad is forced out, because the interstitial can take its
    // place.
    ASSERT_TRUE(Ads().IsRewardedReady());
    RequestRewarded();
    WatchAd(1.2);
    // The game gets its grant, but no rewarded impression is reported: what was displayed and paid
    // for is an interstitial.
    EXPECT_THAT(heard, ElementsAre("inter displayed", "revenue", "inter shown", "granted"));

    Settle();
    Script("ads.interstitial.show.failure", "broken");
    RequestRewarded();
    Settle();
    EXPECT_THAT(rewards, ElementsAre(true, false));
    ASSERT_EQ(Events("rewarded_via_inter").size(), 1u);
    EXPECT_EQ(FieldText(Events("rewarded_via_inter")[0], "reason"), "not_ready");
}

TEST_F(AdsServiceTest, SilentStandInIsReleasedOnceAndCountsAsARelease) {
    ServeRemote("zav_rewarded_fallback_inter", true);
    // With zero answers the SDK reports nothing about the show, which leaves the release to the
    // watchdog.
    Script("ads.interstitial.show.answers", 0);
    Start();
    ZavKit::DebugForceRewardedNotReady(true);
    RequestRewarded();
    Run(16);
    EXPECT_THAT(rewards, ElementsAre(false));
    // The release counts in the interstitial controller's streak even though the request was for a
    // rewarded ad.
    EXPECT_EQ(ZavKit::Interstitials()->WatchdogStreak(), 1);
    EXPECT_EQ(Time::Scale(), 1);
    // More time passes to catch a second release of the same request.
    Run(20);
    EXPECT_THAT(rewards, ElementsAre(false));
}

TEST_F(AdsServiceTest, InterstitialStandsInOnlyWhenItBeatsTheMargin) {
    const struct {
        double inter, rewarded;
        const char* shown;
    } cases[] = {{0.03, 0.02, "rewarded"}, {0.05, 0, "rewarded"}, {0.05, 0.02, "inter"}};
    config.ads.rewardedPreferHigherEcpmInterstitial = true;
    for (const auto& [inter, rewarded, shown] : cases) {
        Script("ads.interstitial.revenue", inter);
        Script("ads.rewarded.revenue", rewarded);
        Relaunch();
        Start();
        RequestRewarded();
        WatchAd();
        EXPECT_THAT(ShownUnits(), ElementsAre(shown));
    }
    ASSERT_EQ(Events("rewarded_via_inter").size(), 1u);
    EXPECT_EQ(FieldText(Events("rewarded_via_inter")[0], "inter_load_revenue"), "0.05");
}

TEST_F(AdsServiceTest, AppOpenAdReloadsAndBannerRevenueIsPassedOn) {
    config.ads.androidAppOpenId = "open";
    config.ads.androidBannerId = "banner";
    config.ads.showAppOpenAds = true;
    StartListening();
    Ads().ShowAppOpenAd();
    // The ad is used up by the show and becomes ready again after it closes, without a call from
    // the test.
    EXPECT_FALSE(Ads().IsAppOpenAdReady());
    WatchAd(1.2);
    Settle();
    EXPECT_TRUE(Ads().IsAppOpenAdReady());

    // No banner is shown in this test, so the SDK's revenue callback is raised by hand.
    sdk::Get<sdk::IMediationSdk>().Callbacks(sdk::AdFormat::Banner).OnRevenuePaid.Raise({.revenue = 0.001});
    EXPECT_THAT(heard, ElementsAre("revenue"));
    EXPECT_EQ(Ads().LastBannerRevenue(), 0.001);
}

// ---- Consent and signals

TEST_F(AdsServiceTest, SdkLearnsThePlayersRealAnswerAndARefusalSilencesSignals) {
    config.ads.sendAppLovinEvents = true;
    ZavKit::Initialize(config);
    Settle();
    ConsentManager::SetAdConsent(AdConsentState::Denied, "test");
    // Refused signals are dropped, not queued: the consent granted below must not release this
    // one.
    Ads().TrackSignal(AdSignalEvent::UseProp);
    // Looks at the last value sent, since other answers may have gone out during startup.
    EXPECT_EQ(SentNames("mediation", "consent").back(), "False");

    ConsentManager::SetAdConsent(AdConsentState::Granted, "test");
    EXPECT_EQ(SentNames("mediation", "consent").back(), "True");
    EXPECT_THAT(Sent("mediation", "signal", "use_prop"), IsEmpty());
}

TEST_F(AdsServiceTest, SignalsWaitForConsentInABoundedQueue) {
    config.ads.sendAppLovinEvents = true;
    ZavKit::Initialize(config);
    for (int level = 1; level <= 40; ++level) Ads().TrackSignal(AdSignalEvent::LevelStart, level);
    // Of 40 signals, 32 fit, and the other 8 are each logged as dropped.
    EXPECT_EQ(CountLogged("Ad signal queue full (32)"), 8);
    EXPECT_THAT(Sent("mediation", "signal"), IsEmpty());

    ConsentManager::SetAdConsent(AdConsentState::Granted, "test");
    const auto sent = Sent("mediation", "signal", "level_start");
    ASSERT_EQ(sent.size(), 32u);
    // The last signal sent is level 32, so a full queue keeps the oldest entries and turns away
    // the new ones.
    EXPECT_EQ(FieldText(sent.back(), "value"), "32");
}

TEST_F(AdsServiceTest, ResourceChangesAreSummedPerWindowAndOnLeaving) {
    const auto sentValues = [] {
        std::vector<std::string> values;
        for (const auto& signal : Sent("mediation", "signal", "virtual_resource_transaction")) {
            values.push_back(FieldText(signal, "resource_type") + " " + FieldText(signal, "value"));
        }
        return values;
    };
    config.ads.sendAppLovinEvents = true;
    config.ads.appLovinResourceFlushSeconds = 1;
    Start();
    // Gains and losses are summed separately: 100 + 50 = 150 and -30, instead of a net 120.
    for (const int delta : {100, -30, 50}) Ads().TrackResourceChange(ZavResourceType::Coins, delta);
    Run(4);
    // One second is configured, but nothing has gone out after four and the sums arrive by 5.5, so
    // a longer minimum window applies.
    EXPECT_THAT(sentValues(), IsEmpty());
    Run(1.5);
    // Twice INT_MAX does not fit an int. The sum has to stop at 2147483647 instead of wrapping to
    // a negative value.
    for (const int delta : {INT_MAX, INT_MAX}) Ads().TrackResourceChange(ZavResourceType::Gems, delta);
    // Pausing sends the open window at once, as the app may not come back to finish it.
    engine->SetPaused(true);
    EXPECT_THAT(sentValues(), ElementsAre("COINS 150", "COINS -30", "GEMS 2147483647"));
}

}  // namespace
}  // namespace mall::kit
