// What analytics and the two social networks are told, and when.
#include "kit/ads/ads_service.h"
#include "kit/analytics/composite_analytics_service.h"
#include "kit/consent/consent_manager.h"
#include "kit/facebook/facebook_service.h"
#include "kit/remote_config/firebase_remote_config_service.h"
#include "kit/runtime/zav_scheduler.h"
#include "kit/tiktok/tiktok_service.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using sdk::Field;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class KitAnalytics : public KitTest {
protected:
    // The backend becomes ready only once Settle() has run, so each test chooses whether its calls
    // fall before or after that moment.
    KitAnalytics() { analytics.Initialize(); }

    CompositeAnalyticsService analytics{{}};
};

TEST_F(KitAnalytics, BeforeTheBackendIsReadyPropertiesAreHeldAndEventsLost) {
    // Both writes use the same key while the backend is still starting. The held value is
    // replaced, not queued, so a single property record goes out and it carries the later value,
    // "b".
    analytics.SetUserProperty("group", "a");
    analytics.SetUserProperty("group", "b");
    // The same call has two fates: the analytics event is lost because its backend is not ready,
    // while GameAnalytics still gets its InterstitialShow. Readiness must therefore not be treated
    // as one state shared by both backends.
    analytics.LogInterstitialAd("City", 0, 0, 0.01);
    Settle();

    EXPECT_EQ(Sent("analytics", "property").size(), 1u);
    EXPECT_EQ(UserProperty("group"), "b");
    EXPECT_THAT(Sent("analytics", "event"), IsEmpty());
    EXPECT_THAT(SentNames("gameAnalytics", "design"), ElementsAre("InterstitialShow"));
}

TEST_F(KitAnalytics, EachKindOfEventHasItsOwnNumberingAndShape) {
    Settle();
    // The same numbers are told differently to each receiver. Prestige 2 becomes prestigeLevel 3
    // for analytics but prestige_2 for GameAnalytics, and level 5 stays 5 in both. The rewarded ad
    // below also passes 5, yet its "level" field reads 6. Making these agree would change what is
    // reported.
    analytics.LogLevelStarted("City", 2, 5, 0, {});
    // With 0 as its last argument this call must send nothing to analytics: the list of names
    // below has no entry for it.
    analytics.LogLevelCompleteTime("City", 2, 5, 0);
    analytics.LogRewardedAd("City", 2, 5, "booster", 0.5);
    analytics.LogEvent("custom", {{"count", 3}});
    // One impression gives five events, the plain name and four numbered ones. For GameAnalytics
    // the revenue is cut to whole cents, not rounded: 0.0199 is 1.99 cents and is sent as 1.
    analytics.LogAdImpression("inter", "Network", "unit", 0.0199);

    EXPECT_THAT(SentNames("analytics", "event"),
                ElementsAre("levelStarted", "rewardedShow", "custom", "ad_impression", "ad_impression_1",
                            "ad_impression_2", "ad_impression_3", "ad_impression_4"));
    EXPECT_THAT(Events("levelStarted").at(0).fields,
                ElementsAre(Field{"mapName", "City"}, Field{"prestigeLevel", 3}, Field{"level", 5}));
    EXPECT_THAT(Sent("gameAnalytics", "progression", "Start").at(0).fields,
                ElementsAre(Field{"first", "City"}, Field{"second", "prestige_2"}, Field{"third", "level_5"}));
    EXPECT_EQ(FieldText(Events("rewardedShow").at(0), "level"), "6");
    EXPECT_THAT(Events("custom").at(0).fields, ElementsAre(Field{"count", "3"}));
    EXPECT_EQ(FieldText(Sent("gameAnalytics", "business", "Interstitial").at(0), "cents"), "1");
}

class KitFacebook : public KitTest {
protected:
    // emplace destroys the service of an earlier launch before building the new one, so a
    // reference returned here is good only until the next Launch().
    FacebookService& Launch(FacebookConfig config = {}) {
        facebook_.emplace(config).Initialize();
        return *facebook_;
    }

    static std::vector<std::string> AppEvents() { return SentNames("social", "event"); }

private:
    std::optional<FacebookService> facebook_;
};

