#include "content/prefabs/offers/deals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "content/prefabs/economy.h"
#include "content/prefabs/event_manager.h"
#include "content/scenes/builder/map_managers.h"
#include "core/core_services.h"
#include "core/save_manager.h"
#include "economy/map_registry.h"
#include "economy/money/currency_manager.h"
#include "engine/clock/clock_guard.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/text/wall_clock.h"
#include "offers/cash_offers.h"
#include "offers/chain_deal/chain_deal_manager.h"
#include "offers/offline/offline_reward_clock.h"
#include "offers/offline/offline_reward_controller.h"
#include "sdk/local/ad_card.h"
#include "support/engine/clock_swings.h"
#include "support/engine/killed_save.h"
#include "support/engine/shot.h"
#include "support/game/game_test.h"
#include "ui/popups/popup_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kHour = 3600, kDay = 24 * kHour;
constexpr double kFarAhead = 74 * 365 * kDay;  // as a clock set to 2100 would be
// OfflineRewardConfig::maxSeconds, paid 100 on this map.
constexpr double kLongestAbsence = 7 * kHour;

// A later map with nothing for sale, so a money bag is 100.
struct Deals : KitTest {
    Deals() {
        SaveManager::SaveMapIndex(1);
        SaveManager::SaveInstallDate();
        Open();
    }

    void Open() {
        MapRegistry::Install(std::vector(2, MapDefinition{.expData = ExpData{.targetExpList = {100}}}));
        Build(AddPersistentServices);
        ClockGuard::NoteTheClock();  // as each launch does
        OfflineRewardClockHook::Bootstrap();
        StartKit();
        Build([](Node& root) {
            prefabs::AddEventManager(root);
            prefabs::AddCurrencies(root);
            const MapManagers managers = AddMapManagers(root, {.mapIndex = 1});
            managers.floors->cameraY = {20};
            root.AddChild("Floor", {0, -0.5f, 0}).SetLocalScale({40, 1, 40}).Add<BoxCollider>();
            prefabs::AddDeals(root, managers.ui, {});
        });
        Run(3);
    }

    void ComeBackAfter(double seconds) {
        settings.launchUnixSeconds = App::UnixSeconds() + seconds;
        Relaunch();
        Open();
    }
    static void LetTheClockRun(double seconds) { App::Settings().launchUnixSeconds += seconds; }

    static int Held(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }
    static void Give(int gems) { CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, 1.0f * gems); }
    static bool NoPopup() { return PopupManager::instance->popupOrderList.empty(); }

    void TapAndWait(std::string_view button, double seconds = 2.5) {
        Tap(button);
        Run(seconds);
    }
};

// ---- The shop

TEST_F(Deals, AnExchangeIsPaidAndCreditedTogetherAndUsesUpItsDiscount) {
    const Ref<GemExchange> row = CashOfferManager::Instance->cashOffers.front();
    row->ApplyDiscount();
    Give(7);
    TapAndWait("Shop");
    Shot("shop");

    TapAndWait("Pocket money/Action/Buy", 0.6);
    EXPECT_EQ(Held(CurrencyType::Gem), 5);
    Tap("Pocket money/Action/Buy");
    // Killed while the icons fly: only what has been flushed by now survives.
    settings.dataDir = SaveAfterAKill(settings.dataDir);
    ComeBackAfter(1);
    EXPECT_EQ(Held(CurrencyType::Gem), 1);
    EXPECT_EQ(Held(CurrencyType::Money), 200);
}

