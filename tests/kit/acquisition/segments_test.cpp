/*
 * Checks the client that reports a first_open event and asks a resolver for the player's
 * acquisition segment. Launch() builds and boots a new client over the same stored values, so
 * calling it again acts as an app restart, and Pass() moves the fake clock while letting HTTP
 * finish. Tests steer the client through consent, server replies and stored values, then judge it
 * by the requests received, the user properties and the log.
 */
#include <cmath>
#include <string>

#include "kit/segments/acquisition_segment.h"
#include "support/engine/loopback_server.h"
#include "support/kit/module_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;

constexpr const char* kResolve = "/v1/segment/resolve";
constexpr const char* kEvents = "/v1/events";
constexpr const char* kFinal = R"({"final":true,"segments":{"seg_acq":"whale"},"rule_version":7,"ttl_seconds":1000})";

struct FixedEnvironment final : ISegmentEnvironment {
    std::string Adid() override { return adid; }
    std::string AppInstanceId() override { return "instance"; }
    std::string Platform() override { return "android"; }
    std::string AppVersion() override { return "1.0"; }
    std::string OsVersion() override { return "14"; }
    std::string AttStatus() override { return {}; }
    std::string AppCheckToken() override { return {}; }

    // Tests empty this to hold back first_open, which is not sent while the id is missing.
    std::string adid = "device";
};

// The client talks real HTTP to a loopback server.
class SegmentsTest : public ModuleTest {
public:
    SegmentsTest() {
        server.Answer(kResolve, {.body = kFinal});
        server.Answer(kEvents, {});
    }

    // Consent is read through the lambda at the time of asking, so it may change while a client
    // runs. Changes to `options` belong before this call.
    void Launch() {
        client.emplace(options, Context(), WebRequestTransport::Instance(), environment, [this] { return consent; });
        client->Boot();
    }
    // Every request is answered before the clock moves on.
    void Pass(int seconds) {
        // Starts at zero so that work already due is finished before the clock moves: Pass(0) only
        // drains requests, and Pass(15) advances 15 s in 16 rounds. A failing ASSERT leaves this
        // helper, not the test that called it.
        for (int second = 0; second <= seconds; ++second) {
            if (second > 0) clock.Pass(1);
            ASSERT_TRUE(StepUntilHttpIsIdle([this] { Step(); }));
        }
    }
    // Counts since the server was created, across launches, so a test with several launches must
    // compare with an earlier count.
    int Posts(const char* path) const {
        return static_cast<int>(std::ranges::count(server.Requests(), path, &LoopbackServer::Request::path));
    }

    LoopbackServer server;
    // Reads `server` in its initializer and must therefore be declared after it.
    AcquisitionSegmentOptions options{
        .AppKey = "secret-key", .CollectUrl = server.Url("/"), .SegmentUrl = server.Url()};
    FixedEnvironment environment;
    bool consent = true;
    // Declared last so that it is destroyed first, while the server and environment it works with
    // still exist.
    std::optional<AcquisitionSegment> client;
};

TEST_F(SegmentsTest, ANewInstallReportsAndResolvesOnceAndOnlyAfterConsent) {
    consent = false;
    Launch();
    Pass(30);
    EXPECT_TRUE(server.Requests().empty());

    consent = true;
    client->NotifyConsentChanged();
    Pass(15);
    EXPECT_EQ(UserProperty("seg_acq"), "whale");
    EXPECT_EQ(UserProperty("seg_rule_ver"), "7");
    client->NotifyConfigFetched();
    // The segment has just changed, so a config fetch reported now does not yet make the config
    // ready.
    EXPECT_FALSE(client->ConfigReady());
    remote.EndFetches(true);

    const LoopbackServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.headers.at("X-App-Key"), "secret-key");
    // The timestamp is expected in UTC with whole seconds; this one is Unix second 1700000000.
    EXPECT_EQ((*Json::Parse(request.body))["events"].Items().at(0)["event_ts"].AsString(), "2023-11-14T22:13:20Z");

    Launch();
    client->NotifyConfigFetched();
    Pass(30);
    // Two requests in total, one first_open and one resolve. The relaunch falls within the
    // answer's `ttl_seconds` of 1000 and is served from the cache.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_THAT(Reported("seg_ready", "source"), ElementsAre("network", "cache"));
    EXPECT_FALSE(Logged("secret-key"));
}

TEST_F(SegmentsTest, AnExpiredSegmentThatIsConfirmedForcesNoFetch) {
    // An expiry of 1 is long past, so the resolver is asked again. It confirms "whale", and rule
    // version 7 replaces 6, but without a changed segment no config fetch is needed.
    store.values[AcquisitionSegment::CacheKey] = R"({"seg":"whale","rv":"6","exp":1})";
    Launch();
    Pass(15);
    EXPECT_EQ(UserProperty("seg_rule_ver"), "7");
    EXPECT_TRUE(remote.fetches.empty());
}

