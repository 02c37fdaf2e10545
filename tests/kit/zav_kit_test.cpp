// The whole kit, started through its facade on the stand-ins.
#include "kit/zav_kit.h"

#include <thread>

#include "engine/storage/prefs.h"
#include "kit/attribution/attribution_info.h"
#include "kit/consent/consent_manager.h"
#include "kit/experiments/experiment_engine.h"
#include "kit/segments/acquisition_segment.h"
#include "kit/tiktok/tiktok_service.h"
#include "kit/zav_kit_bootstrapper.h"
#include "sdk/local/ad_card.h"
#include "support/engine/loopback_server.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Setting = sdk::Profile::Setting;

constexpr auto kOneExperiment = R"([{"id": "shop", "variants": [{"name": "only"}]}])";

class Facade : public KitTest {
protected:
    void WatchRewardedAd(const std::string& placement) {
        ZavKit::Ads()->ShowRewarded(nullptr, placement);
        // One second beyond the reward, so that closing the ad counts as having watched it. An ad
        // must be ready, or there is no card to close.
        Run(sdk::AdCard::kRewardAfterSeconds + 1);
        sdk::AdCard::Current()->Close();
        Settle();
    }

    std::vector<std::string> LoggedAfter(std::string_view prefix) const {
        std::vector<std::string> rests;
        for (const LogLine& line : log) {
            // Keeps the rest of each matching line in the order of the log, which lets a test
            // compare the order in which services came up.
            if (line.text.starts_with(prefix)) rests.push_back(line.text.substr(prefix.size()));
        }
        return rests;
    }

    void RelaunchBootstrapped() {
        Relaunch();
        // Starts the kit through the bootstrapper component, as a scene would, not by calling the
        // facade.
        Build([](Node& root) { root.AddChild("Kit").Add<ZavKitBootstrapper>().config = ShippedConfig(); });
        Settle();
    }

    // Reads the first such event and throws if there is none. Relaunch() clears what earlier runs
    // sent, so it is the first of the present run.
    static std::string CompleteSeconds() { return FieldText(Events("levelCompleteTime").at(0), "complete_seconds"); }
};

TEST_F(Facade, TheShippedConfigurationComesUpInOrderWithoutAComplaint) {
    ServeRemote("greeting", "hello");
    // Registered before the kit exists. The 4 must still be served after the start, next to values
    // that were fetched.
    ZavKit::RegisterRemoteConfigDefaults({{"held", 4}});
    StartKit();
    Run(40);

    EXPECT_TRUE(ZavKit::IsInitialized());
    EXPECT_THAT(LoggedAfter("[ZavKit] Initialized: "),
                ElementsAre("MaxAds", "CompositeAnalytics", "AdjustAttribution", "FirebaseRemoteConfig", "Facebook",
                            "LocalNotifications", "TikTok"));
    EXPECT_EQ(ZavKit::RemoteConfig()->GetString("greeting", ""), "hello");
    EXPECT_EQ(ZavKit::RemoteConfig()->GetLong("held", 0), 4);
    EXPECT_EQ(ZavKit::CurrentAttribution().State, AttributionState::Organic);
    EXPECT_TRUE(ZavKit::Ads()->IsRewardedReady() && ZavKit::Ads()->IsInterstitialReady());
    EXPECT_TRUE(ZavKit::TikTok()->IsSdkStarted());
    EXPECT_THAT(JournalFile(), HasSubstr("ZavAppInstallEvent"));
    EXPECT_THAT(Complaints(), IsEmpty());

    // A second start only complains. It has to follow the check that the first start gave no
    // complaint.
    ZavKit::Initialize({});
    EXPECT_THAT(Complaints(), ElementsAre("[ZavKit] Already initialized"));
}

