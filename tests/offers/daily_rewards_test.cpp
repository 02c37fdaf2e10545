#include "content/prefabs/offers/daily_rewards.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include "content/prefabs/economy.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/people/wardrobe.h"
#include "core/database/database_controller.h"
#include "core/save_manager.h"
#include "core/settings/game_settings.h"
#include "economy/levels/progress_manager.h"
#include "economy/map_registry.h"
#include "economy/money/currency_manager.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/text/wall_clock.h"
#include "offers/daily_login/daily_login_bar.h"
#include "offers/daily_login/daily_login_config.h"
#include "offers/daily_login/daily_login_controller.h"
#include "offers/daily_login/daily_login_window.h"
#include "offers/daily_quest_timer.h"
#include "offers/daily_quests.h"
#include "offers/level_pass/fund_manager.h"
#include "player/skins/skin_controller.h"
#include "support/engine/clock_swings.h"
#include "support/engine/shot.h"
#include "support/game/game_test.h"

namespace mall {
namespace {

using enum CurrencyType;
using testing::HasSubstr;

constexpr double kHour = 3600, kDay = 24 * kHour;
constexpr double kFarAhead = 74 * 365 * kDay;  // as a clock set to 2100 would be
constexpr int kMaps = 5;
constexpr int kMoneyBag = 100;  // with nothing on sale

// A bare map with the three features, on a clock that moves only when it is told to. It starts at noon.
class RewardsTest : public GameTest {
protected:
    RewardsTest() {
        settings.wallClock = [this] { return now; };
        SaveManager::SaveProgressLevel(ProgressType::Level, 1);
    }

    // Quits, and comes back so much later.
    void Visit(double secondsLater = 0) {
        // The login stays away as a launch that stored so would leave it.
        App::OnQuit().Add(listener, [=, this] {
            now += secondsLater;
            if (!keepLoginAway) return;
            const DateTime later = WallClock::Now().AddHours(12);
            Prefs::SetString(DailyLoginRewardsPrefsKeys::FeatureUnlockDateTime,
                             DailyLoginRewardsController::FormatSavedDateTime(later));
        });
        Relaunch();
        for (const auto& [id, csv] : tables) UseTable(id, csv);
        const ExpData levels{.targetExpList = {10, 20, 30, 40, 50, 60, 70, 80}};
        MapRegistry::Install(std::vector<MapDefinition>(kMaps, {.expData = levels}));
        Destroy(GameSettings::instance->node());
        Build([&](Node& root) {
            root.AddChild("GameSettings").Add<GameSettings>();
            root.AddChild("Floor").Add<BoxCollider>(Vec3{20, 1, 20}, -kUp / 2.0f);
            prefabs::AddCurrencies(root);
            const prefabs::Player player = prefabs::AddPlayer(root, {});
            const prefabs::Interface ui = prefabs::AddInterface(root, {.player = player.cameraTarget});
            prefabs::AddEconomy(root, {.player = player.cameraTarget});
            prefabs::AddOwnershipManagers(root, ui);
            prefabs::AddWardrobe(root, player, ui);
            prefabs::AddDailyRewards(root, ui, {});
        });
        Run(1.4);
    }

    void Press(std::string_view button, double thenSeconds = 0) {
        Tap(button);
        Run(thenSeconds);
    }

    static int Held(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }
    static bool IsPlayerFree() { return PopupManager::instance->popupOrderList.empty(); }
    static bool HasSkin(std::string_view id) {
        return SkinController::instance->skinPanelConfig.GetSkinConfig(id)->IsUnlocked();
    }

