/*
 * Checks how remote config values are fetched, read and defaulted, and how the callers that wait
 * for them are told. A test serves values or a scripted failure, starts a fetch and lets Settle()
 * finish it, after which the typed getters show either the new value, the one kept from before or
 * a default. Callbacks made by Note() append to one list, so the expected lists prove the order of
 * events as well as their outcome. Reads placed before Settle() deliberately see the state from
 * before the fetch.
 */
#include <filesystem>

#include "engine/storage/text_assets.h"
#include "kit/remote_config/firebase_remote_config_service.h"
#include "kit/remote_config/forced_fetch_gate.h"
#include "kit/zav_kit.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RemoteConfig : public KitTest {
protected:
    std::function<void(bool)> Note(std::string name) {
        // The name is copied because the callback outlives this call. The fixture is captured by
        // pointer and has to outlive the callback.
        return [this, name](bool ok) { notes.push_back(name + (ok ? " ok" : " failed")); };
    }

    void Start() {
        remote.Initialize();
        Settle();
    }

    FirebaseRemoteConfigService remote;
    std::vector<std::string> notes;
};

TEST_F(RemoteConfig, RequestsDuringAFetchShareOneFollowUpWhichStartsFirst) {
    std::vector<RemoteConfigFetchQueue::Callback> fetches;
    // The completion is stored, not called, so the test decides when each fetch ends.
    RemoteConfigFetchQueue queue([&](auto done) {
        fetches.push_back(done);
        notes.push_back("fetch");
    });
    // "a" starts the first fetch at once. "b" and "c" arrive while it is in flight and wait
    // together for a second one, which has yet to start.
    for (const char* name : {"a", "b", "c"}) queue.Request(Note(name));
    // Copied out of the vector: calling it starts the follow-up, which appends to the same vector
    // and may move its elements while the callback is still running. The second call must change
    // nothing, and the follow-up is started before "a" hears its result.
    const auto first = fetches[0];
    first(true);
    first(true);
    EXPECT_THAT(notes, ElementsAre("fetch", "fetch", "a ok"));
    fetches[1](false);
    EXPECT_THAT(notes, ElementsAre("fetch", "fetch", "a ok", "b failed", "c failed"));
    EXPECT_FALSE(queue.InFlight());
}

TEST_F(RemoteConfig, TextsReadAsTheirTypeOrFallBackWithOneWarning) {
    ServeRemote("number", "12");
    ServeRemote("rubbish", "abc");
    ServeRemote("yes", "Yes");
    ServeRemote("empty", "");
    // Nothing has been fetched yet, so the caller's default is returned, and without a complaint.
    EXPECT_EQ(remote.GetLong("number", 5), 5);
    Start();

    EXPECT_EQ(remote.GetLong("number", 5), 12);
    EXPECT_EQ(remote.GetDouble("number", 5), 12);
    // A value that was served empty is still a value and beats the default. Read as a bool it is
    // false, even though the default there is true.
    EXPECT_EQ(remote.GetString("empty", "default"), "");
    EXPECT_EQ(remote.GetString("never sent", "default"), "default");
    EXPECT_TRUE(remote.GetBool("yes", false));
    EXPECT_FALSE(remote.GetBool("empty", true));
    EXPECT_EQ(remote.GetLong("rubbish", 5), 5);
    // The second failed read of the same key, this time as a bool, adds no further warning: the
    // one expected below comes from the read as Int64.
    EXPECT_TRUE(remote.GetBool("rubbish", true));
    EXPECT_THAT(Complaints(),
                ElementsAre("[ZavKit] Remote config 'rubbish' = 'abc' could not be read as Int64; using default 5"));
}

TEST_F(RemoteConfig, ARegisteredDefaultServesOnlyGettersItFits) {
    // No fetch is made here, so the answers come from the registered defaults alone. The integer 3
    // serves both the long and the double getter, but the text "on" is not turned into a bool. The
    // repeated read shows that the warning comes once.
    remote.RegisterDefaults({{"count", 3}, {"word", "on"}});
    EXPECT_EQ(remote.GetLong("count", 0), 3);
    EXPECT_EQ(remote.GetDouble("count", 0), 3);
    EXPECT_FALSE(remote.GetBool("word", false));
    EXPECT_FALSE(remote.GetBool("word", false));
    EXPECT_THAT(Complaints(), ElementsAre("[ZavKit] Registered default for 'word' is String, not bool; using the "
                                          "call site's default"));
}