TEST_F(Deals, TheSaleMovesOnWithEveryStartAndEveryHourWhateverIsStored) {
    const auto discounted = [] {
        return std::ranges::count_if(CashOfferManager::Instance->cashOffers,
                                     [](Ref<GemExchange> row) { return row->discountObject->IsActiveSelf(); });
    };
    EXPECT_EQ(discounted(), 1);
    ComeBackAfter(1);
    EXPECT_EQ(discounted(), 0);
    LetTheClockRun(5 * kHour);
    Step(3);
    EXPECT_EQ(discounted(), 2);

    Prefs::SetInt("discountStep", 99);
    Prefs::SetString("savedDiscounts", "42,x,-1");
    Prefs::SetString("NextTriggerTime", "soon");
    ComeBackAfter(1);
    EXPECT_EQ(discounted(), 1);

    // Stored by a launch far ahead in a save from before the clock was kept: the next hour runs from now, and only the
    // start moves the sale on.
    Prefs::SetString("NextTriggerTime", ToText((WallClock::UtcNow() + TimeSpan::FromSeconds(kFarAhead)).ToBinary()));
    for (const std::string_view key : {ClockGuard::kLatestSeenKey, ClockGuard::kErasKey}) Prefs::DeleteKey(key);
    ComeBackAfter(1);
    const std::optional<DateTime> next = DateTime::FromBinary(*ParseLong(Prefs::GetString("NextTriggerTime")));
    EXPECT_NEAR((*next - WallClock::UtcNow()).TotalHours(), 1, 0.01);
    EXPECT_EQ(discounted(), 0);
}

TEST_F(Deals, AClockSwungBackAndForthDoesNotBringTheSaleForward) {
    const std::string next = Prefs::GetString("NextTriggerTime");
    // just after it moved on; from two days back the hour is laid from now until the clock is back
    for (const double back : {60.0, kHour, kDay, 26 * kHour, 2 * kDay, 4 * kDay, 10 * kDay}) {
        ComeBackAfter(-back);
        const DateTime laid = *DateTime::FromBinary(*ParseLong(Prefs::GetString("NextTriggerTime")));
        EXPECT_NEAR((laid - WallClock::UtcNow()).TotalHours(), back > 2 * kDay ? 1 : 1 + back / kHour, 0.05) << back;
        ComeBackAfter(back);
        EXPECT_EQ(Prefs::GetString("NextTriggerTime"), next) << back;
    }
}

// An hour that runs out during a play moves the sale on then, and counts as one found at a start does: a clock set
// three days back, which laid the hour anew, and launched again two and a half days later moves the sale on for its
// start alone.
TEST_F(Deals, AnHourRunOutDuringAPlayIsNotPaidAgainUnderAClockSetBack) {
    const auto step = [] { return Prefs::GetInt("discountStep"); };
    const DateTime next = *DateTime::FromBinary(*ParseLong(Prefs::GetString("NextTriggerTime")));
    const double left = (next - WallClock::UtcNow()).TotalSeconds();
    ComeBackAfter(-3 * kDay);
    ComeBackAfter(3 * kDay + left - 20);
    const int started = step();
    Run(30);
    ASSERT_EQ(step(), (started + 1) % 3) << "moved on during the play";
    ComeBackAfter(-left - 2.5 * kDay);
    EXPECT_EQ(step(), (started + 2) % 3);
}

// ---- The chain deal

struct Chain : Deals {
    Chain() {
        EXPECT_EQ(Deal().GetCurrentState(), ChainState::Inactive);
        LetTheClockRun(4 * 24 * kHour);
        Run(61);
    }

    static ChainDealManager& Deal() { return *ChainDealManager::Instance; }
};

TEST_F(Chain, OpensOnTheFourthDayAndPaysItsSlotsInOrderOnceEach) {
    Shot("chain");
    EXPECT_FALSE(Deal().TryClaimSlot(2, {}));
    TapAndWait("Slot1", 1.4);
    Shot("chain_moving");
    Run(3);
    EXPECT_FALSE(Deal().TryClaimSlot(1, {}));
    Tap("Slot1");
    ComeBackAfter(1);

    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(Held(CurrencyType::Money), 50);
    EXPECT_EQ(Held(CurrencyType::Gem), 2);
    Shot("chain_hud");
    TapAndWait("Deal");
    while (Deal().HasClaimableSlot()) TapAndWait("Slot1", 4);
    EXPECT_EQ(Held(CurrencyType::Gem), 10);
    TapAndWait("Close");
    EXPECT_TRUE(NoPopup());
}

