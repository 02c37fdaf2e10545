/*
 * Drives EcpmTracker through impressions, clock changes and config fetches, and checks the user
 * properties and events that come out. Revenue goes in as dollars for one impression and is
 * reported as eCPM, a thousand times as much, so 0.0123 reads 12.30. Clock, store and remote
 * config belong to the fixture and outlive the tracker, which lets a second Launch play an app
 * restart. Settings are read at Launch, so a test fills config first. Where there is a remote
 * config, ready events wait until a fetch has ended.
 */
#include "kit/ads/ecpm/ecpm_tracker.h"
#include "kit/config/zav_kit_config.h"
#include "support/kit/module_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;

class EcpmTest : public ModuleTest {
public:
    // emplace destroys the tracker of the previous launch before building the next one, so state
    // passes between launches through the store alone.
    void Launch() { tracker.emplace(ecpm::OptionsFrom(config), Context()).Boot(); }
    void Watch(const char* format, std::initializer_list<double> revenues) {
        for (const double revenue : revenues) tracker->Record(format, revenue, "usd");
    }

    EcpmConfig config;
    std::optional<EcpmTracker> tracker;
};

TEST_F(EcpmTest, BadSettingsAreMended) {
    config = {.formats = "MREC, poster",
              .livePropertyName = "GA_live",
              .firstRevenueGroupingThreshold = 0.01,
              .thresholdUnit = "usd",
              .levelThresholds = {24, 5},
              .interCheckpoints = {5, 3, 3, 1, 2000, 7, 9, 11, 13}};
    Launch();
    EXPECT_THAT(tracker->Options().Formats, ElementsAre("banner"));
    EXPECT_EQ(tracker->LivePropertyName(), "ecpm");
    // 0.01 dollars an impression times 1000 is an eCPM of 10.
    EXPECT_EQ(tracker->Options().FirstGroupThresholdEcpm, 10);
    EXPECT_THAT(tracker->Options().LevelThresholds, ElementsAre(5, 24));
    // Sorted, with the second 3 dropped and 1 and 2000 refused; 13 goes because five checkpoints
    // are kept.
    EXPECT_THAT(tracker->Options().InterCheckpoints, ElementsAre(3, 5, 7, 9, 11));
}

TEST_F(EcpmTest, TheCohortFreezesWhenTheWindowClosesAndItsEventSurvivesAKill) {
    Launch();
    // The first four average 0.01 / 4 = 0.0025, an eCPM of 2.50. The 1.5 and the 0 enter neither
    // this average nor the live one.
    Watch("REWARDED", {0.002, 0.003, 0.001, 0.004, 1.5, 0});
    EXPECT_FALSE(tracker->Record("REWARDED", 0.5, "EUR"));
    EXPECT_FALSE(tracker->HasCohort());
    clock.Pass(3 * 86400 + 1);
    tracker->OnResume();
    // The cohort is frozen by now, so this moves just the live value: 0.05 / 5 = 0.01, or 10.00.
    Watch("REWARDED", {0.04});

    Launch();
    EXPECT_EQ(UserProperty("ecpm_cohort"), "2.50");
    EXPECT_EQ(UserProperty("ecpm"), "10.00");
    tracker->NotifyConfigFetched();
    // A second fetch must not send the cohort event again.
    tracker->NotifyConfigFetched();
    EXPECT_THAT(Reported("ecpm_cohort_ready", "bucket"), ElementsAre("2-5"));
    EXPECT_THAT(Reported("ecpm_cohort_ready", "reason"), ElementsAre("window"));
}