    double now = settings.launchUnixSeconds;
    // The daily login then stays locked at every visit.
    bool keepLoginAway = false;
    // Read by every visit in place of the shipped tables of those ids.
    std::map<std::string, std::string> tables;
};

// ---- Level pass

class LevelPass : public RewardsTest {
protected:
    static FundPanel& Panel() { return *FundManager::instance->fundPanel; }
    void TapOn(const FundPrizeHolder& prize) { TapAt(Vec2(prize.Position())); }
};

TEST_F(LevelPass, OpenRowsPayOnceForEachMapEvenIfTheGameQuitsWhileIconsFly) {
    Visit();
    EXPECT_TRUE(Panel().fundNotification->IsActiveInHierarchy());
    Shot("pass_hud");
    Press("Pass", 1.2);
    Press("CollectElite2");
    const FundPrizeHolder& taken = *Panel().mainPrizeHolders[2]->elitePrizeHolder;
    TapOn(taken);
    TapOn(*Panel().mainPrizeHolders[4]->elitePrizeHolder);  // level 3 is not reached
    Visit();
    EXPECT_EQ(Held(Gem), 5);
    EXPECT_EQ(Held(Money) + Held(Token), 0);
    EXPECT_EQ(Prefs::GetInt("FundClaimElite21"), 1);
    EXPECT_FALSE(Panel().fundNotification->IsActiveSelf());

    Press("Pass", 1.2);
    Shot("pass");
    TapOn(*Panel().mainPrizeHolders[2]->elitePrizeHolder);
    EXPECT_EQ(Held(Gem), 5);
    Press("Close", 1.2);
    EXPECT_TRUE(IsPlayerFree());

    SaveManager::SaveMapIndex(1);
    Visit();
    EXPECT_EQ(FundManager::instance->FundString(), "Fund2");
    EXPECT_FALSE(Panel().mainPrizeHolders[2]->elitePrizeHolder->claimed);
}

TEST_F(LevelPass, OpensAtThePlayersLevelAndJumpsFromOneBigPrizeToTheNext) {
    SaveManager::SaveProgressLevel(ProgressType::Level, 5);
    Visit();
    Press("Pass", 1.2);
    Shot("pass_skin");
    EXPECT_FALSE(HasSkin(prefabs::kLevelPassSkin));
    Press("CollectElite7");
    EXPECT_TRUE(HasSkin(prefabs::kLevelPassSkin));

    for (const char* hint : {"Level 9:", "Level 18:", "Level 25:"}) {
        EXPECT_TRUE(Shows(hint)) << hint;
        Press("Jump", 0.7);
    }
    EXPECT_FALSE(Panel().levelJumpObject->IsActiveSelf());
    EXPECT_TRUE(Panel().scroll->IsEnabled());
    Shot("pass_end");
}

TEST_F(LevelPass, TheLessonLeavesOnlyItsPrizeToPress) {
    Visit();
    Panel().tutorialDone = false;
    PopupManager::instance->ShowPopup(PopupType::FundTutorialPanel, Priority::Urgent);
    Panel().tutorial1->SetActive(true);
    Panel().ResetToZero();
    Run(1.2);
    Shot("pass_lesson");
    EXPECT_ANY_THROW(Tap("CollectPro0"));
    Press("CollectFree0");
    EXPECT_TRUE(Panel().tutorialPrizeHolder->claimed);

    Panel().tutorial1->SetActive(false);
    Press("Close", 1.2);
    EXPECT_TRUE(IsPlayerFree());
}

TEST_F(LevelPass, EveryMapHasAFullTrackThatKeepsThePromisesOfTheHint) {
    for (int map = 0; map < kMaps; ++map) {
        SaveManager::SaveMapIndex(map);
        Visit();
        const auto& rows = FundManager::instance->fundPrizeList;
        for (const auto& row : rows) {
            for (const auto& prize : {row.freePrize, row.proPrize, row.elitePrize}) {
                EXPECT_NE(prize.prizeType, FundPrizeType::Empty) << "map " << map;
            }
        }
        for (const auto& [level, gems] : {std::pair{9, "20"}, {18, "40"}, {25, "75"}}) {
            EXPECT_EQ(rows[level + 1].elitePrize.prizeType, FundPrizeType::Gem);
            EXPECT_EQ(rows[level + 1].elitePrize.prizeValue, gems);
        }
    }
}

TEST_F(LevelPass, ATrackWithoutEveryPrizeStopsTheMapWithTheRowAndColumn) {
    const std::string shipped = TextAssets::Load("tables/Fund1.csv").value();
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "the level pass needs tests/Fund1.csv"},
        {"id,free,pro,elite", "the level pass needs tests/Fund1.csv"},
        {ReplaceAll(shipped, "\n28,", "\n27b,"), "tests/Fund1.csv, row 28: free needs a prize such as Gem_20, not ''"},
        {ReplaceAll(shipped, "\n-1,Money_20,", "\n-1,Empty_20,"), "tests/Fund1.csv, row -1: free needs a prize"},
        {ReplaceAll(shipped, "\n3,Money_60,Gem_2,", "\n3,Money_60,Diamond_2,"), "row 3: pro needs a prize"},
    };
    for (const auto& [csv, says] : cases) {
        SCOPED_TRACE(csv);
        tables["Fund1"] = csv;
        EXPECT_THAT([this] { Visit(); }, testing::ThrowsMessage<WiringError>(HasSubstr(says)));
    }
}

// At launch every map's pass is checked with the kinds that can be given, before any map is loaded.
TEST_F(LevelPass, TheTracksOfEveryMapAreCheckedWithTheKindsThatCanBeGiven) {
    const std::string shipped = TextAssets::Load("tables/Fund1.csv").value();
    const auto read = [](const std::string& id, const std::string& csv) {
        TextAssets::Override("tests/" + id + ".csv", csv);
        return DataSet({.id = id, .dataAsset = "tests/" + id + ".csv"});
    };
    // The free and the elite tier give their own skin, whatever the cell names; the pro tier gives the named one.
    const std::map<std::string, DataSet> tables = {
        {"Fund1",
         read("Fund1", ReplaceAll(ReplaceAll(shipped, ",Skin_astronaut", ",Skin_"), "\n3,Money_60,", "\n3,Skin_,"))},
        {"Fund2", read("Fund2", ReplaceAll(ReplaceAll(shipped, "\n3,Money_60,Gem_2,", "\n3,Money_60,Skin_,"), "\n4,",
                                           "\n4,Empty_5,"))},
    };
    const auto find = [&](const std::string& id) {
        const auto found = tables.find(id);
        return found == tables.end() ? nullptr : &found->second;
    };
    EXPECT_THAT(FundManager::CheckTables(find, 3),
                testing::ElementsAre("tests/Fund2.csv, row 3: pro needs a prize such as Gem_20, not 'Skin_'",
                                     "tests/Fund2.csv, row 4: free needs a prize such as Gem_20, not 'Empty_5'",
                                     "the level pass needs tables/Fund3.csv, with a prize in each column of the rows "
                                     "-1 to 28"));
    EXPECT_THAT(FundManager::CheckTables(find, 1), testing::IsEmpty());
}