TEST_F(RemoteConfig, AFailedFetchKeepsTheValuesAndTheNextSuccessClearsIt) {
    ServeRemote("key", "old");
    Start();
    // Added after the first successful fetch, so it notes only the two failures. In both cases the
    // event is raised before the callback of the request.
    remote.OnConfigFetchFailed.Add(listener, [this] { notes.push_back("event"); });
    const auto refetch = [&](const char* name) {
        remote.FetchConfig(Note(name));
        Settle();
    };

    TextAssets::Override("config/remote-values.json", "<html>");
    refetch("rubbish");
    ServeRemote("key", "new");
    // This time the payload is readable and only the activation fails, so "new" has arrived but
    // must not be served. The key still reads "old".
    Script("remote.activate.failure", "full disk");
    refetch("activation");
    // The two flags are independent: the first success keeps IsFetched() true while
    // HasFetchFailed() describes the latest attempt.
    EXPECT_TRUE(remote.IsFetched() && remote.HasFetchFailed());
    EXPECT_EQ(remote.GetString("key", ""), "old");

    Script("remote.activate.failure", "");
    refetch("healthy");
    EXPECT_FALSE(remote.HasFetchFailed());
    EXPECT_EQ(remote.GetString("key", ""), "new");
    EXPECT_THAT(notes, ElementsAre("event", "rubbish failed", "event", "activation failed", "healthy ok"));
    EXPECT_THAT(Complaints(),
                ElementsAre(testing::StartsWith("[ZavKit] Remote config not fetched: Failure, since remote-values.json "
                                                "is not JSON: "),
                            "[ZavKit] Failed to activate remote config"));
}

// Values come from a server that others fill in: one of them spoilt must not stop a player, new or returning, from
// getting the others. What is no object of values at all fails, and says why.
TEST_F(RemoteConfig, ASpoiltValueCostsOnlyItselfAndAPayloadOfNoValuesSaysWhy) {
    // The replacement character U+FFFD in UTF-8. It stands in the text where a byte or an escape
    // was no character, and the rest of the value is kept.
    const std::string kMark = "\xEF\xBF\xBD";
    // The first payload has half of a surrogate pair as an escape, the second a raw byte that is
    // not UTF-8. The second literal is split after \xff because the "b" would otherwise be read as
    // another hex digit. In both, "carry" must still read as 5, whether it was served as text or
    // as a number.
    const struct {
        std::string payload;
        std::string note;  // what "note" reads as, once fetched; "old" where the fetch fails
        std::string_view complaint;
    } cases[] = {
        {R"({"note": "a\ud800b", "carry": "5"})", "a" + kMark + "b",
         "remote-values.json, line 1: a byte or an escape that is no character"},
        {"{\n\"carry\": 5,\n\"note\": \"a\xff"
         "b\"}",
         "a" + kMark + "b", "remote-values.json, line 3: a byte or an escape that is no character"},
        {"[1,2,3]", "old",
         "[ZavKit] Remote config not fetched: Failure, since remote-values.json holds an array, not an object of "
         "values"},
        {"null", "old", "since remote-values.json holds null, not an object"},
        {R"({"note": "cut)", "old", "since remote-values.json is not JSON: "},
    };
    for (const bool returning : {false, true}) {
        for (const auto& [payload, note, complaint] : cases) {
            SCOPED_TRACE(payload + (returning ? ", returning" : ", new"));
            // Removed before the relaunch, so that no case begins with what the one before it
            // stored.
            std::filesystem::remove(settings.dataDir / "services.json");
            Relaunch();
            // A returning player has had a good fetch in an earlier launch, made here by a service
            // that is gone before the relaunch. What it stored, "old" and 3, has to survive the
            // bad payload, whereas a new player gets the caller's "none" and 1.
            if (returning) {
                TextAssets::Override("config/remote-values.json", R"({"note": "old", "carry": 3})");
                FirebaseRemoteConfigService earlier;
                earlier.Initialize();
                Settle();
                Relaunch();
            }
            TextAssets::Override("config/remote-values.json", payload);
            // Complaints pile up over the cases, so only those after this count belong to the
            // present one.
            const std::size_t complained = Complaints().size();
            FirebaseRemoteConfigService service;
            service.Initialize();
            Settle();

            const bool fetched = note != "old";
            EXPECT_EQ(service.IsFetched(), fetched);
            // The condition reads as (fetched || returning). Where the fetch fails, note is "old",
            // which is exactly what a returning player has kept.
            EXPECT_EQ(service.GetString("note", "none"), fetched || returning ? note : "none");
            EXPECT_EQ(service.GetLong("carry", 1), fetched ? 5 : returning ? 3 : 1);
            const std::vector<std::string> complaints = Complaints();
            EXPECT_THAT(std::vector(complaints.begin() + complained, complaints.end()),
                        ElementsAre(testing::HasSubstr(complaint)));
        }
    }
}