TEST_F(Chain, NeitherItsEndUnderTheOpenPanelNorAClockSetBackOffersASlotAgain) {
    TapAndWait("Slot1", 4);
    LetTheClockRun(21 * kHour);
    Step(2);
    EXPECT_TRUE(Shows("Last chance!"));
    TapAndWait("Slot1", 4);

    ComeBackAfter(-30 * kHour);
    EXPECT_TRUE(Deal().IsActive());
    EXPECT_EQ(Deal().GetVisibleUnclaimedSlots(1).at(0).slotIndex, 3);
    EXPECT_EQ(Held(CurrencyType::Money), 50);
    EXPECT_EQ(Held(CurrencyType::Gem), 2);
}

TEST_F(Chain, AClockSwungBackAndForthLengthensTheChainAndGivesNothingAgain) {
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    const double left = Deal().GetSecondsRemainingInActive();
    // just after it opened; from two days back a whole chain is laid from now until the clock is back
    for (const double back : {60.0, kHour, kDay, 26 * kHour, 2 * kDay, 4 * kDay, 10 * kDay}) {
        ComeBackAfter(-back);
        EXPECT_TRUE(Deal().IsActive()) << back;
        EXPECT_NEAR(Deal().GetSecondsRemainingInActive(), back > 2 * kDay ? 20 * kHour : left + back, 60) << back;
        ComeBackAfter(back);
        EXPECT_NEAR(Deal().GetSecondsRemainingInActive(), left, 60) << back;
        EXPECT_EQ(Deal().GetVisibleUnclaimedSlots(1).at(0).slotIndex, 2) << back;
    }
}

TEST_F(Chain, ALastChanceWaitsForThePlayerAndEveryThirdRestIsLong) {
    std::vector<double> restHours;
    for (int chain = 1; chain <= 4; ++chain) {
        EXPECT_EQ(Deal().GetCurrentChainId(), chain);
        EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
        ComeBackAfter(100 * kHour);
        EXPECT_TRUE(Shows("Last chance!"));
        Tap("Close");
        Shot("chain_question");
        TapAndWait("Leave");
        restHours.push_back(std::round(Deal().GetSecondsRemainingInCooldown() / kHour));
        LetTheClockRun(72 * kHour);
        Step();
    }
    EXPECT_THAT(restHours, ElementsAre(24, 24, 72, 24));
}

// What runs out far ahead, a chain or a rest, is waited for on the right date as if it had run out there.
TEST_F(Chain, OneLaunchFarAheadLeavesItsRoundToGoOnAPeriodAfterTheRightDate) {
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    const double left = Deal().GetSecondsRemainingInActive();
    ComeBackAfter(kFarAhead);
    Tap("Close");
    TapAndWait("Leave");
    ComeBackAfter(-kFarAhead);
    EXPECT_EQ(Deal().GetCurrentState(), ChainState::Cooldown);
    EXPECT_NEAR(Deal().GetSecondsRemainingInCooldown(), left + 24 * kHour, 60);
    ComeBackAfter(left + 25 * kHour);
    EXPECT_EQ(Deal().GetCurrentChainId(), 2);

    ComeBackAfter(kFarAhead);
    Tap("Close");
    TapAndWait("Leave");
    ComeBackAfter(25 * kHour);
    EXPECT_EQ(Deal().GetCurrentChainId(), 3) << "opened far ahead";
    // Opened 25 hours after the second, it ends on the right date when the third would there: after the second chain,
    // its rest and a chain.
    ComeBackAfter(-kFarAhead);
    EXPECT_TRUE(Deal().IsActive());
    EXPECT_NEAR(Deal().GetSecondsRemainingInActive(), (20 + 24 + 20 - 25) * kHour, 120);
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    ComeBackAfter(40 * kHour);
    EXPECT_TRUE(Deal().IsLastChance());
    Tap("Close");
    TapAndWait("Leave");
    EXPECT_NEAR(Deal().GetSecondsRemainingInCooldown(), 72 * kHour, 60) << "the third rest is long";
    EXPECT_EQ(Held(CurrencyType::Money), 100);
}