// ---- Daily login

// A bag or a booster may be a fraction; gems and tokens drop theirs, and so need 1 or more. A word without an amount
// is one of its kind, and a skin may have any id.
TEST(DailyLoginTable, EveryRewardIsCheckedAsItIsReadWithItsFileAndRow) {
    const std::string kLoginPrizes =
        "prizes such as Gem_20 MoneyBag_1.5: a kind, '_' and an amount above 0, for gems "
        "and tokens 1 or more";
    TextAssets::Override("t.csv",
                         "day,rewards\n1,Gem_5 Skin_hero MoneyBag_1.5 Booster_0.5 Token_2.5\n2,MoneyBag_-2 Gem_5\n"
                         "3,Gem_5_-5\n4,Gem_0.5\n5,Token_ten\n6,Booster_NaN\n7,MoneyBag_0\n8,Skin Gem Skin_hero_2\n"
                         "9,Gold_5\n10,Gem_5  Gem_1\n11");
    const DataSet table({.id = "DailyLogin", .dataAsset = "t.csv"});
    EXPECT_THAT(CheckDailyLoginTable(&table),
                testing::ElementsAre("t.csv, row 2: rewards must be " + kLoginPrizes + ", not 'MoneyBag_-2 Gem_5'",
                                     "t.csv, row 3: rewards must be " + kLoginPrizes + ", not 'Gem_5_-5'",
                                     "t.csv, row 4: rewards must be " + kLoginPrizes + ", not 'Gem_0.5'",
                                     "t.csv, row 5: rewards must be " + kLoginPrizes + ", not 'Token_ten'",
                                     "t.csv, row 6: rewards must be " + kLoginPrizes + ", not 'Booster_NaN'",
                                     "t.csv, row 7: rewards must be " + kLoginPrizes + ", not 'MoneyBag_0'",
                                     "t.csv, row 9: rewards must be " + kLoginPrizes + ", not 'Gold_5'",
                                     "t.csv, row 10: rewards must be " + kLoginPrizes + ", not 'Gem_5  Gem_1'",
                                     "t.csv, row 11: has no rewards"));
    EXPECT_THAT(CheckDailyLoginTable(nullptr), testing::IsEmpty());

    using enum DailyLoginRewardType;
    const std::pair<std::string_view, std::optional<DailyLoginRewardWord>> words[] = {
        {"Gem_5", DailyLoginRewardWord{Gem, 5}},
        {"Gem", DailyLoginRewardWord{Gem, 1}},
        {"Skin", DailyLoginRewardWord{Skin, 1}},
        {"Skin_hero_2", DailyLoginRewardWord{Skin, 2}},
        {"Token_ten", DailyLoginRewardWord{Token, 1, false}},
        {"Gold_5", std::nullopt},
    };
    for (const auto& [word, read] : words) EXPECT_EQ(ParseDailyLoginRewardWord(word), read) << word;
}

class DailyLogin : public RewardsTest {
protected:
    // The first visit sets the feature's clock going.
    DailyLogin() { Visit(); }

    static DailyLoginRewardsController& Controller() { return *DailyLoginRewardsController::instance; }
};

TEST_F(DailyLogin, StaysAwayForTheFirstDay) {
    Visit(kDay - 1);
    EXPECT_TRUE(IsPlayerFree());
    EXPECT_FALSE(Shows("Daily"));
    Controller().ClaimReward(false);
    EXPECT_EQ(Held(Money), 0);

    Visit(1);
    Shot("login_first");
    Press("FirstGift", 3);
    EXPECT_EQ(Held(Money), 2 * kMoneyBag);
    EXPECT_TRUE(Shows("Next reward in 11h 59m") || Shows("Next reward in 12h 0m"));
    Shot("login_claimed");
    Press("Close", 1.2);
    EXPECT_TRUE(IsPlayerFree());
    EXPECT_TRUE(Controller().dailyPopUpMayReleased);
    Press("Daily", 1);
    EXPECT_TRUE(Shows("DAY 2"));
}