// A cache written under a clock since set back: an hour ahead it is still good, years ahead it has run out.
TEST_F(SegmentsTest, ACacheFromFarAheadHasRunOut) {
    const std::pair<std::int64_t, int> cases[] = {{std::llround(clock.now) + 3600, 0}, {4'102'444'800, 1}};
    for (const auto& [writtenAt, resolves] : cases) {
        // `exp` is 1000 s after `at` and lies ahead of the clock in both cases, so expiry alone
        // would accept both. The distance of `at` from the present has to decide.
        store.values[AcquisitionSegment::CacheKey] = R"({"v":1,"seg":"whale","rv":"7","exp":)" +
                                                     std::to_string(writtenAt + 1000) + R"(,"at":)" +
                                                     std::to_string(writtenAt) + "}";
        const int before = Posts(kResolve);
        Launch();
        Pass(15);
        EXPECT_EQ(Posts(kResolve) - before, resolves) << writtenAt;
    }
}

TEST_F(SegmentsTest, TheResolverIsAskedAgainOnlyWhileThatCanHelp) {
    // Failures that may pass get three attempts, and a `retry_after` of 40 leaves room for two.
    // 429 and 403 end the attempts at once.
    const std::tuple<LoopbackServer::Reply, int, const char*> cases[] = {
        {{503}, 3, "resolve HTTP 503; treated as pending"},
        {{200, "<html>"}, 3, "answer is not JSON"},
        {{200, R"({"final":true})"}, 3, "final answer without segments.seg_acq"},
        {{200, R"({"retry_after":40})"}, 2, "not final after 2 attempt(s) in 40 s"},
        {{429}, 1, "stopped: HTTP 429. No retry"},
        {{403}, 1, "HTTP 403 (app key"},
    };
    for (const auto& [reply, attempts, line] : cases) {
        server.Answer(kResolve, reply);
        Launch();
        // Long enough for the retries to run out. No reply here yields a final segment, so nothing
        // is cached that would spare the next launch from asking.
        Pass(120);
        EXPECT_EQ(client->Attempts(), attempts) << line;
        EXPECT_TRUE(Logged(line)) << line;
        EXPECT_FALSE(client->IsFinal());
    }
}

TEST_F(SegmentsTest, ASilentOrAbsentServerCountsAsPending) {
    server.Answer(kResolve, {.silent = true});
    // Keeps the wait on a server that accepts the request but stays silent short. The collect
    // address covers the other failure, where no connection is made.
    options.TimeoutSeconds = 0.2f;
    options.CollectUrl = "http://127.0.0.1:1";
    Launch();
    Pass(15);
    EXPECT_TRUE(Logged("resolve timeout / no connection; treated as pending"));
    EXPECT_TRUE(Logged("first_open timeout / no connection; retry in 30 s"));
}

TEST_F(SegmentsTest, FirstOpenWaitsForTheIdsAndOutlastsABadLaunch) {
    environment.adid = "";
    server.Answer(kEvents, {503});
    Launch();
    Pass(35);
    environment.adid = "device";
    // No step has run since the id was restored, so this zero covers the 35 s without it.
    EXPECT_EQ(Posts(kEvents), 0);
    Pass(600);
    // After four failed posts this launch gives up but keeps the event, which the next launch
    // still has queued.
    EXPECT_EQ(Posts(kEvents), 4);

    // The rejection names a different event, so it does not concern this one, which ends as
    // "done".
    server.Answer(kEvents, {200, R"({"rejected":[{"event_id":"another"}]})"});
    Launch();
    EXPECT_TRUE(client->FirstOpenQueued());
    Pass(0);
    EXPECT_EQ(store.values[FirstOpenCollector::FirstOpenKey], "done");
}

TEST_F(SegmentsTest, FirstOpenIsRecreatedThreeTimesThenDropped) {
    server.AnswerWith(kEvents, [](const LoopbackServer::Request& request) {
        // Dump() returns the id as JSON text with its quotes, so it can be spliced into the reply
        // as it is. The rejection must carry the id just sent to apply to that event.
        const std::string id = (*Json::Parse(request.body))["events"].Items().at(0)["event_id"].Dump();
        return LoopbackServer::Reply{
            .body = R"({"rejected":[{"reason":"missing_required_field","field":"adid","event_id":)" + id + "}]}"};
    });
    Launch();
    Pass(60);
    // One original and three recreated events.
    EXPECT_EQ(Posts(kEvents), 4);
    EXPECT_TRUE(Logged("first_open rejected: missing_required_field (adid); dropped"));
}

TEST_F(SegmentsTest, OldInstallsAndStaleOrDamagedEventsSendNothing) {
    const std::pair<std::string, std::string> cases[] = {{"zav_exp_v1", "{}"},
                                                         {FirstOpenCollector::FirstOpenKey, R"({"id":"x","at":1})"},
                                                         {FirstOpenCollector::FirstOpenKey, "{broken"}};
    for (const auto& stored : cases) {
        // Replaces the whole store, so that the "done" left by one case cannot decide the next.
        // The first case marks an old install through an experiments key, the second holds an
        // event from long ago, the third broken JSON.
        store.values = {stored};
        Launch();
        Pass(0);
        EXPECT_EQ(store.values[FirstOpenCollector::FirstOpenKey], "done");
    }
    EXPECT_EQ(Posts(kEvents), 0);
}

TEST(DeviceSegmentEnvironment, ReducesTheSystemsDescriptionToItsVersion) {
    // The first number is the version: 14 is taken, not the 34 of the API level.
    EXPECT_EQ(DeviceSegmentEnvironment::ExtractOsVersion("Android OS 14 / API-34"), "14");
    EXPECT_EQ(DeviceSegmentEnvironment::ExtractOsVersion("iOS 17.1.2"), "17.1.2");
    EXPECT_EQ(DeviceSegmentEnvironment::ExtractOsVersion(""), "unknown");
}

}  // namespace
}  // namespace mall::kit