// A rest that runs out during a play opens the chain then, and comes due to the clock guard as at a launch: a clock set
// three days back, which laid that rest anew, and launched again a day and a half later, does not find the chain that
// opened during the play already run out.
TEST_F(Chain, ARestRunOutDuringAPlayComesDueUnderAnotherClock) {
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    ComeBackAfter(21 * kHour);
    Tap("Close");
    TapAndWait("Leave");
    const double rest = Deal().GetSecondsRemainingInCooldown();
    ComeBackAfter(-3 * kDay);
    ASSERT_EQ(Deal().GetCurrentState(), ChainState::Cooldown);
    ComeBackAfter(3 * kDay + rest - 10);
    ASSERT_EQ(Deal().GetCurrentState(), ChainState::Cooldown);
    Run(20);
    ASSERT_EQ(Deal().GetCurrentChainId(), 2) << "opened during the play";
    ComeBackAfter(-rest - 1.5 * kDay);
    EXPECT_EQ(Deal().GetCurrentChainId(), 2);
    EXPECT_TRUE(Deal().IsActive()) << static_cast<int>(Deal().GetCurrentState());
}

// A chain that runs out during a play goes to its last chance then, and comes due to the clock guard as at a launch: a
// clock set three days back, which laid that chain anew, and launched again a day and a half after that, once the
// player has left the last chance, waits out its own chain and the rest that followed it before the next one opens. It
// does not take the right clock's end of the chain for its own and open the next at once.
TEST_F(Chain, AChainRunOutDuringAPlayComesDueUnderAnotherClock) {
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    const double left = Deal().GetSecondsRemainingInActive();
    ComeBackAfter(-3 * kDay);
    ASSERT_TRUE(Deal().IsActive());
    ASSERT_NEAR(Deal().GetSecondsRemainingInActive(), 20 * kHour, 60) << "laid anew";
    ComeBackAfter(3 * kDay + left - 10);
    ASSERT_TRUE(Deal().IsActive());
    Run(20);
    ASSERT_TRUE(Deal().IsLastChance()) << "ran out during the play";
    TapAndWait("Collect");  // the three days away
    TapAndWait("Deal");
    Tap("Close");
    TapAndWait("Leave");
    ASSERT_NEAR(Deal().GetSecondsRemainingInCooldown(), 24 * kHour, 60);

    // A day and a half after it laid the chain anew, that clock has seen its chain end, and owes the one the right
    // clock closed: it cannot tell how long ago that was, and rests a whole rest from then.
    ComeBackAfter(-left - 1.5 * kDay);
    EXPECT_EQ(Deal().GetCurrentChainId(), 1);
    ASSERT_EQ(Deal().GetCurrentState(), ChainState::Cooldown) << static_cast<int>(Deal().GetCurrentState());
    EXPECT_NEAR(Deal().GetSecondsRemainingInCooldown(), 24 * kHour, 120);
}

// A save of the build before kept the clock guard's times for the rest under a name of their own: here a rest that a
// clock far ahead has to wait for a second time, as the right date has taken the one it ended there.
TEST_F(Chain, ARestKeptUnderTheFormerNameIsStillWaitedFor) {
    EXPECT_TRUE(Deal().TryClaimSlot(1, {}));
    ComeBackAfter(21 * kHour);
    Tap("Close");
    TapAndWait("Leave");
    ASSERT_EQ(Deal().GetCurrentState(), ChainState::Cooldown);
    const auto ticks = [](double unixSeconds) {
        return std::to_string(DateTime::FromUnixSeconds(unixSeconds).Ticks());
    };
    const double now = App::UnixSeconds(), restEnds = now + Deal().GetSecondsRemainingInCooldown();
    Prefs::SetString(ClockGuard::kErasKey, ticks(now + kFarAhead) +
                                               ";+ChainDealNextStartTime=" + ticks(now + kFarAhead + 48 * kHour) + "|" +
                                               ticks(now) + ";ChainDealNextStartTime=" + ticks(restEnds));

    ComeBackAfter(kFarAhead + 25 * kHour);
    EXPECT_EQ(Deal().GetCurrentState(), ChainState::Cooldown);
    EXPECT_NEAR(Deal().GetSecondsRemainingInCooldown(), 23 * kHour, 60);
    EXPECT_EQ(Prefs::GetString(ClockGuard::kErasKey).find("ChainDealNextStartTime"), std::string::npos);
}