TEST_F(DailyLogin, AMonthOfVisitsPaysEachRewardOnce) {
    std::map<std::string, int> due;
    for (int day = 1; day <= 31; ++day) {
        Visit(kDay);  // so every claim is followed by a quit while its icons fly
        ASSERT_TRUE(Shows(Format("DAY {0} ", day))) << day;
        if (day == 7 || day == 24) Shot(Format("login_day{0}", day));
        Press("Claim");
        Controller().ClaimReward(false);
        for (const auto& word :
             Split(DatabaseController::GetString("DailyLogin", ToText((day - 1) % 28 + 1), "rewards"), ' ')) {
            due[Split(word, '_')[0]] += *ParseInt(Split(word, '_')[1]);
        }
    }
    Visit();
    EXPECT_TRUE(IsPlayerFree());
    EXPECT_EQ(Held(Money), due["MoneyBag"] * kMoneyBag);
    EXPECT_EQ(Held(Gem), due["Gem"]);
    EXPECT_EQ(Held(Token), due["Token"]);
    EXPECT_TRUE(HasSkin(prefabs::kDailyLoginSkin));

    Press("Daily", 1);
    EXPECT_FALSE(Shows("New Skin")) << "the first week has come round again";
    const DailyLoginBarUpdater& bar = *DailyLoginRewardsWindow::instance->dailyLoginBar;
    EXPECT_EQ(bar.dayTextCalendar->text, "31");
    EXPECT_EQ(bar.milestones[0].label->text, "38");
    EXPECT_FLOAT_EQ(bar.barImage->fillAmount, 1.0f / 30);
}

TEST_F(DailyLogin, MidnightWithTheWindowOpenPaysTheNewWeeksRewardThoughItWasNeverShown) {
    Prefs::SetInt(DailyLoginRewardsPrefsKeys::CurrentRewardPendingId, 6);
    Prefs::SetInt(DailyLoginRewardsPrefsKeys::CurrentRewardClaimedId, 5);
    Visit(kDay);
    Press("Claim", 1);
    EXPECT_EQ(Held(Money), 8 * kMoneyBag);

    now += 12 * kHour + 1;
    Controller().ClaimReward(false);  // before the window has noticed
    EXPECT_EQ(Held(Money), (8 + 3) * kMoneyBag);

    now += kDay;
    Run(1.2);
    Press("Claim");
    EXPECT_EQ(Held(Token), 5);
}

TEST_F(DailyLogin, AClaimBeforeTheDayIsDrawnPaysInFull) {
    Visit(kDay);
    Press("Close", 1.2);
    Press("Daily");
    Controller().ClaimReward(false);
    EXPECT_EQ(Held(Money), 2 * kMoneyBag);
}

TEST_F(DailyLogin, AClockSetBackPaysNothingAndAMissedDayStartsOver) {
    Visit(kDay);
    Press("Claim");
    Visit(kDay);
    Press("Claim");

    Visit(-kDay);
    EXPECT_TRUE(IsPlayerFree());
    Controller().ClaimReward(false);
    EXPECT_EQ(Controller().DayPassed, 3);

    Visit(2 * kDay);
    EXPECT_EQ(Controller().GetRewardState(2), DailyLoginRewardState::Ready);
    Visit(kDay);
    EXPECT_EQ(Controller().GetRewardState(0), DailyLoginRewardState::Ready);
    EXPECT_EQ(Controller().DayPassed, 3);
}

// Just after midnight the next reward is a whole day off, so any step back leaves it further. The swings of 26 hours
// cross midnight, as a change between the farthest time zones does.
TEST_F(DailyLogin, AClaimJustAfterMidnightIsNotPaidAgainUnderAClockSwungBackAndForth) {
    Visit(11 * kDay + 12 * kHour + 1);  // far enough from the unlock for every swing to stay after it
    Press("Claim");
    for (const double back : {60.0, kHour, kDay, 26 * kHour, 2 * kDay, 4 * kDay, 10 * kDay}) {
        // the whole day is lengthened by the swing, or laid from now once the clock is left behind
        const double hoursLeft = back > 2 * kDay ? 24 : 24 + back / kHour;
        Visit(-back);
        EXPECT_TRUE(IsPlayerFree()) << back;
        Controller().ClaimReward(false);
        EXPECT_EQ(Controller().DayPassed, 2) << back;
        EXPECT_NEAR(Controller().TimeToNextReward().TotalHours(), hoursLeft, 0.01) << back;
        Visit(back);
        Controller().ClaimReward(false);
        EXPECT_EQ(Controller().DayPassed, 2) << back;
        EXPECT_NEAR(Controller().TimeToNextReward().TotalHours(), 24, 0.01) << back;
    }
    Visit(kDay);
    Press("Claim");
    EXPECT_EQ(Controller().DayPassed, 3) << "a real day still pays";
}

