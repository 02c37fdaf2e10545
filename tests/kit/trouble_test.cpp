// The whole kit, every module on, while what it reads from outside is damaged, malformed or late.
#include <chrono>

#include "engine/storage/prefs.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/attribution/attribution_info.h"
#include "kit/experiments/experiment_engine.h"
#include "kit/segments/acquisition_segment.h"
#include "kit/tiktok/tiktok_service.h"
#include "kit/zav_kit.h"
#include "support/engine/loopback_server.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr auto kResolve = "/v1/segment/resolve";
constexpr auto kEvents = "/v1/events";
// Deep enough that a parser which recursed for each bracket without a limit could exhaust the
// stack.
const std::string kBottomless(100'000, '[');

class KitInTrouble : public KitTest {
protected:
    // Both endpoints answer properly unless a test replaces the answer before it starts the kit. A
    // resolve delay of 0 spares the tests a wait.
    KitInTrouble() {
        server.Answer(kResolve, {.body = R"({"final":true,"segments":{"seg_acq":"paid"}})"});
        server.Answer(kEvents, {});
        config.segment = {.enabled = true,
                          .appKey = "key",
                          .collectUrl = server.Url(),
                          .segmentUrl = server.Url(),
                          .resolveDelaySeconds = 0};
    }

    void RunWithAnswers(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            // Run() advances the game's clock, but the requests go over a real loopback
            // connection. Waiting for them after each second keeps an answer from slipping into a
            // later one. A failed ASSERT leaves only this function, and the calling test goes on.
            Run(1);
            ASSERT_TRUE(StepUntilHttpIsIdle([this] { Step(); }));
        }
    }

    LoopbackServer server;
    ZavKitConfig config = ShippedConfig();
};

TEST_F(KitInTrouble, DamagedRecordsAreReportedOnceAndBegunAfresh) {
    ServeRemote("zav_experiments", R"([{"id": "shop", "variants": [{"name": "only"}]}])");
    // Three kinds of damage: JSON cut short, valid JSON of the wrong kind, and nesting that is too
    // deep.
    for (const std::string& damage : {std::string(R"({"v":1,"cu)"), std::string("[7]"), kBottomless}) {
        SCOPED_TRACE(damage.substr(0, 20));
        for (const char* key : {"zavkit_attribution_v1", "zav_exp_v1", "zavkit_seg_v1", "zavkit_seg_fo_v1",
                                "zavkit_ecpm_v1", "zavkit_ladder_v1_rewarded", "zavkit_ad_consent"}) {
            Prefs::SetString(key, damage);
        }
        // Cleared before both launches, so the complaints expected below cover the two together.
        // The second launch must therefore find sound records. Seven records are damaged but four
        // complaints are expected: the others are begun afresh without one.
        log.clear();
        for (int launch = 0; launch < 2; ++launch) {
            Relaunch();
            StartKit(config);
            RunWithAnswers(1);
            EXPECT_EQ(ZavKit::Segment()->Current(), "paid");
            EXPECT_TRUE(ZavKit::CurrentAttribution().IsResolved());
            EXPECT_THAT(ZavKit::Experiments()->Enrollments(), SizeIs(1));
            EXPECT_TRUE(ZavKit::Ads()->IsRewardedReady());
        }
        EXPECT_THAT(Complaints(),
                    UnorderedElementsAre(HasSubstr("zav_exp_v1 is corrupt"), HasSubstr("zavkit_ecpm_v1 is corrupt"),
                                         HasSubstr("cache is corrupt"), HasSubstr("first_open is corrupt")));
    }
}

TEST_F(KitInTrouble, EachMalformedRemoteValueIsReportedAndLeavesItsDefault) {
    const char* keys[] = {
        "FirstInterDelayed",          "VeryFirstInterSecond",        "InterFrequencySecond",
        "zav_organic_settle_seconds", "zav_rewarded_fallback_inter", "zav_rewarded_prefer_inter_margin",
        "zav_ad_ladder_enabled",      "rewardedBidEcpmThreshold",    "tiktok_enabled"};
    // The number is too large for 64 bits and has text after it, so no getter may accept its
    // leading digits.
    for (const char* key : keys) ServeRemote(key, "99999999999999999999 or so");
    ServeRemote("zav_experiments", kBottomless);
    StartKit(config);
    RunWithAnswers(1);

    for (const std::string key : keys) EXPECT_EQ(CountLogged("Remote config '" + key + "' = '999"), 1) << key;
    EXPECT_EQ(CountLogged("zav_experiments is not valid JSON: JSON nested too deeply"), 1);
    EXPECT_EQ(ZavKit::Interstitials()->VeryFirstInterDelay(), 180);
    EXPECT_FALSE(ZavKit::Interstitials()->TimerActive());
    // All three are on by default, and a value that cannot be read must not switch them off.
    EXPECT_TRUE(ZavKit::AdLadderEnabled() && ZavKit::TikTokEnabled() && ZavKit::TikTok()->IsSdkStarted());
}

TEST_F(KitInTrouble, RubbishFromTheServersSettlesNothingButTheFirstOpen) {
    server.Answer(kResolve, {.body = kBottomless});
    // The length is given because the body contains a zero byte, at which a plain literal would
    // end. One byte, the zero and the six of "<html>" make 8.
    server.Answer(kEvents, {.body = std::string("\xff\0<html>", 8)});
    StartKit(config);
    RunWithAnswers(35);
    EXPECT_EQ(CountLogged("resolve answer is not JSON"), 3);
    EXPECT_TRUE(Logged("resolve stopped: not final after 3 attempt(s)"));
    EXPECT_EQ(UserProperty("seg_acq"), "");
    // The body of the events answer was rubbish as well, but the first open counts as delivered
    // all the same.
    EXPECT_TRUE(Logged("first_open accepted"));
}

// A frame that waited for the server would take the whole time-out.
TEST_F(KitInTrouble, FramesGoOnWhileAServerKeepsSilent) {
    server.Answer(kResolve, {.silent = true});
    // Long enough that the request cannot time out during the test.
    config.segment.timeoutSeconds = 600;
    StartKit(config);
    // Real time, unlike the seconds of Run(). The loop waits until the request has reached the
    // server. The 5 game seconds must then pass before the same deadline, which a blocking frame
    // would miss.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.Requests().empty() && std::chrono::steady_clock::now() < giveUpAt) Step();

    Run(5);
    EXPECT_LT(std::chrono::steady_clock::now(), giveUpAt);
    EXPECT_EQ(ZavKit::Segment()->Attempts(), 1);
    EXPECT_FALSE(Logged("treated as pending"));
}

TEST_F(KitInTrouble, TheSegmentsRefetchIsRetriedThreeTimesThenLeftToOtherFetches) {
    // The eCPM tracker makes forced fetches too, which would delay the segment's own.
    config.ecpm.enabled = false;
    Script("remote.fetch.failure", "down");
    StartKit(config);
    RunWithAnswers(1);
    // Each step is a second longer than the wait it has to outlast: 60 seconds between forced
    // fetches, then retries after 120 and 600. With the first attempt that makes 4 fetches, and
    // the last 1000 seconds must not bring a fifth.
    for (const float seconds : {61.0f, 121.0f, 601.0f, 1000.0f}) {
        engine->Frame(seconds);
        RunWithAnswers(1);
    }
    EXPECT_EQ(CountLogged("refetched after segment (success: False)"), 4);
    EXPECT_THAT(Events("seg_ready"), IsEmpty());

    Script("remote.fetch.failure", "");
    // A fetch made for another reason now succeeds, and that is enough for seg_ready to be sent,
    // once.
    ZavKit::RemoteConfig()->FetchConfig(nullptr);
    Settle();
    EXPECT_THAT(Events("seg_ready"), SizeIs(1));
}

TEST_F(KitInTrouble, TheFirstOpenAsksAgainForIdsThatTheSdksFailedToGive) {
    Script("analytics.instanceId.failure", "not yet");
    // The adid comes late and the instance id fails, so after 22 seconds the event is still
    // queued. It is sent only when it can carry both.
    Script("attribution.session.delay", 12);
    StartKit(config);
    RunWithAnswers(22);
    EXPECT_TRUE(ZavKit::Segment()->FirstOpenQueued());

    Script("analytics.instanceId.failure", "");
    RunWithAnswers(22);
    EXPECT_FALSE(ZavKit::Segment()->FirstOpenQueued());
    const Json event = (*Json::Parse(server.Requests().back().body))["events"].Items().at(0);
    EXPECT_THAT(event["app_instance_id"].AsString(), SizeIs(32));
    EXPECT_EQ(event["adid"].AsString(), UserProperty("adid"));
}

}  // namespace
}  // namespace mall::kit