// One of tomorrow is a clock set back over midnight; one far ahead, in a save from before the clock was kept, counts
// from today.
TEST_F(Deals, AnInstallDateAheadOfTodayOpensTheFirstChainOnlyAfterTheDaysSinceIt) {
    const std::tuple<const char*, double, int> cases[] = {{"2026-02-01 12:00:00", 4 * kDay, 0},
                                                          {"2026-02-01 12:00:00", kDay, 1},
                                                          {"2100-01-01 12:00:00", 3 * kDay, 0},
                                                          {"2100-01-01 12:00:00", 4 * kDay, 1}};
    for (const auto& [installed, later, chain] : cases) {
        if (Prefs::GetString("InstallDate") != installed) {
            Prefs::SetString("InstallDate", installed);
            for (const std::string_view key :
                 {std::string_view("ChainDealCurrentId"), std::string_view("ChainDealStartTime"),
                  ClockGuard::kLatestSeenKey, ClockGuard::kErasKey}) {
                Prefs::DeleteKey(key);
            }
        }
        ComeBackAfter(later);
        EXPECT_EQ(ChainDealManager::Instance->GetCurrentChainId(), chain) << installed << " " << later;
    }
}

TEST_F(Deals, RemoteSlotsAreTakenWholeOrNotAtAll) {
    const auto row = [](int item, std::string kind, int amount) {
        return fmt::format(R"({{"item":{},"type":"free","rewardType":"{}","amount":{}}})", item, kind, amount);
    };
    const std::size_t shipped = ChainDealConfig{}.LoadSlots().size();
    const std::pair<std::string, std::size_t> cases[] = {
        {" {\"slots\":[" + row(2, "gem", 5) + "," + row(1, "2", 1) + "]}", 2},
        {"{\"slots\":[" + row(1, "Gem", 5) + "," + row(3, "Gem", 1) + "]}", shipped},
        {"{\"slots\":[" + row(1, "Gem", 5) + "," + row(2, "Gem", 0) + "]}", shipped},
        {"{\"slots\":[" + row(1, "7", 5) + "]}", shipped},
        {"{\"slots\":", shipped},
        {R"(amount,item,type,rewardType\r\n2,1,Free,Gem\nx,x,x,x\n3\n,2,Paid,Gold)", 2},
        {"item,type,rewardType,amount\n1,Free,Gem,2\n2,Free,Gem,-5\n3,Free,Gem,1", 3},
        {"item,type\n1,Free", shipped},
    };
    for (const auto& [value, slotCount] : cases) {
        ServeRemote("chain_deal_slots", value);
        Relaunch();
        StartKit();
        EXPECT_EQ(ChainDealConfig{}.LoadSlots().size(), slotCount) << value;
    }
}