// A reward that comes ready during a play counts as one found ready at a launch does: a clock set three days back,
// which laid the day anew, and launched again two and a half days later, pays nothing again.
TEST_F(DailyLogin, AMidnightDuringAPlayIsNotPaidAgainUnderAClockSetBack) {
    Visit(11 * kDay + 12 * kHour + 1);
    Press("Claim");
    const double untilMidnight = Controller().TimeToNextReward().TotalSeconds();
    Visit(-3 * kDay);
    Visit(3 * kDay + untilMidnight - 10);
    ASSERT_EQ(Controller().GetRewardState(1), DailyLoginRewardState::Pending);
    now += 20;
    Run(1.2);
    Controller().ClaimReward(false);
    ASSERT_EQ(Controller().DayPassed, 3) << "paid during the play";

    Visit(-2.5 * kDay);
    Controller().ClaimReward(false);
    EXPECT_EQ(Controller().DayPassed, 3);
    EXPECT_EQ(Controller().GetRewardState(2), DailyLoginRewardState::Pending);
}

TEST_F(DailyLogin, AClockSetBackUpToADayDoesNotUnlockItEarly) {
    for (const double back : {60.0, kHour, kDay}) {
        Visit(-back);
        EXPECT_FALSE(Controller().IsUnlocked()) << back;
        Visit(back);
    }
}

TEST_F(DailyLogin, OneLaunchFarAheadLeavesTheDaysToGoOnADayAfterTheRightDate) {
    using Keys = DailyLoginRewardsPrefsKeys;
    Visit(kFarAhead);
    Press("Claim");
    EXPECT_THAT(Prefs::GetString(Keys::PendingRewardDateTime), testing::StartsWith("2100-"));

    Visit(kDay + kHour - kFarAhead);
    EXPECT_TRUE(IsPlayerFree());
    EXPECT_EQ(Controller().GetRewardState(1), DailyLoginRewardState::Pending);
    EXPECT_THAT(Prefs::GetString(Keys::PendingRewardDateTime), testing::StartsWith("2026-02-02T13:00:0"));
    for (int day = 2; day <= 3; ++day) {
        Visit(kDay + 1);  // ready only after its time
        Press("Claim");
        EXPECT_EQ(Prefs::GetInt(Keys::DayPassed), day + 1);
        EXPECT_THAT(Prefs::GetString(Keys::PendingRewardDateTime), testing::StartsWith("2026-02-0"));
        Visit(kHour);
        EXPECT_EQ(Controller().GetRewardState(day), DailyLoginRewardState::Pending) << "paid once a day";
    }
}

// What stands in for a time far ahead is stored, so a day missed after it still counts.
TEST_F(DailyLogin, ADayMissedAfterOneLaunchFarAheadStartsTheWeekOver) {
    Visit(kFarAhead);
    Press("Claim");
    Visit(kDay + kHour - kFarAhead);
    Visit(3 * kDay);
    EXPECT_EQ(Controller().GetRewardState(0), DailyLoginRewardState::Ready);
    EXPECT_EQ(Controller().DayPassed, 2);
}

// A first launch far ahead stores an unlock a day after it: back on the right date it is a day away again.
TEST_F(DailyLogin, AnUnlockFarAheadComesADayAfterTheRightDate) {
    Prefs::SetString(DailyLoginRewardsPrefsKeys::FeatureUnlockDateTime, "2100-01-01T12:00:00");
    Visit(kHour);
    EXPECT_FALSE(Controller().IsUnlocked());
    Visit(kDay);
    EXPECT_TRUE(Controller().IsUnlocked());
    EXPECT_EQ(Controller().GetRewardState(0), DailyLoginRewardState::Ready);
}

// A claim an hour before the clock changes to or from summer time: the countdown gives the real time to midnight, an
// hour less or more than the local readings differ by, and the next day opens at midnight as the clock then reads.
TEST_F(DailyLogin, ADayAcrossAChangeOfSummerTimeEndsAtTheLocalMidnight) {
    struct Change {
        std::string_view zone;
        DateTime changeUtc;  // when the offset changes
        int before, after;   // minutes ahead of UTC
        DateTime nextMidnightUtc;
        std::string_view countdown;
    };
    const Change changes[] = {
        {"Berlin, to summer time", DateTime(2026, 3, 29, 1), 60, 120, DateTime(2026, 3, 29, 22), "21h 0m"},
        {"New York, from summer time", DateTime(2026, 11, 1, 6), -240, -300, DateTime(2026, 11, 2, 5), "23h 0m"},
    };
    for (const Change& change : changes) {
        const double at = change.changeUtc.ToUnixSeconds();
        settings.utcOffsetMinutes = [=](double unixSeconds) { return unixSeconds < at ? change.before : change.after; };
        now = at - 30;  // 01:59:30 on the local clock
        Visit();
        Press("Claim", 1);
        ASSERT_EQ(Controller().GetRewardState(1), DailyLoginRewardState::Pending) << change.zone;
        EXPECT_NEAR(Controller().TimeToNextReward().TotalSeconds(),
                    (change.nextMidnightUtc - change.changeUtc).TotalSeconds() + 29, 2)
            << change.zone;
        Press("Close", 1.2);
        Press("Daily", 1);
        EXPECT_TRUE(Shows("Next reward in " + std::string(change.countdown))) << change.zone;
        Press("Close", 1.2);

        now = change.nextMidnightUtc.ToUnixSeconds() - 10;
        Run(1.2);
        EXPECT_EQ(Controller().GetRewardState(1), DailyLoginRewardState::Pending) << change.zone;
        now += 20;
        Run(1.2);
        EXPECT_EQ(Controller().GetRewardState(1), DailyLoginRewardState::Ready) << change.zone;
    }
}