TEST_F(RemoteConfig, WithoutTheBackendEveryRequestFails) {
    Script("backend.check.failure", "UnavailableMissing");
    remote.Initialize();
    remote.FetchConfig(Note("deferred"));
    // While the backend check is pending the request is neither answered nor refused. Once the
    // check has failed, "later" gets its failure without another Settle().
    EXPECT_THAT(notes, IsEmpty());
    Settle();
    remote.FetchConfig(Note("later"));

    EXPECT_THAT(notes, ElementsAre("deferred failed", "later failed"));
    EXPECT_TRUE(Logged("Could not resolve Firebase dependencies: UnavailableMissing"));
    EXPECT_THAT(Sent("remote", "fetch"), IsEmpty());
}

TEST_F(RemoteConfig, ALatchSettlesOnceUnlessCancelled) {
    // Without a service to wait for, the latch settles as failed straight away.
    RemoteConfigLatch::Settle(nullptr, Note("no service"));
    const RemoteConfigLatch waiting = RemoteConfigLatch::Settle(&remote, Note("waiting"));
    RemoteConfigLatch::Settle(&remote, Note("cancelled")).Cancel();
    EXPECT_FALSE(waiting.IsSettled());
    Start();
    // A second successful fetch, which must not call "waiting" again.
    remote.FetchConfig(nullptr);
    Settle();
    // Values are already there by now, so this one settles at once.
    RemoteConfigLatch::Settle(&remote, Note("late"));

    EXPECT_TRUE(waiting.FromRemote());
    EXPECT_THAT(notes, ElementsAre("no service failed", "waiting ok", "late ok"));
}

TEST_F(RemoteConfig, ARequestJoinsTheFetchThatAttributionHoldsBack) {
    Script("attribution.answer.delay", 3);
    Script("attribution.query.delay", 3);
    ZavKitConfig config = ShippedConfig();
    config.attribution.gateFirstRemoteConfigFetch = true;
    StartKit(config);
    // Asked while attribution holds the first fetch back. The request waits for that fetch and
    // does not force one of its own, hence no fetch in the journal after Settle().
    ZavKit::RemoteConfig()->FetchConfig(Note("joined"));
    Settle();
    EXPECT_THAT(Sent("remote", "fetch"), IsEmpty());

    Run(2);
    EXPECT_THAT(notes, ElementsAre("joined ok"));
}

TEST_F(RemoteConfig, ForcedRefetchesAreSpacedOutAndGiveUpAfterThreeRetries) {
    ForcedFetchGate& gate = ForcedFetchGate::Shared();
    EXPECT_EQ(gate.SecondsUntilAllowed(), 0);
    gate.MarkStarted();
    Run(10);
    // 10 seconds after a start 50 are left, so forced fetches are kept 60 seconds apart.
    EXPECT_NEAR(gate.SecondsUntilAllowed(), 50, 0.01);

    std::vector<float> delays;
    // The argument is the number of failures so far, and a negative delay means no retry. One, two
    // and three failures give 30, 120 and 600 seconds; none or four give -1.
    for (int failures = 0; failures <= 4; ++failures) delays.push_back(ForcedFetchGate::RetryDelay(failures));
    EXPECT_THAT(delays, ElementsAre(-1, 30, 120, 600, -1));
}

}  // namespace
}  // namespace mall::kit