// Columns in any order, with spaces around names and cells. A line below 0 would show that count and give nothing,
// and a line left out would leave a gap that ends the chain there.
TEST_F(Deals, ASlotTableLineBelowZeroGivesNothingAndStopsTheGameInTheShippedTable) {
    const std::string csv =
        "amount, item ,type,rewardType\n-5,1,Free,Booster\n,2, Free ,Money\n3,x,Free,Gem\n2,3,Free,Gold\n1.5,0\n"
        "-0.5,-1,Free,Gem\n1e3,4,free, gem\n0,0,Free,Token";
    using enum ChainRewardKind;
    EXPECT_THAT(ChainDealSlotsCsvParser::Parse(csv), ElementsAre(ChainDealSlotData{-1, ChainSlotType::Free, Gem, 0},
                                                                 ChainDealSlotData{0, ChainSlotType::Free, Token, 0},
                                                                 ChainDealSlotData{1, ChainSlotType::Free, Booster, 0},
                                                                 ChainDealSlotData{2, ChainSlotType::Free, Money, 0},
                                                                 ChainDealSlotData{3, ChainSlotType::Free, Money, 2},
                                                                 ChainDealSlotData{4, ChainSlotType::Free, Gem, 1000}));
    EXPECT_TRUE(Logged("[ChainDealSlotsCsvParser] Line 2: negative amount '-5', defaulting to 0."));
    EXPECT_TRUE(Logged("[ChainDealSlotsCsvParser] Line 5: invalid rewardType 'Gold', defaulting to Money."));
    // A kind that the reader does not know, an empty amount and an item below 1 are taken as the reader takes them.
    EXPECT_THAT(
        ChainDealSlotsCsvParser::Check(csv, "t.csv"),
        ElementsAre("t.csv, line 2: amount must be a number, 0 or more, not '-5'",
                    "t.csv, line 4: item must be a whole number, not 'x'", "t.csv, line 6: has 2 cells, and needs 4",
                    "t.csv, line 7: amount must be a number, 0 or more, not '-0.5'"));
    // A cell past the last column is read as far as the first line goes, but stops the shipped table.
    const std::string overlong = "item,type,rewardType,amount\n1,Free,Money,1,500\n2,Free,Gem,2";
    EXPECT_THAT(ChainDealSlotsCsvParser::Parse(overlong),
                ElementsAre(ChainDealSlotData{1, ChainSlotType::Free, Money, 1},
                            ChainDealSlotData{2, ChainSlotType::Free, Gem, 2}));
    EXPECT_TRUE(Logged("[ChainDealSlotsCsvParser] Line 2: more cells than the first line names (5 > 4)"));
    EXPECT_THAT(ChainDealSlotsCsvParser::Check(overlong, "t.csv"),
                ElementsAre("t.csv, line 2: has 5 cells, and the first line names 4: '1,Free,Money,1,500'"));
    EXPECT_THAT(ChainDealSlotsCsvParser::Check("item,type,rewardType\n1,Free,Gem", "t.csv"),
                ElementsAre("t.csv: the first line must name the columns item, type, rewardType and amount"));
    // An empty table would leave the game on a chain of one free slot.
    for (const std::string_view empty : {"", " \n", "item,type,rewardType,amount\n\n"}) {
        EXPECT_THAT(ChainDealSlotsCsvParser::Check(empty, "t.csv"), ElementsAre("t.csv: has no slot lines")) << empty;
    }
    EXPECT_THAT(ChainDealConfig{}.CheckShippedSlots(), IsEmpty());
}

// ---- Offline earnings

TEST(OfflineEarnings, SlowDownAfterTwoHours) {
    const std::array<int, 5> cases[] = {{601, 83, 30, 120, 150},
                                        {3600, 500, 200, 700, 900},
                                        {7200, 1000, 400, 1400, 1800},
                                        {14400, 1600, 640, 2240, 2880},
                                        {25200, 2500, 1000, 3500, 4500}};
    for (const auto& expected : cases) {
        const OfflineClaims claims = OfflineRewardConfig{}.ComputeReward(expected[0], 1000);
        EXPECT_THAT(expected, ElementsAre(expected[0], claims.reward, claims.base, claims.ad, claims.gem));
    }
}

TEST_F(Deals, OnlyALongAbsenceIsPaidAndAnUnclaimedOneIsKept) {
    for (const double seconds : {590.0, -5 * kHour, 5 * kHour}) {
        ComeBackAfter(seconds);
        EXPECT_TRUE(NoPopup()) << seconds;
    }
    ComeBackAfter(kHour);
    ComeBackAfter(kHour);
    Shot("offline");
    TapAndWait("Collect");
    EXPECT_EQ(Held(CurrencyType::Money), 40);
    ComeBackAfter(1);
    EXPECT_TRUE(NoPopup());
}

TEST_F(Deals, AClockSetBackAndForthPaysAnAbsenceOnce) {
    const std::pair<double, int> visits[] = {
        // how much later the clock says, and what the absence has paid in all
        {7 * kHour, 100},
        {-7 * kHour, 100},
        {7 * kHour, 100},
        {-7 * kHour, 100},
        {7 * kHour, 100},
        {8 * kHour, 200},
        {2 * kDay, 300},
        {-2 * kDay, 300},
        // Two days back the time the player left still holds, and is waited for.
        {2 * kHour, 300},
        {2 * kDay, 340},
        // Further back it gives way, and comes back with the clock.
        {-4 * kDay, 340},
        {4 * kDay, 340},
        {-10 * kDay, 340},
        {10 * kDay, 340},
        {8 * kHour, 440},
    };
    for (const auto& [later, paid] : visits) {
        ComeBackAfter(later);
        if (!NoPopup()) TapAndWait("Collect");
        EXPECT_EQ(Held(CurrencyType::Money), paid) << later;
    }
}