TEST_F(Facade, OfflineItComesUpOnDefaultsAndRecoversWithTheNetwork) {
    ServeRemote("greeting", "hello");
    sdk::SetOnline(false);
    StartKit();
    EXPECT_TRUE(ZavKit::IsInitialized() && ConsentManager::ConsentFlowCompleted());
    EXPECT_TRUE(ZavKit::RemoteConfig()->HasFetchFailed());
    EXPECT_EQ(ZavKit::RemoteConfig()->GetString("greeting", "default"), "default");
    EXPECT_FALSE(ZavKit::Ads()->IsRewardedReady());

    sdk::SetOnline(true);
    ZavKit::RemoteConfig()->FetchConfig(nullptr);
    // The test requests only the remote config again. The rewarded ad has to come back by itself,
    // which may take a while, hence the wait for both.
    EXPECT_TRUE(RunUntil([] { return ZavKit::RemoteConfig()->IsFetched() && ZavKit::Ads()->IsRewardedReady(); }));
    EXPECT_EQ(ZavKit::RemoteConfig()->GetString("greeting", "default"), "hello");
}

TEST_F(Facade, WithEveryModuleOffEveryCallIsHarmless) {
    ZavKit::InitializeFromJson(R"({"ads": {"enabled": false}, "attribution": {"enabled": false},
        "analytics": {"enableFirebase": false, "enableGameAnalytics": false, "enableFacebook": false},
        "remoteConfig": {"enabled": false}, "facebook": {"enabled": false}})");
    ZavKit::LogTutorialCompleted();
    // The lowest int has no positive counterpart, so code that simply negated a spent amount would
    // overflow here.
    ZavKit::LogResourceChange(ZavResourceType::Gems, std::numeric_limits<int>::min());
    ZavKit::LogLevelStarted("City", 0, 1, 0);
    ZavKit::LogLevelCompleted("City", 0, 1, 0);
    ZavKit::DebugSetFirstInterEcpm(5);
    // Empty until the callback runs, which tells "never answered" from the answer Pending. With
    // attribution off there is nothing to wait for, and the callback gets Pending.
    std::optional<AttributionState> answer;
    ZavKit::WaitForAttribution([&](const AttributionInfo& info) { answer = info.State; });
    Settle();

    EXPECT_TRUE(ZavKit::IsInitialized());
    EXPECT_EQ(ZavKit::Interstitials(), nullptr);
    EXPECT_EQ(answer, AttributionState::Pending);
    EXPECT_TRUE(ZavKit::SettleRemoteConfig(nullptr).IsSettled());
    EXPECT_THAT(sdk::CurrentJournal().Recent(), IsEmpty());
}

TEST_F(Facade, AFreshInstallGoesThroughEverythingOnceAndARelaunchRepeatsNothing) {
    // Lives through both launches, so its list of requests keeps growing. The count of 2 is
    // checked in each launch: the first makes both requests, and the second must make none.
    LoopbackServer server;
    // The answer is final and holds for 86400 seconds, a day, so the second launch can use the
    // stored segment and need not ask again.
    server.Answer("/v1/segment/resolve",
                  {.body = R"({"final":true,"segments":{"seg_acq":"paid"},"rule_version":"r1","ttl_seconds":86400})"});
    server.Answer("/v1/events", {.body = R"({"rejected":[]})"});
    Script("consent.required", Setting(true));
    Script("consent.answer", "accept");
    Script("attribution.network", "Some Network");
    ServeRemote("zav_experiments", kOneExperiment);
    ZavKitConfig config = ShippedConfig();
    // Debug lines are on, so the search of the log at the end of the test covers them too.
    config.enableDebugLogs = true;
    config.segment = {.enabled = true,
                      .appKey = "placeholder-app-key",
                      .collectUrl = server.Url(),
                      .segmentUrl = server.Url(),
                      .resolveDelaySeconds = 2};
    const auto launch = [&] {
        StartKit(config);
        // Over a minute, since the segment's refetch has to wait its turn behind the eCPM tracker's.
        for (int second = 0; second < 70; ++second) {
            Run(1);
            // A failed ASSERT returns from the lambda alone, not from the test.
            ASSERT_TRUE(StepUntilHttpIsIdle([this] { Step(); }));
        }
        EXPECT_EQ(ZavKit::CurrentAttribution().State, AttributionState::Paid);
        EXPECT_EQ(UserProperty("seg_acq"), "paid");
        EXPECT_EQ(UserProperty("ab_shop"), "only");
        EXPECT_THAT(server.Requests(), SizeIs(2));
    };

    launch();
    EXPECT_THAT(Sent("consent", "form"), SizeIs(1));
    // The experiments draw on the analytics id kept in the preferences, not on an id of their own.
    EXPECT_EQ(ZavKit::Experiments()->StableId(), Prefs::GetString("firebase_pseudo_id"));
    EXPECT_THAT(SentNames("analytics", "event"), testing::IsSupersetOf({"seg_ready", "ab_enroll"}));
    EXPECT_THAT(server.Requests(),
                testing::Contains(testing::Field(&LoopbackServer::Request::body, HasSubstr("first_open"))));
    WatchRewardedAd("booster");
    ZavKit::LogLevelStarted("City", 0, 1, 0);

    Relaunch();
    // Runs the same checks on stored state: the properties and the attribution must be back, while
    // the consent form, the enrollment and the install event must not be repeated.
    launch();
    EXPECT_THAT(Sent("consent", "form"), IsEmpty());
    EXPECT_THAT(Events("ab_enroll"), IsEmpty());
    EXPECT_THAT(SentNames("social", "event"), ElementsAre("ZavAppLaunchedEvent"));
    EXPECT_THAT(Complaints(), IsEmpty());

    // Every key, secret and token of this configuration begins with the same word.
    EXPECT_THAT(JournalFile(), Not(HasSubstr("placeholder-")));
    EXPECT_FALSE(Logged("placeholder-"));
}

