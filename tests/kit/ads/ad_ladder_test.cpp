/*
 * Tests the ladder of ad units, which loads several units by price floor and picks the best one
 * held. The fixture plays both the ad source and the scheduler: requested loads are recorded, the
 * test answers them by calling the ladder, and Pass() runs delayed calls on a fake clock. A last
 * test covers the separate choice between interstitial and rewarded ads.
 */
#include "kit/ads/ladder/ad_ladder.h"

#include <cmath>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/storage/prefs.h"
#include "kit/ads/ladder/cross_format_choice.h"
#include "kit/runtime/key_value_store.h"
#include "kit/runtime/zav_scheduler.h"
#include "support/engine/engine_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdLadderTest : public EngineTest, IAdLadderUnits, IZavScheduler {
protected:
    AdLadder& Start(const std::vector<AdLadderRung>& rungs, AdLadderSettings settings = {}) {
        // Both interfaces are private bases, so the conversion has to happen here, inside the
        // class. It would not compile within `emplace`.
        IAdLadderUnits& units = *this;
        IZavScheduler& scheduler = *this;
        ladder_.emplace("rewarded", rungs, "base", settings, units, scheduler, PrefsKeyValueStore::Instance(),
                        [this] { return now_; });
        ladder_->Start();
        return *ladder_;
    }

    void Pass(double seconds) {
        const double end = now_ + seconds;
        while (!due_.empty() && due_.begin()->first <= end) {
            // The entry is taken out before it runs, because the call may schedule another one.
            // With `now_` set to its due time, a follow-up that falls before `end` still runs in
            // the same Pass().
            const auto call = due_.extract(due_.begin());
            now_ = call.key();
            call.mapped()();
        }
        now_ = end;
    }

    // Empties the record as it returns it, so each check sees just the loads since the last one.
    std::vector<std::string> TakeLoads() { return std::exchange(loads_, {}); }

    std::set<std::string> expired;

private:
    void Load(const std::string& unitId) override { loads_.push_back(unitId); }
    bool IsReady(const std::string& unitId) const override { return !expired.contains(unitId); }
    void After(float seconds, std::function<void()> action) override { due_.emplace(now_ + seconds, action); }

    double now_ = 0;
    std::multimap<double, std::function<void()>> due_;
    std::vector<std::string> loads_;
    std::optional<AdLadder> ladder_;
};

TEST_F(AdLadderTest, KeepsUsableRungsHighestFloorFirst) {
    // " a " is trimmed and makes the later "a" a duplicate. The empty id, the base unit and the
    // floors -1 and NaN are dropped too. Equal floors keep their given order, so "a" comes before
    // "f".
    const auto& ladder =
        Start({{" a ", 4}, {"a", 6}, {"", 9}, {"base", 7}, {"c", -1}, {"n", NAN}, {"d", 5}, {"e", 3}, {"f", 4}});
    EXPECT_EQ(ladder.Rungs(), (std::vector<AdLadderRung>{{"d", 5}, {"a", 4}, {"f", 4}, {"e", 3}}));
    EXPECT_THAT((std::array{ladder.RoleOf(0), ladder.RoleOf(1), ladder.RoleOf(3), ladder.RoleOf(4)}),
                ElementsAre("top", "twin", "low", ""));
}

TEST_F(AdLadderTest, LoadsThreeAtATime) {
    auto& ladder = Start({{"a", 5}, {"b", 4}, {"c", 3}, {"d", 2}, {"e", 1}});
    EXPECT_THAT(TakeLoads(), ElementsAre("a", "b", "c"));
    ladder.OnLoaded("a", 0.01);
    ladder.OnLoadFailed("b", "");
    EXPECT_THAT(TakeLoads(), ElementsAre("d", "e"));

    ladder.OnClosed("a");
    // "c", "d" and "e" still occupy the three slots, so "a" waits until "e" is answered.
    EXPECT_THAT(TakeLoads(), IsEmpty());
    ladder.OnLoaded("e", 0.01);
    EXPECT_THAT(TakeLoads(), ElementsAre("a"));
}

