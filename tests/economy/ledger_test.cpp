// Where Money goes in the real game, and what becomes of a save that makes no sense.
#include <array>
#include <limits>

#include "content/scenes/builder/price_list.h"
#include "economy/islands_test.h"
#include "economy/levels/progress_manager.h"
#include "economy/maps/playerstats.h"
#include "economy/maps/prestige_data.h"
#include "economy/maps/prestige_earner.h"
#include "economy/money/money_manager.h"
#include "economy/money/money_storage.h"
#include "economy/money_bag/money_bag_manager.h"
#include "economy/ownership/late_upgrade.h"
#include "economy/ownership/ownership_base.h"
#include "playtest/tally.h"
#include "support/engine/killed_save.h"
#include "support/engine/shot.h"

namespace mall {
namespace {

using enum CurrencyType;

// Not owned at the start, which makes its pad the one where a payment can be broken off halfway.
constexpr const char* kCook = "hamburgerHelper1_1";

// The first map has three shops and no staff, so it takes money only while the player serves. The second is bare.
class LedgerTest : public IslandsTest {
protected:
    LedgerTest() {
        // Both maps have to be reached before their pads are cleared again, since SaveAsOn marks
        // everything up to its map as owned. It also leaves the second map as the current one,
        // which the lines after the loop take back.
        SaveAsOn(1);
        for (const int map : {0, 1}) {
            for (const std::string& key : PrestigeStageData::Gather(map).prestigeStageKeys) Prefs::DeleteKey(key);
        }
        Prefs::SetInt("currentStage", 0);
        SaveManager::SaveMapIndex(0);
        for (const char* shop : {"hamburger1_1", "pizza1_1", "chicken1_1"}) SaveManager::SaveOwnership(shop, 1);
        // A small odd sum on the second map, so that money straying to or from it shows in the
        // audit.
        SaveManager::SaveCurrency(Money, 7, 1);
        player.buys = player.takesExit = false;
    }

    static int InPiles(int map) {
        int sum = 0;
        // Adds up the piles as they are saved, not as they lie in the scene, so it also works for
        // a map that is not loaded.
        for (const std::string& key : MoneyStorageDataGatherer::GatherData(map)) sum += Prefs::GetInt(key);
        return sum;
    }

    static int PaidTowards(const std::string& id, int map) {
        return Prefs::GetInt(fmt::format("Stage{}OwnershipP{}", map, id));
    }

    // All that the save holds of a map: wallet, piles, idle earnings and what has gone into its pads.
    static int Worth(int map) {
        int sum = MoneyOf(map) + InPiles(map) + Prefs::GetInt(PrestigeEarner::EarningKey(map));
        const PriceList prices(map);
        for (const PriceList::Row& row : prices.Rows()) {
            // A bought row counts at its list price and any other at what has been paid so far, so
            // paying moves money without changing the sum. With 100 in the wallet and a pad of 40,
            // paying 15 gives 85 + 15, and paying it off gives 60 + 40. Purchases at the higher
            // prices after a prestige would not balance.
            sum += SaveManager::LoadOwnership(row.id, map) != 0 ? row.cost : PaidTowards(row.id, map);
        }
        return sum;
    }

    void OpenBooks() {
        Launch(0);
        Pause();
        expected = {Worth(0), Worth(1)};
    }

    // Worth reads the save, so the game is paused and resumed first to let it store what it holds
    // back until then.
    void Pause() {
        engine->SetPaused(true);
        engine->SetPaused(false);
    }

    void Audit(std::string_view after) {
        Pause();
        EXPECT_EQ((std::array{Worth(0), Worth(1)}), expected) << "after " << after;
    }

    // Until one more customer has paid, and the last bill of that is out of the till.
    void Serve() {
        int takings = 0;
        Object clerk;
        MoneyManager::instance->OnIncome.Add(clerk, [&](Storage&, int amount) { takings += amount; });
        ASSERT_TRUE(PlayUntil([&] { return takings > 0; }, 60));
        Run(2);
        // Only whole bills leave the till. If a bill were worth 5, takings of 12 would add 10 and
        // leave 2 behind. The sum is taken after the wait, so that a customer who pays during
        // those two seconds counts too.
        expected[0] += takings - takings % MoneyManager::kBillValue;
    }