TEST_F(Facade, ExperimentsWaitForThePseudoIdUnlessItCannotCome) {
    ServeRemote("zav_experiments", kOneExperiment);
    // The id is neither given nor refused, so the experiments keep waiting and nobody is enrolled.
    Script("analytics.instanceId.answers", 0);
    StartKit();
    EXPECT_THAT(ZavKit::Experiments()->Enrollments(), IsEmpty());

    Relaunch();
    ZavKitConfig config = ShippedConfig();
    // With attribution off the pseudo id cannot come, so a fallback id of 32 characters is made
    // and stored, and enrollment goes ahead with it.
    config.attribution.enabled = false;
    StartKit(config);
    EXPECT_THAT(ZavKit::Experiments()->Enrollments(), SizeIs(1));
    EXPECT_THAT(ZavKit::Experiments()->StableId(), SizeIs(32));
    EXPECT_EQ(ZavKit::Experiments()->StableId(), Prefs::GetString("zav_exp_fallback_id"));
}

TEST_F(Facade, WhenTheBackendCannotStartExperimentsStopWaitingForThePseudoId) {
    Script("backend.check.failure", "UnavailableMissing");
    StartKit();
    // Attribution is on here, unlike in the test above, so it is the failed backend alone that has
    // to end the wait.
    EXPECT_TRUE(ZavKit::Attribution() != nullptr);
    EXPECT_THAT(ZavKit::Experiments()->StableId(), SizeIs(32));
    EXPECT_EQ(ZavKit::Experiments()->StableId(), Prefs::GetString("zav_exp_fallback_id"));
}

TEST_F(Facade, ARewardedAdReachesEveryNetworkAndSuppressionSparesOnlyAnalytics) {
    StartKit();
    // The context counts levels from 0 and the event from 1, so 4 is reported as 5.
    ZavKit::SetLevelContext("City", 1, 4);
    // Applies to the named placement alone. Its ad sends no rewardedShow, but its revenue still
    // reaches analytics, attribution, Facebook and TikTok, which is why each of these has two
    // records below.
    ZavKit::SuppressAutoRewardedShowFor("ownershipUpgrade");
    WatchRewardedAd("booster");
    WatchRewardedAd("ownershipUpgrade");

    ASSERT_THAT(Events("rewardedShow"), SizeIs(1));
    EXPECT_EQ(FieldText(Events("rewardedShow")[0], "rewardedID"), "booster");
    EXPECT_EQ(FieldText(Events("rewardedShow")[0], "level"), "5");
    EXPECT_THAT(Events("ad_impression"), SizeIs(2));
    EXPECT_THAT(Sent("attribution", "event"), SizeIs(2));
    EXPECT_THAT(Sent("social", "event", "AdImpression"), SizeIs(2));
    EXPECT_THAT(Sent("tiktok", "event", "ImpressionLevelAdRevenue"), SizeIs(2));
}