// A time the player left that lies a little ahead is waited for; one left by a clock since set back far is replaced by
// now, and the warning says so.
TEST_F(Deals, ALeaveTimeFarAheadIsRebasedWithAWarning) {
    const std::tuple<double, int, int> visits[] = {
        // how much later the clock says, and how many warnings say the time is waited for, and rebased
        {-kHour, 1, 0},
        {kHour, 1, 0},
        {-4 * kDay, 1, 1},
    };
    for (const auto& [later, waited, rebased] : visits) {
        ComeBackAfter(later);
        EXPECT_EQ(CountLogged("is in the future — no reward until it has passed."), waited) << later;
        EXPECT_EQ(CountLogged("is in the future — clock rebased, no reward."), rebased) << later;
        EXPECT_TRUE(NoPopup()) << later;
    }
}

TEST_F(Deals, TheOfflinePopupSurvivesTheShopAndASkippedAd) {
    ComeBackAfter(30 * kHour);
    TapAndWait("PayGems");
    EXPECT_TRUE(Shows("Briefcase"));
    TapAndWait("Close", 4);

    TapAndWait("Watch", 1.5);
    TapAndWait("CloseAd", 4);
    EXPECT_EQ(Held(CurrencyType::Money), 0);
    TapAndWait("Watch", 3.5);
    TapAndWait("CloseAd");
    EXPECT_EQ(Held(CurrencyType::Money), 350);
    EXPECT_TRUE(NoPopup());
}

// ---- Clocks swung back and forth

class SwungDeals : public Deals, public testing::WithParamInterface<ClockSwings> {
protected:
    // The absence's reward, behind whatever the launch shows first.
    void Collect() {
        for (int popup = 0; popup < 4 && !NoPopup(); ++popup) {
            try {
                TapAndWait("Collect");
            } catch (const std::exception&) {
                TapAndWait("Close");
            }
        }
    }

    void LeaveTheLastChance() {
        if (!ChainDealManager::Instance->IsLastChance()) return;
        Tap("Close");
        TapAndWait("Leave");
    }

    // From now, a launch at each clock of the sequence, a minute apart in real time, each answered by `then`; returns
    // the real time the sequence began at.
    double LaunchTheSequence(const std::function<void()>& then) {
        const double real = App::UnixSeconds();
        for (std::size_t i = 0; i < GetParam().launches.size(); ++i) {
            ComeBackAfter(real + (i + 1) * 60.0 + GetParam().launches[i].clock - App::UnixSeconds());
            then();
        }
        return real;
    }

    // Then the right clock, a launch every `step` from `real`, each answered by `then`, until it has seen enough. At
    // each launch `paid` counts what has been paid since the sequence began, and `alone` what the right clock alone
    // would have paid by `at`: no more than it alone, or what was paid `early`, and one; no less than it alone, less
    // what a swing holds back. A clock wrong once pays again within `longestWait` of being put right, and its set-back.
    void LaunchTheRightClock(double real, double step, const std::function<void()>& then,
                             const std::function<double()>& paid, const std::function<double(double)>& alone,
                             double early, double heldBack, double longestWait) {
        std::optional<double> putRight, paidAgain;  // real times
        for (double at = real + step;; at += step) {
            ComeBackAfter(at - App::UnixSeconds());
            then();
            const double now = paid(), aloneNow = alone(at), days = (at - real) / kDay;
            EXPECT_LE(now, std::max(aloneNow, early) + 1) << days << " days on";
            EXPECT_GE(now, aloneNow - heldBack) << days << " days on";
            if (!putRight) putRight = at;
            if (!paidAgain && now > early) paidAgain = at;
            if (SeenEnough(GetParam(), at - real, now, early, aloneNow, heldBack)) break;
        }
        if (!IsWrongOnce(GetParam())) return;
        ASSERT_TRUE(paidAgain);
        EXPECT_LE(*paidAgain - *putRight, kLongestWaitWrongOnce * longestWait + SetBack(GetParam(), *putRight - real));
    }
};