class LoginSwings : public DailyLogin, public testing::WithParamInterface<ClockSwings> {};

// A claim just after midnight, then each launch claims what is ready, a minute apart in real time. A clock set back by
// up to two days waits for the day the latest clock kept; one further back is left behind, and gets its day a day
// on, as a clock far ahead does. Every day paid under one clock is waited for under the others, so once the right
// clock has caught up, the days paid never outrun those that pass but for one.
TEST_P(LoginSwings, NeverPayMoreDaysThanPassOnceTheRightClockHasCaughtUp) {
    // At each launch: the days paid since the claim, and the hours to the next reward.
    const std::map<std::string, std::vector<std::pair<int, double>>> expected = {
        {"FiveBackThreeBackRealRepeated",
         {{0, 24}, {1, 23.97}, {1, 24}, {1, 71.93}, {1, 23.92}, {1, 23.95}, {1, 71.88}, {1, 23.87}, {1, 23.9}}},
        {"FourBackThreeBackRealRepeated",
         {{0, 24}, {1, 23.97}, {1, 24}, {1, 47.93}, {1, 23.92}, {1, 23.95}, {1, 47.88}, {1, 23.87}, {1, 23.9}}},
        {"ADayALaunchFromTenBack",
         {{0, 24},
          {1, 23.97},
          {2, 23.95},
          {3, 23.93},
          {4, 23.92},
          {5, 23.9},
          {6, 23.88},
          {7, 23.87},
          {7, 215.85},
          {7, 191.83},
          {7, 167.82}}},
        {"ADayALaunchFromFortyBack",
         {{0, 24},     {1, 23.97},  {2, 23.95},  {3, 23.93},   {4, 23.92},   {5, 23.9},   {6, 23.88},
          {7, 23.87},  {8, 23.85},  {9, 23.83},  {10, 23.82},  {11, 23.8},   {12, 23.78}, {13, 23.77},
          {14, 23.75}, {15, 23.73}, {16, 23.72}, {17, 23.7},   {18, 23.68},  {19, 23.67}, {20, 23.65},
          {21, 23.63}, {22, 23.62}, {23, 23.6},  {24, 23.58},  {25, 23.57},  {26, 23.55}, {27, 23.53},
          {28, 23.52}, {29, 23.5},  {30, 23.48}, {31, 23.47},  {32, 23.45},  {33, 23.43}, {34, 23.42},
          {35, 23.4},  {36, 23.38}, {37, 23.37}, {37, 935.35}, {37, 911.33}, {37, 887.32}}},
        {"JustOverTwoDaysBackAndReal", {{0, 24}, {0, 23.97}, {0, 71.97}, {0, 23.93}}},
        {"Year2100ThenTheRightDatesThen2100Again",
         {{1, 23.98}, {1, 47.97}, {1, 23.95}, {2, 23.93}, {2, 23.92}, {2, 23.9}, {2, 23.88}}},
        {"TwentySixHoursAheadAcrossMidnightRepeated",
         {{1, 21.98}, {1, 47.97}, {1, 21.95}, {1, 47.93}, {1, 21.92}, {1, 47.9}}},
        {"TenAheadThenReal", {{1, 23.98}, {1, 47.97}, {1, 23.95}, {1, 47.93}}},
        // Far enough back for the login to be locked, as before the install.
        {"Year2100ThenSixFurtherBackThenReal",
         {{1, 23.98}, {1, 24}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {1, 47.87}}},
        {"FortyAheadSevenTimesThenReal",
         {{1, 23.98}, {2, 23.97}, {3, 23.95}, {4, 23.93}, {5, 23.92}, {6, 23.9}, {7, 23.88}, {7, 191.87}}},
        {"ThreeAheadOnce", {{1, 23.98}}},
        {"TenAheadOnce", {{1, 23.98}}},
        {"TenAheadWalkingBack",
         {{1, 23.98}, {1, 59.97}, {1, 24}, {1, 59.98}, {1, 24}, {1, 59.98}, {1, 24}, {1, 47.98}}},
    };
    Visit(41 * kDay + 12 * kHour + 1);  // far enough from the unlock for every swing to stay after it
    Press("Claim");
    const double real = now;
    const int before = Controller().DayPassed;
    int paid = 0, shown = before;  // days paid since the claim, counted at each launch
    const std::vector<std::pair<int, double>>& launches = expected.at(GetParam().name);
    ASSERT_EQ(launches.size(), GetParam().launches.size());
    for (std::size_t i = 0; i < launches.size(); ++i) {
        Visit(real + (i + 1) * 60.0 + GetParam().launches[i].clock - now);
        Controller().ClaimReward(false);
        if (Controller().IsUnlocked()) {
            paid += Controller().DayPassed != shown;
            shown = Controller().DayPassed;
        }
        EXPECT_EQ(Controller().DayPassed - before, launches[i].first) << "launch " << i + 1;
        if (Controller().IsUnlocked()) {
            EXPECT_NEAR(Controller().TimeToNextReward().TotalHours(), launches[i].second, 0.02) << "launch " << i + 1;
        }
    }
    // Then the right clock, a launch a day: whatever was paid early is waited for, so that by each day no more has been
    // paid than the days since the claim, or those paid early while they are waited for, and one; and no more than
    // that: no fewer than the days since, but for one and the two that a clock set ahead by up to a swing holds back.
    const int early = paid;
    constexpr int kHeldBack = 3;
    for (int day = 1; day <= 45; ++day) {
        Visit(real + day * kDay + kHour - now);
        Controller().ClaimReward(false);
        if (Controller().IsUnlocked()) {
            paid += Controller().DayPassed != shown;
            shown = Controller().DayPassed;
        }
        EXPECT_LE(paid, std::max(day, early) + 1) << "day " << day;
        EXPECT_GE(paid, day - kHeldBack) << "day " << day;
    }
}