TEST_F(KitFacebook, HeldEventsFollowTheInitialOnesAndInstallAndTutorialComeOnce) {
    // Everything before Settle() happens while the SDK is still starting, so the signals must be
    // held and the list of events must still be empty.
    const auto signalWhileStarting = [this] {
        FacebookService& facebook = Launch();
        facebook.TrackSignal(FbSignalEvent::TutorialComplete);
        facebook.TrackSignal(FbSignalEvent::LevelAchieved, 12.9f);
        EXPECT_THAT(AppEvents(), IsEmpty());
        Settle();
    };
    signalWhileStarting();
    EXPECT_THAT(AppEvents(), ElementsAre("ZavAppInstallEvent", "ZavAppLaunchedEvent", "fb_mobile_tutorial_completion",
                                         "fb_mobile_level_achieved"));

    // The second launch differs only in what the first one left stored. The install event and the
    // tutorial are gone from the list, while the launch event and the level come again. The level
    // 12.9 is reported as 12, with its fraction cut off.
    Relaunch();
    signalWhileStarting();
    EXPECT_THAT(AppEvents(), ElementsAre("ZavAppLaunchedEvent", "fb_mobile_level_achieved"));
    EXPECT_EQ(FieldText(Sent("social", "event").back(), "fb_level"), "12");
}

TEST_F(KitFacebook, EventsFlowWhenTheSdkHadStartedByItself) {
    // With this setting the events have to arrive without any Settle(), so nothing may be left
    // waiting for a start that has already happened.
    Script("social.startsByItself", sdk::Profile::Setting(true));
    Launch().TrackSignal(FbSignalEvent::ShopViewed);
    EXPECT_THAT(AppEvents(), ElementsAre("ZavAppInstallEvent", "ZavAppLaunchedEvent", "fb_mobile_content_view"));
}

TEST_F(KitFacebook, RefusedConsentDropsAllButTheInitialEvents) {
    FacebookService& facebook = Launch();
    facebook.TrackSignal(FbSignalEvent::ShopViewed);
    // The refusal comes while ShopViewed is still queued. The log counts one dropped event, so the
    // install and launch events are not part of that queue and go out regardless. The impression
    // logged after Settle() is dropped as well.
    ConsentManager::SetAdConsent(AdConsentState::Denied, "test");
    Settle();
    facebook.LogAdImpression(0.01, "INTER");
    EXPECT_THAT(AppEvents(), ElementsAre("ZavAppInstallEvent", "ZavAppLaunchedEvent"));
    EXPECT_TRUE(Logged("Dropping 1 queued Facebook event(s) — consent denied"));
}

TEST_F(KitFacebook, AFailedStartDiscardsAQueueThatNeverGrewPast32) {
    Script("social.init.failure", "no");
    FacebookService& facebook = Launch();
    // Of the 40 signals 32 fill the queue and 8 are refused, each with its own log line. The
    // signal sent after the failed start must not add a ninth, since by then nothing is queued any
    // more.
    for (int event = 0; event < 40; ++event) facebook.TrackSignal(FbSignalEvent::ShopViewed);
    Settle();
    facebook.TrackSignal(FbSignalEvent::ShopViewed);
    EXPECT_EQ(CountLogged("queue full (32) — dropping fb_mobile_content_view"), 8);
    EXPECT_TRUE(Logged("Discarding 32 queued"));
    EXPECT_THAT(AppEvents(), IsEmpty());
}

TEST_F(KitFacebook, SpendingIsSummedUntilTheMinuteIsUpOrTheAppLeaves) {
    FacebookService& facebook = Launch();
    // A lambda, so that every use reads the journal afresh.
    const auto spent = [] { return Sent("social", "event", "fb_mobile_spent_credits"); };
    facebook.TrackResourceSpent(ZavResourceType::Gems, 30);
    facebook.TrackResourceSpent(ZavResourceType::Gems, 20);
    // 59 seconds stay just short of the minute and the 2 that follow cross it, which sends 30 + 20
    // gems as one event of 50. The 7 coins spent afterwards do not wait for another minute,
    // because pausing sends them at once.
    Run(59);
    EXPECT_THAT(spent(), IsEmpty());
    Run(2);
    facebook.TrackResourceSpent(ZavResourceType::Coins, 7);
    engine->SetPaused(true);

    ASSERT_EQ(spent().size(), 2u);
    EXPECT_THAT(spent()[0].fields, ElementsAre(Field{"fb_content_type", "gems"}, Field{"valueToSum", 50.0}));
    EXPECT_THAT(spent()[1].fields, ElementsAre(Field{"fb_content_type", "coins"}, Field{"valueToSum", 7.0}));
}