// After an absence is paid, a launch at each clock of the sequence, then the right clock every eight hours. Each of
// the right clock's launches alone would be paid the longest absence, and those of the sequence, a minute apart in
// real time, nothing. What the other clocks paid early is waited for: at each launch no more has been paid than the
// right clock alone, or what was paid early, and one absence. Nor does it wait longer than one absence and the two
// days that a clock set ahead by up to a swing holds back; for a clock wrong once, no longer than two longest absences
// from the first launch of the clock put right, and as long as that launch stands below a clock seen within a swing.
TEST_P(SwungDeals, PayNoMoreForAbsencesThanPassOnceWhatWasPaidEarlyIsWaitedFor) {
    ComeBackAfter(8 * kHour);
    TapAndWait("Collect");
    const int before = Held(CurrencyType::Money);
    // In longest absences paid.
    const auto paid = [&] { return (Held(CurrencyType::Money) - before) / 100.0; };
    const double real = LaunchTheSequence([this] { Collect(); });
    const double early = paid();
    const double heldBack = 1 + std::floor(ClockGuard::kSwing.TotalSeconds() / kLongestAbsence);
    int alone = 0;
    LaunchTheRightClock(
        real, 8 * kHour,
        [this] {
            LeaveTheLastChance();
            Collect();
        },
        paid, [&](double) { return ++alone; }, early, heldBack, kLongestAbsence);
}

// From a rest, a launch at each clock of the sequence, then the right clock every twelve hours, which sees each offer.
// The right clock alone opens a chain at the first of its launches past the end of each rest, and rests from the first
// past the end of each offer, the third time the long rest. Every chain opened early is waited for whole, offer and
// rest: at each launch no more chains have opened than under the right clock alone, or early, and one. Nor does it wait
// longer than one chain and the two that a clock set ahead by up to a swing holds back; for a clock wrong once, no
// longer than two offers and long rests from the first launch of the clock put right, and the set-back as for the
// absence.
TEST_P(SwungDeals, OpenNoMoreChainsThanTheRightClockOnceThoseOpenedEarlyAreWaitedFor) {
    LetTheClockRun(4 * kDay);  // the first chain opens
    Run(61);
    ASSERT_TRUE(ChainDealManager::Instance->TryClaimSlot(1, {}));
    ComeBackAfter(21 * kHour);
    Tap("Close");
    TapAndWait("Leave");
    ASSERT_EQ(ChainDealManager::Instance->GetCurrentState(), ChainState::Cooldown);
    const int before = ChainDealManager::Instance->GetCurrentChainId();
    const ChainDealConfig config = ChainDealManager::Instance->config;
    double restEnds = App::UnixSeconds() + ChainDealManager::Instance->GetSecondsRemainingInCooldown(), runsOut = 0;
    int cycle = SaveManager::LoadChainDealCycleCount(), alone = 0;
    const auto aloneAt = [&](double at) {
        if (runsOut == 0 && at >= restEnds) {
            ++alone;
            runsOut = at + config.activeDurationMinutes * 60.0;
        } else if (runsOut > 0 && at >= runsOut) {
            const bool isShort = cycle < config.longCooldownEveryN - 1;
            restEnds = at + 60.0 * (isShort ? config.cooldownMinutes : config.longCooldownMinutes);
            cycle = isShort ? cycle + 1 : 0;
            runsOut = 0;
        }
    };
    const auto opened = [&] { return ChainDealManager::Instance->GetCurrentChainId() - before; };
    const double real = LaunchTheSequence([this] { LeaveTheLastChance(); });
    const int early = opened();
    const int heldBack = 1 + static_cast<int>(ClockGuard::kSwing.TotalMinutes()) / config.activeDurationMinutes;
    // Put right, the longest it may wait is an offer and its long rest for each period.
    const double longestCycle = 60.0 * (config.activeDurationMinutes + config.longCooldownMinutes);
    LaunchTheRightClock(
        real, 12 * kHour, [this] { LeaveTheLastChance(); }, [&] { return double(opened()); },
        [&](double at) {
            aloneAt(at);
            return alone;
        },
        early, heldBack, longestCycle);
}

INSTANTIATE_TEST_SUITE_P(Deals, SwungDeals, testing::ValuesIn(ClockSwingsToLaunch()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mall