INSTANTIATE_TEST_SUITE_P(DailyLogin, LoginSwings, testing::ValuesIn(ClockSwingSequences()),
                         [](const auto& info) { return info.param.name; });

// ---- Daily quests

class Quests : public RewardsTest {
protected:
    // Leaves the panel open, and so the countdown running.
    Quests() {
        keepLoginAway = true;
        Prefs::SetInt("dailyTutorialShown", 1);
        Visit();
        Shot("quests_invitation");
        Press("Continue", 0.5);
    }

    static void Report(QuestType type, int value) { DailyQuests::instance->AddProgressToDailyQuest(type, value); }
    static int Renewals() { return Prefs::GetInt("questResetCount"); }

    void FinishAndClaimTheRide() {
        Report(QuestType::UseBooster, 1);
        Step();
        Press("ClaimQuest3");
    }

    void ExpectTheRideStillClaimed() {
        Press("Quests", 0.5);
        EXPECT_TRUE(Shows("1/5"));
        EXPECT_ANY_THROW(Tap("ClaimQuest3"));
    }
};

TEST_F(Quests, FiveClaimsOpenTheFinalPrizeAndAllSurviveAQuit) {
    EXPECT_TRUE(Shows(Format("Earn {0} cash", 15 * kMoneyBag)));
    Report(QuestType::CompleteCustomerRequests, 99);
    CurrencyManager::instance->AddMoney(900);
    EXPECT_TRUE(Shows("25/25") && Shows("900/1500"));
    FinishAndClaimTheRide();
    Run(1.5);
    Shot("quests");
    Press("Close", 0.2);
    EXPECT_TRUE(IsPlayerFree());
    EXPECT_TRUE(DailyQuests::instance->notification->IsActiveInHierarchy());

    Report(QuestType::EarnXMoney, 600);
    Report(QuestType::UnlockNewArea, 2);
    Report(QuestType::HireAHelper, 1);
    Press("Quests", 0.5);
    for (const int quest : {1, 2, 4}) Press(Format("ClaimQuest{0}", quest));
    EXPECT_ANY_THROW(Tap("ClaimFinal"));
    Press("ClaimQuest5", 1.2);
    Shot("quests_final");
    Press("ClaimFinal");
    DailyQuests::instance->ClaimPrize();

    Visit(kHour);
    EXPECT_EQ(Held(Gem), 2 + 2 + 3 + 10);
    EXPECT_EQ(Held(Token), 2 + 3);
    Press("Quests", 0.5);
    EXPECT_TRUE(Shows("5/5") && Shows("22h 59m"));
    EXPECT_ANY_THROW(Tap("ClaimFinal"));
    Shot("quests_done");
    Press("Play", 0.2);
    EXPECT_TRUE(IsPlayerFree());
}

// As when the button in the HUD is pressed while the invitation still waits for its turn.
TEST_F(Quests, AnInvitationThatComesAfterTheFirstLookStillLeavesWhenTakenUp) {
    PopupManager::instance->ShowPopup(PopupType::DailyQuestTutorial, Priority::VeryLow);
    Press("Close", 0.5);
    Press("Continue", 0.5);
    Press("DailyQuest/Card/Close", 0.5);
    EXPECT_TRUE(IsPlayerFree());
}