// Measuring began under a clock since set back: an hour ahead only lengthens the window, years ahead have closed it.
TEST_F(EcpmTest, AWindowThatBeganFarAheadHasClosed) {
    const double today = clock.now;
    const std::pair<double, bool> cases[] = {{today + 3600, false}, {4'102'444'800, true}};
    for (const auto& [began, frozen] : cases) {
        store.values.clear();
        clock.now = began;
        Launch();
        Watch("REWARDED", {0.002});
        clock.now = today;
        Launch();
        EXPECT_EQ(tracker->HasCohort(), frozen) << began;
    }
}

TEST_F(EcpmTest, InterstitialsGiveFirstValueCheckpointLevelAndTier) {
    config = {.firstRevenueGroupingThreshold = 10, .interCheckpoints = {2}, .revenueTiers = {0.01, 0.12}};
    Launch();
    // A load of undefined precision gives no first value, so the 0.0123 after it still counts as
    // the first.
    tracker->RecordInterstitialLoad(0.5, "Undefined");
    tracker->RecordInterstitialLoad(0.0123, "exact");
    Watch("INTER", {0.1, 0.01, 0.005, 0.005});
    // The checkpoint averages the first two impressions, 0.11 / 2 = 0.055. The four add up to
    // 0.12, which reaches the second revenue tier; 12.30 is above the grouping threshold of 10.
    const std::pair<const char*, const char*> expected[] = {{"ecpm_first_it", "12.30"},
                                                            {"ecpm_first_grp", "high"},
                                                            {"ecpm_it2", "55.00"},
                                                            {"ecpm_level", "medium"},
                                                            {"ad_rev_tier", "2"}};
    for (const auto& [property, value] : expected) EXPECT_EQ(UserProperty(property), value);

    // The checkpoint came while the first refetch was under way, so it waits for the gate and the next one.
    remote.EndFetches(true);
    EXPECT_THAT(Reported("ecpm_first_ready", "source"), ElementsAre("load"));
    EXPECT_TRUE(Events("ecpm_it_ready").empty());
    // The next refetch does not start as the first one ends but a minute later.
    EXPECT_TRUE(remote.fetches.empty());
    clock.Pass(60);
    remote.EndFetches(true);
    EXPECT_THAT(Reported("ecpm_it_ready", "via"), ElementsAre("refetch"));
}

TEST_F(EcpmTest, AFailingRefetchIsRetriedThreeTimesThenLeftToOtherFetches) {
    Launch();
    Watch("INTER", {0.01});
    std::size_t fetches = 0;
    for (int minute = 0; minute < 60; ++minute) {
        // Counted before they are ended, so each fetch counts once: the first try and three
        // retries make 4.
        fetches += remote.fetches.size();
        remote.EndFetches(false);
        clock.Pass(60);
    }
    EXPECT_EQ(fetches, 4u);
    tracker->NotifyConfigFetched();
    EXPECT_THAT(Reported("ecpm_first_ready", "via"), ElementsAre("fetch"));
}

TEST_F(EcpmTest, WithoutRemoteConfigEveryReadyIsLoggedAtOnce) {
    // With a minimum of one impression the cohort is ready without waiting for its window to
    // close.
    config = {.minImpressions = 1, .interCheckpoints = {2}};
    ModuleContext context = Context();
    context.remoteConfig = [] { return static_cast<IRemoteConfigService*>(nullptr); };
    tracker.emplace(ecpm::OptionsFrom(config), context).Boot();
    Watch("INTER", {0.01, 0.02});
    EXPECT_EQ(Events("ecpm_cohort_ready").size(), 1u);
    EXPECT_THAT(Reported("ecpm_first_ready", "via"), ElementsAre("no_remote_config"));
    EXPECT_THAT(Reported("ecpm_it_ready", "via"), ElementsAre("no_remote_config"));
}

TEST_F(EcpmTest, OnlyAnInstallSeenFromItsFirstInterstitialGetsEarlySignals) {
    // An analytics id or earlier impressions in the store mean that the install is older than its
    // tracking. A stored count of 0 and unreadable state both pass as a new start.
    const std::tuple<const char*, const char*, bool> cases[] = {{"firebase_pseudo_id", "id", false},
                                                                {EcpmTracker::StoreKey, R"({"n":3,"rev":0.1})", false},
                                                                {EcpmTracker::StoreKey, R"({"n":0})", true},
                                                                {EcpmTracker::StoreKey, "{broken", true}};
    for (const auto& [key, value, eligible] : cases) {
        store.values = {{key, value}};
        Launch();
        Watch("INTER", {0.01});
        EXPECT_EQ(tracker->HasFirstInter(), eligible) << value;
    }
}

}  // namespace
}  // namespace mall::kit