    void WalkUntil(Vec3 goal, const std::function<bool()>& condition) {
        ASSERT_TRUE(RunUntil([&] {
            // Looked at before the step, so a condition that already holds moves nobody.
            if (condition()) return true;
            if (player.StepTowards(goal)) player.Rest();
            return false;
        }));
        player.Rest();
    }

    void Collect() {
        // A reference to the live list, which shrinks as bills are picked up. The size to compare
        // with is copied when the condition below is made.
        const std::vector<Ref<Node>>& bills = MoneyManager::instance->distanceList;
        ASSERT_FALSE(bills.empty());
        WalkUntil(bills.front()->Position(), [&, before = bills.size()] { return bills.size() < before; });
    }

    // Searched for at each call, since a relaunch or a journey loads the scene again and a kept
    // reference would belong to the old one. Inactive nodes are included, as the pad may not be
    // open yet. The scene must hold kCook.
    static Ref<OwnershipBase> Cook() {
        const auto all = Scene::FindAll<OwnershipBase>(Search::IncludeInactive);
        return *std::ranges::find(all, kCook, &OwnershipBase::GetOwnershipID);
    }

    void Travel(int map) {
        OpenMap();
        TapIsland(map);
        Tap("Enter");
        AwaitMap(map);
    }

    // What each map should be worth by now. A test changes it just where money is meant to enter
    // or leave the game, and moving money within a map must not touch it.
    std::array<int, 2> expected{};
};

TEST_F(LedgerTest, NoMoneyIsDoubledLostOrMovedToAnotherMap) {
    OpenBooks();
    Serve();
    Audit("serving");
    ASSERT_GT(InPiles(0), 0);
    QuitAndReturn(0);
    Audit("a quit with a pile on the floor");

    Collect();
    // Collect returns as soon as a bill leaves the list, so the quit comes while it is still on
    // its way to the wallet.
    QuitAndReturn(0);
    Audit("a quit with bills in the air");
    ASSERT_GT(MoneyOf(0), 0);

    WalkUntil(Cook()->Position(), [] { return PaidTowards(kCook, 0) > 0; });
    Audit("a pause in mid-payment");
    QuitAndReturn(0);
    Audit("a quit in mid-payment");
    // Had the pad been paid off, the quit above would not have come in mid-payment.
    ASSERT_FALSE(Cook()->Owned);

    Serve();
    Travel(1);
    Run(30);
    const int idle = Prefs::GetInt(PrestigeEarner::EarningKey(0));
    // Thirty seconds are 1/120 of an hour, so a rate of 1200 an hour would give 10.
    EXPECT_EQ(idle, MapRegistry::Get(0)->defaultEarningPerHour / 120);
    expected[0] += idle;
    Audit("a stay on another map");

    Travel(0);
    Run(6);
    // Coming back turns the idle earnings into money on the map, so the key falls to zero while
    // the audit still finds the same total.
    EXPECT_EQ(Prefs::GetInt(PrestigeEarner::EarningKey(0)), 0);
    Audit("the idle earnings were laid out");

    // A prestige keeps the wallet and the door, and nothing else.
    OpenMap();
    TapIsland(0);
    Tap("Prestige");
    Run(0.6);
    // Worked out before the confirmation, while the old wallet can still be read. Piles and part
    // payments are left out because the prestige wipes them, and the first row of the list is the
    // door.
    expected[0] = MoneyOf(0) + MapRegistry::Get(0)->earningData.moneyPrizes.At(0) + PriceList(0).Rows()[0].cost;
    Tap("ConfirmPrestige");
    ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() == 0; }, 5));
    AwaitMap(0);
    Audit("a prestige");
}

