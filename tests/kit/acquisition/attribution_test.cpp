/*
 * Feeds attribution answers, sessions, config fetches and passing time to a tracker, then checks
 * its state, the events it reports and the user properties it sets. Launch builds a new tracker
 * over the same store, so calling it again plays a restart, and what survives has to come from the
 * stored record. Answer needs a launch before it. The last test goes through the service instead.
 */
#include "kit/attribution/adjust_attribution_service.h"
#include "kit/attribution/attribution_naming.h"
#include "kit/attribution/attribution_tracker.h"
#include "support/kit/module_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using enum AttributionState;

class AttributionTest : public ModuleTest {
public:
    // Emplacing destroys the previous tracker, so no reference to it may be kept across launches.
    void Launch(AttributionTrackerOptions options = {}) { tracker.emplace(options, Context()).Boot(); }
    void Answer(const RawAttribution& raw) { tracker->Ingest(raw, AttributionSource::Callback); }

    std::optional<AttributionTracker> tracker;
};

TEST_F(AttributionTest, NamesAreMadeToFitAUserProperty) {
    EXPECT_EQ(AttributionNaming::Hash32("abc"), 0x1CC93DBCu);
    // The ten-digit number in brackets is cut off along with the spaces around it, while the four
    // digits of 2024 stay.
    EXPECT_EQ(AttributionNaming::ToUserPropertyValue("Summer (1234567890) "), "Summer");
    EXPECT_EQ(AttributionNaming::ToUserPropertyValue("Summer (2024)"), "Summer (2024)");
    EXPECT_EQ(AttributionNaming::ToUserPropertyValue(""), "none");
    // 27 letters, a tilde and 6 hex digits make 34 characters, within the limit of 36 that the log
    // line names.
    EXPECT_THAT(AttributionNaming::ToUserPropertyValue(std::string(40, 'x')),
                testing::MatchesRegex("x{27}~[0-9a-f]{6}"));

    // The log names the campaign as the network gave it, once.
    const std::string tracked = std::string(40, 'y') + " (1234567890)";
    // Both calls shorten the same name, yet it is logged once, with the bracketed number still in
    // it.
    EXPECT_EQ(AttributionNaming::ToUserPropertyValue(tracked), AttributionNaming::ToUserPropertyValue(tracked));
    EXPECT_EQ(CountLogged("shortened for Firebase (36-char limit): '" + tracked + "' -> 'yyy"), 1);
}

TEST_F(AttributionTest, OrganicSettlesAfterItsTimeAndASecondSessionAndMayStillTurnPaid) {
    remote.values.Set(AttributionTracker::SettleOverrideKey, 100);
    Launch();
    Answer({"Organic"});
    tracker->NotifyAdjustSession();
    clock.Pass(200);
    // 200 is past the override of 100, but after a single session the answer is not final yet.
    EXPECT_EQ(tracker->Current().State, Organic);

    Launch();
    tracker->NotifyAdjustSession();
    EXPECT_EQ(UserProperty("AttribState"), "organic_final");
    // A failed fetch reports nothing. The first campaign_ready follows NotifyConfigFetched, the
    // second the fetch that succeeds after the paid answer.
    remote.EndFetches(false);
    EXPECT_TRUE(Events("campaign_ready").empty());
    tracker->NotifyConfigFetched();

    Answer({"Ads", "Summer"});
    remote.EndFetches(true);
    EXPECT_THAT(Reported("late_paid", "prev_state"), ElementsAre("organic_final"));
    EXPECT_THAT(Reported("campaign_ready", "late_paid"), ElementsAre("0", "1"));
}

TEST_F(AttributionTest, TheFirstPaidAnswerKeepsTheCreditAndRepeatsAreIgnored) {
    Launch();
    Answer({"Ads", "Summer (1234567890)"});
    // Without its number the first campaign reads Summer too, so this is a repeat and reports no
    // change. The Organic answer does report one, and clears the current campaign while the credit
    // stays with Summer.
    Answer({"Ads", "Summer"});
    Answer({"Organic"});
    Launch();
    EXPECT_EQ(tracker->ExperimentState(), Paid);
    EXPECT_EQ(UserProperty("Campaign"), "Summer");
    EXPECT_EQ(UserProperty("CampaignCurrent"), "none");
    EXPECT_THAT(Reported("attribution_changed", "from_network"), ElementsAre("Ads"));
}

TEST_F(AttributionTest, AnInstallOlderThanItsRecordSettlesAtOnce) {
    // The pseudo id shows that the install has run before, and the broken record cannot say since
    // when, so the organic answer is final at once and the time is reported as -1.
    store.values = {{"firebase_pseudo_id", "id"}, {AttributionTracker::StoreKey, "{broken"}};
    Launch();
    Answer({"Organic"});
    EXPECT_EQ(tracker->Current().State, OrganicFinal);
    EXPECT_THAT(Reported("attribution_resolved", "seconds_since_first_launch"), ElementsAre("-1"));
}

TEST_F(AttributionTest, AnOldServerAnswerIsForgotten) {
    store.values[AttributionTracker::StoreKey] = R"({"cur":{"n":"Ads","c":"A","s":1},"srv":{"n":"Ads","c":"A","s":1}})";
    Launch();
    EXPECT_EQ(tracker->Current().State, Pending);
    // The entry also leaves the stored record, so the next launch does not meet it again.
    EXPECT_FALSE(Context().ReadRecord(AttributionTracker::StoreKey)->Has("srv"));
}

TEST_F(AttributionTest, TheGamesWaitEndsTheGateBeforeItsHardCap) {
    Launch({.GateFirstRemoteConfigFetch = true});
    std::vector<std::string> calls;
    tracker->GateFirstFetch([&] { calls.push_back("fetch"); });
    tracker->WaitForAttribution(6, [&](const auto& info) { calls.push_back(AttributionInfo::StateValue(info.State)); });
    clock.Pass(5);
    EXPECT_TRUE(calls.empty());
    clock.Pass(1);
    // The fetch is let go before the game hears of the timeout, at 6 seconds and not before.
    EXPECT_THAT(calls, ElementsAre("fetch", "timed_out"));

    Answer({"Ads"});
    clock.Pass(60);
    // A late answer runs neither callback again; it is still reported, marked as after the
    // timeout.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_THAT(Reported("attribution_resolved", "after_timeout"), ElementsAre("1"));
}

TEST_F(AttributionTest, TheServiceHoldsParametersUntilItRunsAndKeepsTokensToItself) {
    Script("attribution.network", std::string("Ads"));
    AdjustAttributionService service({.adjustAppToken = "secret-app"});
    service.AddGlobalCallbackParameter("app_version", "1");
    service.AddGlobalCallbackParameter("app_version", "2");
    service.TrackEvent("secret-early");
    service.Initialize();
    service.TrackEvent("secret-event");
    Settle();

    EXPECT_EQ(service.Current().Network, "Ads");
    EXPECT_NE(UserProperty("adid"), "");
    // Two events were tracked and one goes out, while the parameter set twice before Initialize
    // arrives once, with its latest value.
    EXPECT_EQ(Sent("attribution", "event").size(), 1u);
    ASSERT_EQ(Sent("attribution", "global_parameter").size(), 1u);
    EXPECT_EQ(FieldText(Sent("attribution", "global_parameter")[0], "value"), "2");
    // The app token and both event tokens share this prefix, so one search covers them all, in the
    // log and in the journal.
    EXPECT_FALSE(Logged("secret-"));
    EXPECT_THAT(JournalFile(), testing::Not(testing::HasSubstr("secret-")));
}

}  // namespace
}  // namespace mall::kit