TEST_F(Quests, DaysAwayRenewOnceAndTheRenewalIsSavedAtOnce) {
    FinishAndClaimTheRide();
    Visit(3 * kDay);
    EXPECT_EQ(Renewals(), 1);
    Press("Quests", 0.5);
    EXPECT_TRUE(Shows("0/5") && Shows("23h 59m") && Shows("Earn 1500 cash"));

    FinishAndClaimTheRide();
    DailyQuestTimer::Instance->OnApplicationFocus(true);  // a load with no save before it
    Step(2);
    EXPECT_EQ(Renewals(), 1);
    EXPECT_TRUE(Shows("1/5"));
    EXPECT_EQ(Held(Gem), 4);
}

TEST_F(Quests, ADayThatEndsUnderTheOpenPanelKeepsWhatWasPaidAndOffersNoOldPrize) {
    FinishAndClaimTheRide();
    Report(QuestType::HireAHelper, 1);
    DailyQuestTimer::Instance->timeRemaining = 0.5;
    Run(1);
    EXPECT_TRUE(Shows("0/5") && Shows("23h 59m"));
    EXPECT_ANY_THROW(Tap("ClaimQuest5"));
    Visit();
    EXPECT_EQ(Renewals(), 1);
    EXPECT_EQ(Held(Gem), 2);
}

TEST_F(Quests, AClockSwungBackAndForthOnlyLengthensTheDay) {
    FinishAndClaimTheRide();
    // just after the countdown began
    for (const double back : {60.0, kHour, kDay, 26 * kHour, 2 * kDay, 4 * kDay, 10 * kDay}) {
        Visit(-back);
        EXPECT_EQ(Renewals(), 0) << back;
        Visit(back);
        EXPECT_EQ(Renewals(), 0) << back;
        ExpectTheRideStillClaimed();
        Press("Play", 0.2);
    }
    Visit(-5 * kHour);
    ExpectTheRideStillClaimed();
    EXPECT_TRUE(Shows("28h 59m"));
    EXPECT_EQ(Renewals(), 0);
}

// A countdown that runs out during a play renews then, and counts as a renewal found at a launch does: a clock set
// three days back, which laid the renewal anew, and launched again a day and a half later, does not renew the quests
// again.
TEST_F(Quests, ARenewalDuringAPlayIsNotPaidAgainUnderAClockSetBack) {
    const double rest = DailyQuestTimer::Instance->timeRemaining;
    Visit(-3 * kDay);
    ASSERT_EQ(Renewals(), 0);
    Visit(3 * kDay + rest - 10);
    ASSERT_EQ(Renewals(), 0);
    for (int second = 0; second < 20; ++second) {
        now += 1;
        Run(1);
    }
    ASSERT_EQ(Renewals(), 1) << "renewed during the play";

    Visit(-rest - 1.5 * kDay);
    EXPECT_EQ(Renewals(), 1);
}

// The renewal in 2100 counts as the next one on the right dates, which then go on a day after it.
TEST_F(Quests, OneLaunchFarAheadRenewsOnceAndTheRightDateGoesOnADayAfterTheRenewalItTook) {
    Visit(kFarAhead);
    EXPECT_EQ(Renewals(), 1);
    Press("Quests", 0.5);
    FinishAndClaimTheRide();

    Visit(kHour - kFarAhead);
    EXPECT_EQ(Renewals(), 1);
    ExpectTheRideStillClaimed();
    EXPECT_TRUE(Shows("46h 59m"));
    Visit(kHour);
    std::ifstream record(DailyQuestTimer::FilePath());
    float secondsLeft = 0;
    record >> secondsLeft;
    EXPECT_LE(secondsLeft, 2 * kDay);
    ExpectTheRideStillClaimed();
    EXPECT_TRUE(Shows("45h 59m"));
    Visit(23 * kHour);
    EXPECT_EQ(Renewals(), 1);
    Visit(23 * kHour);
    EXPECT_EQ(Renewals(), 2);
    EXPECT_EQ(Held(Gem), 2);
}

TEST_F(Quests, ATimerThatCannotBeWrittenLeavesTheOldRecordAndNoDraft) {
    FinishAndClaimTheRide();
    Visit();
    const std::filesystem::path record = DailyQuestTimer::FilePath();
    std::ifstream before(record);
    const std::string saved{std::istreambuf_iterator<char>(before), {}};

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{.rlim_cur = 0, .rlim_max = usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    DailyQuestTimer::Instance->SaveTimerData();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    std::ifstream after(record);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), saved);
    EXPECT_FALSE(std::filesystem::exists(record.string() + ".new"));
}

TEST_F(Quests, ADamagedTimerFileKeepsTheDaysClaims) {
    FinishAndClaimTheRide();
    for (const char* damage : {"", "\x01\xff junk", "NaN\n2026-01-31T12:00:00.000\n", "500\n2026-01"}) {
        App::OnQuit().Add(listener, [damage] { std::ofstream(DailyQuestTimer::FilePath()) << damage; });
        Visit();
        ExpectTheRideStillClaimed();
        EXPECT_TRUE(Shows("23h 59m"));
    }
    EXPECT_EQ(Renewals(), 0);
}

}  // namespace
}  // namespace mall