TEST_F(Facade, WhatAnSdkThreadAnnouncesIsReportedOnTheMainThread) {
    StartKit();
    // Drops what the start itself recorded, so that the journal shows only what the thread causes.
    sdk::CurrentJournal().ForgetRecent();
    // The thread is joined before the check, so both announcements have been made by then. That
    // the journal is still empty shows they were put off until the main thread's next frame.
    std::thread([ads = ZavKit::Ads()] {
        // A revenue of 0 is still an impression for analytics and Facebook, but TikTok is not told
        // of it.
        ads->OnAdRevenue.Raise({.AdFormat = "INTER", .Revenue = 0});
        ads->OnInterstitialShown.Raise();
    }).join();
    EXPECT_THAT(sdk::CurrentJournal().Recent(), IsEmpty());

    Step();
    EXPECT_THAT(Events("ad_impression"), SizeIs(1));
    EXPECT_THAT(Events("interShow"), SizeIs(1));
    EXPECT_THAT(Sent("social", "event", "AdImpression"), SizeIs(1));
    EXPECT_THAT(Sent("tiktok", "event"), IsEmpty());
}

TEST_F(Facade, SwitchesAreStoredOnlyWhileOff) {
    ZavKit::SetMeticaEnabled(false);
    // Repeats the setting without changing it, and so must not log the notice again.
    ZavKit::SetMeticaEnabled(false);
    ZavKit::SetTikTokEnabled(false);
    ZavKit::SetAdsTestUserId("qa");
    Relaunch();
    EXPECT_EQ(CountLogged("Metica switched off; applies from the next launch"), 1);
    EXPECT_FALSE(ZavKit::MeticaEnabled() || ZavKit::TikTokEnabled());
    EXPECT_EQ(Prefs::GetString("zavkit_tt_disabled"), "1");
    EXPECT_EQ(ZavKit::AdsTestUserId(), "qa");

    ZavKit::SetMeticaEnabled(true);
    // Switching on again removes the stored entry and does not write an opposite value, and an
    // empty test user id is removed too. No key may be left at the end.
    ZavKit::SetTikTokEnabled(true);
    ZavKit::SetAdsTestUserId("");
    EXPECT_THAT(Prefs::Keys(), IsEmpty());
}

TEST_F(Facade, ALevelIsTimedAcrossRuns) {
    RelaunchBootstrapped();
    // The bootstrapper has not finished by now, so the level calls below have to work before the
    // kit is up.
    EXPECT_FALSE(ZavKit::IsInitialized());
    ZavKit::LogLevelStarted("City", 0, 1, 0);
    Run(4.2);

    RelaunchBootstrapped();
    // Starting the same level again continues its time. 4.2 seconds from the earlier run and 2.2
    // from this one make 6.4, reported as 6 whole seconds.
    ZavKit::LogLevelStarted("City", 0, 1, 0);
    Run(2.2);
    ZavKit::LogLevelCompleted("City", 0, 1, 0);
    EXPECT_EQ(CompleteSeconds(), "6");
}

TEST_F(Facade, AFinishedLevelsTimeIsNotCarriedIntoTheNextRun) {
    RelaunchBootstrapped();
    ZavKit::LogLevelStarted("City", 0, 1, 0);
    Run(4);
    // Pausing in mid-level gives the time so far a chance to be stored. Completing the level must
    // then clear it: if the 4 seconds carried over, the next run would report 6 and not 2.
    engine->SetPaused(true);
    engine->SetPaused(false);
    ZavKit::LogLevelCompleted("City", 0, 1, 0);

    RelaunchBootstrapped();
    ZavKit::LogLevelStarted("City", 0, 2, 0);
    Run(2.2);
    ZavKit::LogLevelCompleted("City", 0, 2, 0);
    EXPECT_EQ(CompleteSeconds(), "2");
}

}  // namespace
}  // namespace mall::kit