// A kill loses what was not yet written to the disk, but a bill that was collected and then saved in the wallet must
// not come back in its pile too.
TEST_F(LedgerTest, AKillAfterCollectingFromASavedPileDoesNotDoubleTheBills) {
    OpenBooks();
    Serve();
    Audit("serving");
    ASSERT_GT(InPiles(0), 0);
    const int before = MoneyOf(0);
    Collect();
    // At least one bill must have reached the wallet, or there would be nothing to find twice.
    ASSERT_TRUE(RunUntil([&] { return MoneyOf(0) > before; }, 2));
    Run(0.5);
    // A glance at the notifications writes the wallet to the disk, and then the game is killed.
    engine->SetFocused(false);
    engine->SetFocused(true);

    // The killed state is taken while the game still runs, so that the regular quit in
    // QuitAndReturn cannot add to it what a kill would have lost.
    settings.dataDir = SaveAfterAKill(settings.dataDir);
    QuitAndReturn(0);
    Audit("a kill after collecting");
}

TEST_F(LedgerTest, WhatHappensUnderTheOverlayStaysWithItsMap) {
    OpenBooks();
    OpenMap();
    TapIsland(1);
    // Income that arrives on the first map while the islands lie over it. It belongs to that map,
    // although the next tap leaves for the other.
    MoneyManager::instance->GenerateIncome(Scene::Find<MoneyStorage>()->myStorage, {}, kGroundFloorLayer, 30);
    expected[0] += 30;
    Run(1);
    // The effect is still under way when Enter is tapped, so its points could land on the map that
    // is loaded next.
    ProgressManager::instance->AddProgressWithEffect(5);
    const int experience = PriceList(1).Rows()[0].exp;
    Tap("Enter");
    AwaitMap(1);
    Audit("leaving");
    EXPECT_EQ(SaveManager::LoadProgressExp(ProgressType::Level), experience) << "only that of its own door";
}

TEST_F(LedgerTest, ACreditThatFollowsAPrestigePrizeAddsToIt) {
    OpenBooks();
    OpenMap();
    TapIsland(0);
    Tap("Prestige");
    Run(0.6);
    // The credit arrives with the new scene, just after the prize. If either were written over the
    // other, the sum below would lack the 10 or the prize.
    IslandGroupManager::instance->onMapSceneLoaded.Add(listener, [] { CurrencyManager::instance->AddMoney(10); });
    const int before = MoneyOf(0);
    Tap("ConfirmPrestige");
    ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() == 0; }, 5));
    EXPECT_EQ(MoneyOf(0), before + MapRegistry::Get(0)->earningData.moneyPrizes.At(0) + 10);
}

// Past 16,777,216 a float no longer holds every whole number, and a prize added to such a purse lost its last units.
TEST_F(LedgerTest, APrestigePrizeIsPaidWholeIntoALargePurse) {
    // This is 67,108,865. Floats of that size are 8 apart, so one would hold it as 67,108,864.
    constexpr int kPurse = (1 << 26) + 1;
    SaveManager::SaveCurrency(Money, kPurse, 0);
    Launch(0);
    OpenMap();
    TapIsland(0);
    Tap("Prestige");
    Run(0.6);
    Tap("ConfirmPrestige");
    ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() == 0; }, 5));
    EXPECT_EQ(MoneyOf(0), kPurse + MapRegistry::Get(0)->earningData.moneyPrizes.At(0));
}