TEST_F(AdLadderTest, BacksOffUpToTheCapAndStartsOverAfterASuccess) {
    auto& ladder = Start({{"a", 5}}, {.BackoffMaxSeconds = 5});
    // The wait doubles from 2 to 4, and 8 is cut to the cap of 5.
    for (const double wait : {2, 4, 5, 5}) {
        TakeLoads();
        ladder.OnLoadFailed("a", "NoFill");
        // No load is in flight any more, so this answer is ignored; counting it would lengthen the
        // next wait.
        ladder.OnLoadFailed("a", "a duplicate, which must not count");
        Pass(wait - 0.25);
        EXPECT_THAT(TakeLoads(), IsEmpty()) << wait;
        Pass(0.25);
        EXPECT_THAT(TakeLoads(), ElementsAre("a")) << wait;
    }
    ladder.OnLoaded("a", 0.01);
    EXPECT_EQ(ladder.FailureCount("a"), 0);
}

TEST_F(AdLadderTest, TimesOutASilentLoadButStillTakesItsAnswer) {
    auto& ladder = Start({{"a", 2.5}});
    Pass(30);
    EXPECT_EQ(ladder.RungStatuses()[0].ToString(), "rung 0 a floor 2.5 top: backoff, failures 1, last error timeout");

    // Two seconds of backoff bring the retry, which then succeeds. With no revenue reported, the
    // floor stands in: 2.5 per thousand impressions is 0.0025 for one.
    Pass(2);
    ladder.OnLoaded("a", 0);
    Pass(60);
    EXPECT_EQ(ladder.RungStatuses()[0].ToString(),
              "rung 0 a floor 2.5 top: ready, load revenue 0.0025 (floor), ready 60 s");
}

TEST_F(AdLadderTest, TrustsTheFloorUntilARungFillsBelowIt) {
    auto& ladder = Start({{"a", 2}});
    ladder.OnLoaded("a", 0);
    EXPECT_EQ(ladder.PickBest(true, 0.002), "a") << "a tie goes to the rung";
    EXPECT_EQ(ladder.PickBest(true, 0.0021), std::nullopt);
    EXPECT_EQ(ladder.PickBest(true, NAN), "a");

    // 0.0015 is below the floor's 0.002, which disproves the floor. From then on a reported zero
    // is taken as zero.
    ladder.OnLoaded("a", 0.0015);
    EXPECT_TRUE(ladder.HeldRevenueKnown());
    ladder.OnLoaded("a", 0);
    EXPECT_EQ(ladder.HeldRevenue(), 0);

    expired.insert("a");
    EXPECT_FALSE(ladder.AnyReady());
}

TEST_F(AdLadderTest, KeepsAShortCleanHistoryOfPaidImpressions) {
    // Of the stored values only 1 and 0.5 are usable, hence the anchor of 0.75. Text, NaN and 2000
    // are dropped.
    Prefs::SetString("zavkit_ladder_v1_rewarded", "1, abc,2000,0.5,NaN");
    auto& ladder = Start({{"a", 2}});
    EXPECT_EQ(ladder.AnchorEcpm(), 0.75);

    // 0.004 is stored as 4 per thousand. Zero, NaN and 1.5, which would be 1500 per thousand, are
    // left out.
    for (const double revenue : {0.004, 0.0, 1.5, double{NAN}}) ladder.RecordImpression(revenue);
    EXPECT_EQ(Prefs::GetString("zavkit_ladder_v1_rewarded"), "1,0.5,4");
    ladder.RecordImpression(0.00125);
    // The history holds three entries, so 1.25 pushes out the oldest, 1.
    EXPECT_EQ(Prefs::GetString("zavkit_ladder_v1_rewarded"), "0.5,4,1.25");
}

TEST(CrossFormatChoice, InterstitialMustClearTheMargin) {
    // A margin of 100 percent turns 0.01 into a bar of 0.02, which 0.03 clears.
    EXPECT_TRUE(CrossFormatChoice::PreferInterstitial(0.03, true, 0.01, true, 100));
    EXPECT_FALSE(CrossFormatChoice::PreferInterstitial(0.02, true, 0.01, true, NAN));
    // Taken literally, -20 percent would lower the bar to 0.008 and let 0.009 through. A negative
    // margin must not favour the interstitial.
    EXPECT_FALSE(CrossFormatChoice::PreferInterstitial(0.009, true, 0.01, true, -20));
    EXPECT_FALSE(CrossFormatChoice::PreferInterstitial(0.03, true, 0.01, false, 0));
}

}  // namespace
}  // namespace mall::kit