TEST_F(KitFacebook, ImpressionsAreSentEvenWithoutStandardEvents) {
    FacebookService& facebook = Launch({.sendStandardEvents = false});
    Settle();
    facebook.TrackSignal(FbSignalEvent::ShopViewed);
    // The names are matched regardless of case and by more than a single word: "rewarded_inter"
    // counts as rewarded although it also contains "inter", MREC as a banner and APPOPEN as an
    // interstitial. An unknown format such as NATIVE is still sent, with an empty type.
    for (const char* format : {"rewarded_inter", "MREC", "APPOPEN", "NATIVE"}) facebook.LogAdImpression(0.5, format);

    std::vector<std::string> adTypes;
    for (const auto& event : Sent("social", "event", "AdImpression")) adTypes.push_back(FieldText(event, "fb_ad_type"));
    EXPECT_THAT(adTypes, ElementsAre("rewarded_video", "banner", "interstitial", ""));
    EXPECT_THAT(Sent("social", "event", "fb_mobile_content_view"), IsEmpty());
}

class KitTikTok : public KitTest {
protected:
    // Takes the place of the native SDK and writes each call into the fixture's list. The service
    // owns the bridge while the list belongs to the fixture, so the calls of one launch are still
    // there after the next has replaced the service.
    struct Bridge : ITikTokNative {
        explicit Bridge(KitTikTok& owner) : test(owner) {}

        void Initialize(const TikTokInitArgs& args) override { Call("start " + args.appId); }
        void TrackStandard(const std::string& name) override { Call(name); }
        void TrackAdRevenue(const std::string& json, const std::string&) override { Call(json); }

        void Call(const std::string& call) {
            // Throws before recording, so a failed call leaves no trace in the list.
            if (test.bridgeThrows) throw std::runtime_error("no bridge");
            test.calls.push_back(call);
        }

        KitTikTok& test;
    };

    TikTokService& Launch() {
        // Consent and remote config are handed over as functions that read the fixture when
        // called, so a test can change the answer after launching. With waitForAdSdkConsent set,
        // the SDK starts only after both notifications in EndConsentSteps().
        service_.emplace(config, std::make_unique<Bridge>(*this), PrefsKeyValueStore::Instance(),
                         TikTokSurroundings{.consent = [this] { return consent; },
                                            .remoteConfig = [this] { return &remote; },
                                            .scheduler = &CoroutineScheduler::Instance(),
                                            .waitForAdSdkConsent = true});
        service_->Initialize();
        return *service_;
    }

    void EndConsentSteps(AdConsentState answer) {
        // The answer is stored before either notification, because the service asks for it in
        // response to them.
        consent = answer;
        service_->NotifyConsentFlowCompleted();
        service_->NotifyAdSdkConsentResolved();
    }

    void Fetch(std::string_view key, bool value) {
        ServeRemote(key, value);
        // The first use initializes the remote config and later ones fetch again. Settle() has to
        // finish before the service is notified, or it would look at the old value. Launch() must
        // have come first, since service_ is empty until then.
        remote.IsInitialized() ? remote.FetchConfig(nullptr) : remote.Initialize();
        Settle();
        service_->NotifyConfigFetched();
    }

    TikTokConfig config{.enabled = true, .androidTikTokAppId = "id", .androidAppSecret = "secret"};
    AdConsentState consent = AdConsentState::Unknown;
    FirebaseRemoteConfigService remote;
    std::vector<std::string> calls;
    bool bridgeThrows = false;

private:
    // Declared last and so destroyed first: the service holds functions that refer to the members
    // above.
    std::optional<TikTokService> service_;
};