TEST_F(IslandsTest, AFinishedMapStillSellsItsMoneyBagAndALateUpgradeForGems) {
    SaveAsOn(0);
    Launch(0);
    CurrencyManager::instance->SetCurrencyValue(Gem, 20);
    const auto buyAt = [&](Ref<Node> place, std::string_view title, std::string_view button) {
        ASSERT_TRUE(RunUntil(
            [&] {
                // The popup is taken to be up when the player is held and its title shows. The
                // title alone might already be visible elsewhere.
                if (!Walker::CanSteer() && Shows(title)) return true;
                if (player.StepTowards(place->Position())) player.Rest();
                return false;
            },
            90));
        player.Rest();
        Run(0.6);
        Shot(button);
        const int gems = Balance(Gem);
        Tap(button);
        Run(4);
        EXPECT_EQ(Balance(Gem), gems - 3) << button;
    };

    const Ref<Node> bag = MoneyBagManager::instance->moneyBag->node();
    ASSERT_TRUE(RunUntil([&] { return bag->IsActiveSelf(); }, 90));
    buyAt(bag, "MONEY", "ClaimForGems");

    // With everything on the map owned, the pad still to be found is that of the late upgrade.
    const Ref<PaymentFill> pad = Scene::Find<PaymentFill>();
    ASSERT_TRUE(pad);
    buyAt(pad->node(), "Go Deluxe!", "UpgradeWithGems");
    // The upgrade is sold once, so its pad has to go.
    EXPECT_FALSE(pad->IsActiveAndEnabled());
}

struct OddSave {
    const char* name;
    int value;  // of every amount
    int cachedMap, stage;
    // May lie beyond the last map, in which case the test takes the last one.
    int map;  // that it falls back to
};

class OddSaveTest : public IslandsTest, public testing::WithParamInterface<OddSave> {};

TEST_P(OddSaveTest, ItsMapIsPlayedAtItsOwnPricesAndTheIslandsOpen) {
    const OddSave& odd = GetParam();
    // 99 becomes the last map there is, so the cases need no change when maps are added.
    const int map = std::min(odd.map, MapRegistry::CountOr(0) - 1);
    SaveAsOn(map);
    // Leaves one pad for sale, which needs a price worked out from the odd save. It is also why
    // one less than all is owned below.
    Prefs::DeleteKey(fmt::format("Stage{}Ownershiphamburger1_2", map));
    // Read after SaveAsOn, which sets the current map that the prefix is for.
    const std::string prefix = SaveManager::GetMapPrefix();
    for (const char* key : {"CurrencyMoney", "ProgressExpLevel", "ProgressLevelLevel"}) {
        Prefs::SetInt(prefix + key, odd.value);
    }
    for (const char* key : {"PrestigeEarning", "PrestigeEarningPerHour", "TotalMoneyStoredOnStorages",
                            "totalMoneyStorageCount", "prestiged"}) {
        for (const int stage : {0, map}) Prefs::SetInt(fmt::format("{}{}", key, stage), odd.value);
    }
    for (const char* key : {"CurrencyGem", "CurrencyToken", "lastOpenedStage"}) Prefs::SetInt(key, odd.value);
    Prefs::SetInt("lastOpenedMap", odd.value < 0 ? 0 : MapRegistry::CountOr(0) - 1);
    // The two places that name the map disagree in some cases, and then this one decides, brought
    // into range: 99 with stage 0 gives the last map, and 0 with stage 99 gives the first.
    Prefs::SetInt("CachedMapIndex", odd.cachedMap);
    Prefs::SetInt("currentStage", odd.stage);

    Launch(map);
    EXPECT_EQ(Playerstats::instance->currentStage(), map);
    EXPECT_EQ(Tally::Owned(), Tally::Ownable() - 1);
    EXPECT_EQ(CountLogged("cost can not be 0"), 0);
    // Taking the smallest of the three shows whether any balance has stayed negative.
    EXPECT_GE(std::min({Balance(Money), Balance(Gem), Balance(Token)}), 0);

    OpenMap();
    TapIsland(map);
    ASSERT_TRUE(IsPanelUp());
    // A minus sign on the panel would mean that a negative amount got through to it.
    EXPECT_FALSE(Shows("-")) << ScreenReader::Describe();
}

INSTANTIATE_TEST_SUITE_P(Stored, OddSaveTest,
                         testing::Values(OddSave{"Negative", std::numeric_limits<int>::min(), -3, -3, 0},
                                         OddSave{"Huge", std::numeric_limits<int>::max(), 99, 0, 99},
                                         OddSave{"NoSuchStage", 1000, 0, 99, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mall