TEST_F(KitTikTok, EventsWaitForEveryStepAndTheTutorialIsSentOncePerInstall) {
    TikTokService& tikTok = Launch();
    tikTok.TrackAchieveLevel(1);
    tikTok.TrackCompleteTutorial();
    tikTok.TrackCompleteTutorial();
    consent = AdConsentState::Granted;
    tikTok.NotifyConsentFlowCompleted();
    // Runs past the 30 second mark with only the ads SDK's consent outstanding. Nothing may start,
    // and the one complaint has to name that step.
    Run(31);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("30 s after launch, waiting for the ads SDK's consent")));

    // The last step releases everything without a Settle(): first the start, then the held events
    // in order. The tutorial was tracked twice before and once after this, and is still sent once.
    tikTok.NotifyAdSdkConsentResolved();
    tikTok.TrackCompleteTutorial();
    EXPECT_THAT(calls, ElementsAre("start org.example.mall", "AchieveLevel", "CompleteTutorial"));
}

TEST_F(KitTikTok, UnknownConsentHoldsEventsAndARefusalDiscardsThem) {
    TikTokService& tikTok = Launch();
    EndConsentSteps(AdConsentState::Unknown);
    // The queue takes 32 of the 40 levels, and unlike the Facebook queue it reports being full
    // once, not for each event refused.
    for (int level = 0; level < 40; ++level) tikTok.TrackAchieveLevel(level);
    EXPECT_EQ(CountLogged("queue full (32)"), 1);
    consent = AdConsentState::Denied;
    tikTok.NotifyAdConsentChanged();
    EXPECT_TRUE(Logged("TikTok dropping 32 held event(s): ad consent Denied"));
    EXPECT_THAT(calls, IsEmpty());

    // Without the requirement an Unknown answer no longer blocks the start. The only call is that
    // start, as the earlier service's events were discarded.
    config.requireAdConsent = false;
    Launch();
    EndConsentSteps(AdConsentState::Unknown);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(KitTikTok, TheRemoteSwitchStopsOnlyAnSdkThatHasNotStarted) {
    TikTokService& running = Launch();
    EndConsentSteps(AdConsentState::Granted);
    Fetch("tiktok_enabled", false);
    running.TrackAchieveLevel(1);
    EXPECT_EQ(calls.back(), "AchieveLevel");

    // Replaces the service that "running" refers to, which must not be used from here on. The
    // remote config still holds false, so this launch is kept from starting until the switch is
    // turned on.
    TikTokService& next = Launch();
    EndConsentSteps(AdConsentState::Granted);
    EXPECT_FALSE(next.IsSdkStarted());
    Fetch("tiktok_enabled", true);
    EXPECT_TRUE(next.IsSdkStarted());
}

TEST_F(KitTikTok, OnlyRealRevenueIsSentAndOnlyWhileRemoteConfigAllows) {
    TikTokService& tikTok = Launch();
    tikTok.SetCountryCodeProvider([] { return "NL"; });
    EndConsentSteps(AdConsentState::Granted);
    // Removes the start, so that the expectation below lists revenue calls alone.
    calls.clear();
    // Zero, negative and infinite amounts are dropped, leaving only 0.25.
    for (const double revenue : {0.0, -1.0, HUGE_VAL, 0.25}) tikTok.TrackAdRevenue({"INTER", "N", "u", "p", revenue});
    Fetch("tiktok_ad_revenue_enabled", false);
    tikTok.TrackAdRevenue({"INTER", "N", "u", "p", 0.5});

    // The JSON is compared as text, so the order of its fields matters too. A network placement
    // that was not given is sent as an empty string.
    EXPECT_THAT(calls, ElementsAre(R"({"device_ad_mediation_platform":"applovin_max_sdk","revenue":0.25,)"
                                   R"("country_code":"NL","network_name":"N","ad_format":"INTER","ad_unit_id":"u",)"
                                   R"("placement":"p","network_placement":""})"));
}

TEST_F(KitTikTok, AFailedStartOrAMissingSecretSilencesTheLaunch) {
    TikTokService& tikTok = Launch();
    tikTok.TrackAchieveLevel(1);
    bridgeThrows = true;
    EndConsentSteps(AdConsentState::Granted);
    // The bridge works again from here, yet level 2 must not be sent: one failed start is final
    // for the launch.
    bridgeThrows = false;
    tikTok.TrackAchieveLevel(2);

    // A secret made of a blank alone counts as empty.
    config.androidAppSecret = " ";
    Launch().TrackAchieveLevel(3);
    EndConsentSteps(AdConsentState::Granted);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("TikTok init failed"), HasSubstr("App Secret or app id is empty")));
}

}  // namespace
}  // namespace mall::kit
