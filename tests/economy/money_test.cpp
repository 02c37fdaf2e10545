/*
 * Checks that money is neither lost nor made, from the saved balance to the bills on the floor and
 * the earnings of maps left behind. Income becomes bills on a pile, a walking player collects them
 * into the purse, and prices are counted out of it again. The tests break that path at awkward
 * moments: a quit, a kill or a map change while bills or credits are under way. The expected
 * totals are worked out from what went in, in wide integers wherever an int or a float could not
 * hold them.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>

#include "economy/maps/playerstats.h"
#include "economy/maps/prestige_data.h"
#include "economy/maps/prestige_earner.h"
#include "economy/maps/stage_decorator.h"
#include "economy/money/money_manager.h"
#include "economy/money/money_storage.h"
#include "economy/small_maps_test.h"
#include "support/engine/killed_save.h"

namespace mall {
namespace {

using enum CurrencyType;

class MoneyTest : public SmallMapsTest {
public:
    // The wait grows with the amount because the bills come down over time: 60 runs for 1.7
    // seconds, 700 for 14.5.
    void Earn(int value) {
        MoneyManager::instance->GenerateIncome(pile, kPile + Vec3{0, 1, 2}, kGroundFloorLayer, value);
        Run(value * 0.02 + 0.5);
    }

    // Peeking leaves the bills where they are, so the sum can be taken repeatedly during a test.
    static int OnFloor() {
        int sum = 0;
        for (const Ref<Node> bill : MoneyManager::instance->distanceList)
            sum += MoneyManager::instance->PeekMoneyValue(bill);
        return sum;
    }
};

TEST_F(MoneyTest, BalancesStayWholeAndNeverNegative) {
    // A negative balance in the save must read as an empty purse.
    SaveManager::SaveCurrency(Gem, -40);
    Enter(0);
    EXPECT_EQ(Balance(Gem), 0);
    // Fractions are rounded up and the result stops at zero: 5 + 2.4 = 7.4 becomes 8, 10 - 0.5 =
    // 9.5 becomes 10, and 10 - 15 becomes 0.
    for (const auto& [before, change, after] : {std::tuple{10, -15.0f, 0}, {5, 2.4f, 8}, {10, -0.5f, 10}}) {
        CurrencyManager::instance->SetCurrencyValue(Money, static_cast<float>(before));
        CurrencyManager::instance->ChangeCurrencyValue(Money, change);
        // The default of -1 tells a key that was never written from a saved zero.
        EXPECT_EQ(Prefs::GetInt("CurrencyMoney", -1), after) << before << " + " << change;
    }
}

// A float holds every whole number only up to 16,777,216; the save holds up to 2,147,483,647, and a balance stops
// there.
constexpr int kFloatsWhole = 1 << 24, kMostSaved = std::numeric_limits<int>::max();

TEST_F(MoneyTest, BalancesKeepEveryUnitTheSaveCanHoldAndStopWhereItStops) {
    struct Case {
        int saved;
        double change;
        int after;
    };
    for (const auto& [saved, change, after] : {
             // The first rows step over 16,777,216, where a float would drop the added one. At 68
             // million floats lie 8 apart, and 69,354,500 falls between two of them. The last rows
             // push past the top, where the surplus is dropped, and take one more than a full
             // purse holds, which ends at zero.
             Case{kFloatsWhole - 1, 1, kFloatsWhole},
             {kFloatsWhole, 1, kFloatsWhole + 1},
             {kFloatsWhole + 1, 0, kFloatsWhole + 1},
             {kFloatsWhole + 1, 10, kFloatsWhole + 11},
             {kFloatsWhole + 3, -1, kFloatsWhole + 2},
             {kFloatsWhole + 1, 0.5, kFloatsWhole + 2},
             {1 << 25, 10, (1 << 25) + 10},
             {68'000'000, 1'354'500, 69'354'500},
             {kMostSaved - 1, 1, kMostSaved},
             {kMostSaved, 1, kMostSaved},
             {kMostSaved - 7, 1e12, kMostSaved},
             {kMostSaved, -1, kMostSaved - 1},
             {kMostSaved, -1.0 - kMostSaved, 0},
         }) {
        // Saved before Enter, so that the wallet starts from this value instead of being set to
        // it.
        SaveManager::SaveCurrency(Money, saved);
        Enter(0);
        CurrencyManager& wallet = *CurrencyManager::instance;
        EXPECT_EQ(wallet.GetCurrencyValue(Money), saved) << "read back";
        EXPECT_TRUE(wallet.HasCurrencyValue(Money, saved));
        // Skipped at the very top, because saved + 1 would overflow an int there.
        if (saved < kMostSaved) EXPECT_FALSE(wallet.HasCurrencyValue(Money, saved + 1)) << saved;

        wallet.ChangeCurrencyValue(Money, change);
        EXPECT_EQ(Prefs::GetInt("CurrencyMoney", -1), after) << saved << " + " << change;
        EXPECT_EQ(wallet.GetCurrencyValue(Money), after) << saved << " + " << change;
    }
}

// Whatever the order of earnings and spending, of every size, the purse ends where exact sums would, each held between
// 0 and the most the save holds.
TEST_F(MoneyTest, AnyRunOfWholeChangesEndsWhereExactSumsWould) {
    Enter(0);
    CurrencyManager& wallet = *CurrencyManager::instance;
    // A fixed seed gives the same run each time, so a failure named by its run and step can be
    // repeated.
    std::mt19937 random(34);
    // Sizes spread evenly over the bits, so that purses and changes near 2^24 and near the top come up often.
    const auto anySize = [&] {
        // No bits give a change of zero; 32 bits reach about 4.29 billion, twice what the save
        // holds, so both ends are hit.
        const int bits = std::uniform_int_distribution(0, 32)(random);
        return std::uniform_int_distribution<std::int64_t>(0, (std::int64_t{1} << bits) - 1)(random);
    };
    for (int run = 0; run < 300; ++run) {
        std::int64_t expected = std::min<std::int64_t>(anySize(), kMostSaved);
        wallet.SetCurrencyValue(Money, static_cast<double>(expected));
        for (int step = 0; step < 40; ++step) {
            const std::int64_t change = random() % 2 ? anySize() : -anySize();
            wallet.ChangeCurrencyValue(Money, static_cast<double>(change));
            // The clamp belongs inside the loop, since what is cut off at an end does not come
            // back: from 5, taking 10 and then adding 3 leaves 3, whereas clamping the plain sum
            // of -2 would leave 0.
            expected = std::clamp<std::int64_t>(expected + change, 0, kMostSaved);
            // Stops at the first difference, because the later steps build on this one.
            ASSERT_EQ(Prefs::GetInt("CurrencyMoney", -1), expected) << "run " << run << ", step " << step;
            ASSERT_EQ(wallet.GetCurrencyValue(Money), expected) << "run " << run << ", step " << step;
        }
    }
}

// A price is a float, so a payment counts out at most the largest float that the purse covers.
TEST_F(MoneyTest, APaymentIsNeverOfferedMoreThanThePurseHolds) {
    for (const int saved : {0, 1000, kFloatsWhole, kFloatsWhole + 1, kFloatsWhole + 3, 123'456'789, kMostSaved}) {
        SaveManager::SaveCurrency(Money, saved);
        Enter(0);
        // With 16,777,217 in the purse this is 16,777,216: the next float up is 16,777,218, more
        // than the purse covers.
        const float spendable = CurrencyManager::instance->GetSpendableValue(Money);
        // Compared as doubles: an int compared with a float is rounded to a float first.
        EXPECT_LE(double{spendable}, saved);
        // The next float above has to be out of reach, or the payment would hold back money that
        // could be spent.
        EXPECT_GT(double{std::nextafter(spendable, std::numeric_limits<float>::max())}, saved);
    }
}

// The same work earns the same, and a purchase costs the same, whatever the purse holds.
class LargePurseTest : public MoneyTest, public testing::WithParamInterface<int> {};

TEST_P(LargePurseTest, EarnsAndPaysToTheUnit) {
    const int saved = GetParam();
    SaveManager::SaveCurrency(Money, saved);
    Enter(0);
    Earn(60);
    WalkTo(kPile);
    Run(1);
    // Added in 64 bits, because the largest purse would overflow an int. It lacks 30 to the top,
    // so half of the 60 earned is dropped and the price is then taken from the full purse.
    const int earned = static_cast<int>(std::min(std::int64_t{saved} + 60, std::int64_t{kMostSaved}));
    EXPECT_EQ(Prefs::GetInt("CurrencyMoney"), earned);

    WalkTo(kiosk->Position());
    ASSERT_TRUE(RunUntil([&] { return kiosk->Owned; }, 5));
    EXPECT_EQ(Prefs::GetInt("CurrencyMoney"), earned - 400);
    QuitAndReturn();
    EXPECT_EQ(Balance(), earned - 400);
}

// These sizes sit where a float starts to fail: just under and just over 2^24, past 2^26 where
// floats are 8 apart, and close enough to the top that the income fills the purse.
INSTANTIATE_TEST_SUITE_P(Edges, LargePurseTest,
                         testing::Values(1'000'000, kFloatsWhole - 1, kFloatsWhole + 1, (1 << 26) + 3,
                                         kMostSaved - 30));

TEST_F(MoneyTest, IncomeIsStackedThenCollectedOnceByAWalkingPlayer) {
    Enter(0);
    Earn(25);
    // Bills are worth ten here, so 25 puts two on the floor and the odd five do not lie there yet.
    EXPECT_EQ(OnFloor(), 20);
    Earn(700);
    EXPECT_EQ(OnFloor(), 600) << "a full pile swallows the rest";
    Shot("money_pile");

    // Set down beside the pile instead of walking there, so that the player is near the bills
    // without having moved.
    PlayerMovement::instance->node().SetPosition(kPile + Vec3{1.5f, 0, 0});
    Run(1);
    EXPECT_EQ(OnFloor(), 600) << "a standing player collects nothing";

    int arrivals = 0;
    MoneyManager::instance->OnMoneyCollect.Add(listener, [&] { ++arrivals; });
    WalkTo(kPile);
    Shot("money_flight");
    Run(1);
    EXPECT_EQ(Balance(), 600);
    // 600 in bills of ten make 60 arrivals, one call for each bill.
    EXPECT_EQ(arrivals, 60);

    Earn(200);
    Shot("money_pile_again");
    // Looked at on a second pile, laid after the first bills have flown: whatever turn the flight
    // gave them, new bills must lie straight, within one degree.
    for (const Ref<Node> bill : MoneyManager::instance->distanceList) EXPECT_LT(AngleBetween(bill->Rotation(), {}), 1);
}

TEST_F(MoneyTest, BillsOfAnotherFloorAreLeftAlone) {
    Enter(0);
    // Both lots lie at the same spot and differ in their floor alone, so a pickup that went by
    // distance would bring 12 instead of 5.
    MoneyManager::instance->GenerateMoneyForMoneyBag(kPile, 7, kSecondFloorLayer);
    MoneyManager::instance->GenerateMoneyForMoneyBag(kPile, 5, kGroundFloorLayer);
    WalkTo(kPile);
    Run(1);
    EXPECT_EQ(Balance(), 5);
}

TEST_F(MoneyTest, QuittingNeitherLosesNorDoublesPilesOrBillsInFlight) {
    Enter(0);
    Earn(50);
    QuitAndReturn();
    EXPECT_EQ(OnFloor(), 50);
    // The key is part of the save: with another prefix, piles saved earlier would no longer be
    // found.
    EXPECT_TRUE(pile->moneyStorage->Key().starts_with("MoneyStorage_-1_"));

    WalkTo(kPile);
    // Guards the premise of what follows. If the money had already landed, the quit would prove
    // nothing about bills in flight.
    ASSERT_EQ(Balance(), 0) << "the bills should still be flying";
    QuitAndReturn();
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(OnFloor(), 0);
}

TEST_F(MoneyTest, AGameKilledWhilePausedKeepsTheBillsInFlight) {
    Enter(0);
    Earn(50);
    WalkTo(kPile);
    ASSERT_EQ(Balance(), 0) << "the bills should still be flying";
    engine->SetPaused(true);
    // Taken right after the pause with no frame run between, so whatever saves the flying bills
    // has to happen on the pause itself.
    settings.dataDir = SaveAfterAKill(settings.dataDir);
    QuitAndReturn();
    // Either place will do for the bills, as long as the two together make 50.
    EXPECT_EQ(Balance() + OnFloor(), 50);
}

TEST_F(MoneyTest, TheStarterPileIsWholeAtEveryStart) {
    furnish = [](Node& root) { prefabs::AddStarterPile(root, {3, kGround, 0}, 12); };
    Enter(0);
    // A return before anything is picked up must not stack a second pile on the first: 12 bills of
    // three give 36, not 72.
    QuitAndReturn();
    WalkTo({3, kGround, 0});
    Run(1);
    EXPECT_EQ(Balance(), 36);
    QuitAndReturn();
    EXPECT_EQ(OnFloor(), 36);
}

TEST(PileTest, BillsAddUpToTheSavedTotalAndTheShare) {
    const auto split = MoneyStorage::SplitIntoBills;
    // 25 bills of 50: the share of 1000 is spread over the bills that the saved 250 already makes,
    // instead of adding new ones.
    EXPECT_EQ(split(250, 1000, 30, 30), std::vector(25, 50));
    // The division's remainder goes on the last bill, 3 x 11 + 2 = 35. With room for four bills,
    // 125 makes three of 31 and one of 32. A negative saved total counts as nothing.
    EXPECT_THAT(split(0, 35, 30, 30), testing::ElementsAre(11, 11, 11, 2));
    EXPECT_THAT(split(-50, 5, 30, 30), testing::ElementsAre(5));
    EXPECT_THAT(split(125, 0, 30, 4), testing::ElementsAre(31, 31, 31, 32));
    for (const int saved : {0, 9, 45, 159, 305, 2'000'000'000}) {
        for (const int share : {0, 7, 99, 1001}) {
            const std::vector<int> bills = split(saved, share, 30, 30);
            // Even the largest pair, 2,000,000,000 + 1001, still fits the int that the sum is kept
            // in.
            EXPECT_EQ(std::accumulate(bills.begin(), bills.end(), 0), saved + share);
            EXPECT_LE(bills.size(), 30U);
        }
    }
}

TEST_F(MoneyTest, ACreditThatArrivesAfterAMapChangeStaysWithItsMap) {
    SaveManager::SaveCurrency(Money, 100, 0);
    SaveManager::SaveCurrency(Money, 7, 1);
    Enter(0);
    CurrencyManager::instance->ChangeCurrencyValueDelayed(0.7f, Money, 30);
    // The map changes before the 0.7 seconds are over, so the 30 is still due when another map's
    // balance has become the current one.
    Enter(1);
    EXPECT_EQ(Prefs::GetInt("CurrencyMoney"), 130);
    // Map 0 saves its money under the plain key and map 1 under one with a prefix; a credit sent
    // to the wrong map would make this 37.
    EXPECT_EQ(Prefs::GetInt("Map_1_CurrencyMoney"), 7);
    EXPECT_EQ(Balance(), 7);
}

TEST_F(MoneyTest, AMapLeftByItsDoorKeepsItsPileAndEarnsUntilThePlayerReturns) {
    EnterFinished(0);
    Earn(40);
    WalkTo(kDoor - Vec3{0, 0, 3});
    Shot("exit_door");
    EXPECT_TRUE(NextStageChanger::NeedShowAtCompass());
    WalkTo(kDoor + kForward);
    EXPECT_EQ(Scene::ActiveIndex(), kIslandsScene);
    EXPECT_EQ(Prefs::GetInt("lastOpenedStage"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalMoneyStoredOnStorages0"), 40);

    Enter(1);
    EXPECT_EQ(OnFloor(), 0);
    Run(30);
    // The map left behind goes on earning one unit a second while another is played.
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning0"), 30);

    Enter(0);
    // The 40 left on the pile and the 30 earned meanwhile lie there together, and the earnings go
    // back to zero so that they are not paid again.
    EXPECT_EQ(OnFloor(), 70);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning0"), 0);
    WalkTo(kDoor + kForward);
    Run(1);
    EXPECT_EQ(Scene::ActiveIndex(), MapRegistry::BuildIndex(1)) << "a passed door leads straight on";
}

TEST_F(MoneyTest, SharesThatNoPileTakesAreCreditedEvenIfThePlayerQuitsAtOnce) {
    // The save counts three piles while this map has one, so two of the three shares find no pile.
    // One pile gets 1007 / 3 = 335, and the other 672 go to the purse.
    Prefs::SetInt("totalMoneyStorageCount0", 3);
    Prefs::SetInt("PrestigeEarning0", 1007);
    Enter(0);
    EXPECT_EQ(OnFloor(), 335);
    Run(5);
    EXPECT_EQ(Balance(), 672);

    // Now 100 goes on the pile and 200 to the purse, 672 + 200 = 872, and the quit comes before
    // that credit could arrive in play.
    Prefs::SetInt("PrestigeEarning0", 300);
    Enter(0);
    QuitAndReturn();
    EXPECT_EQ(Balance(), 872);
}

TEST_F(MoneyTest, IdleRatesRoundHalvesToEvenAndAClaimIsNotPaidAgain) {
    Prefs::SetInt("lastOpenedStage", 2);
    // 900 an hour is 2.5 for ten seconds, which rounds to the even 2, so half a minute gives 6
    // where a plain sum would give 7.5. 120 an hour is one unit in the same half minute.
    Prefs::SetInt("PrestigeEarningPerHour0", 900);
    Prefs::SetInt("PrestigeEarningPerHour2", 120);
    Enter(1);
    Run(30);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning0"), 6);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning2"), 1);
    EXPECT_FALSE(Prefs::HasKey("PrestigeEarning1"));

    // Emptying the key stands for a claim. Ten seconds later it must hold 2 and not 8, so the
    // running total may not be kept apart from the save.
    Prefs::SetInt("PrestigeEarning0", 0);
    Run(10);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning0"), 2);
}

TEST_F(MoneyTest, APrestigeOpensTheNextMapAndItsDoorDoesNotSkipAhead) {
    Prefs::SetInt("prestiged0", 1);
    EnterFinished(0);
    EXPECT_EQ(Prefs::GetInt("lastOpenedStage"), 1);
    // The prestige has already opened map 1, so this request must leave the current map as it is.
    door->StageLoadRequest();
    EXPECT_EQ(SaveManager::GetCurrentMapIndex(), 0);
}

TEST_F(MoneyTest, AnEarlierDoorNeverClosesLaterMaps) {
    // The door of map 0 by itself opens stage 1; it must not pull a save that has reached stage 2
    // back to it.
    Prefs::SetInt("lastOpenedStage", 2);
    EnterFinished(0);
    door->StageLoadRequest();
    Run(1);
    EXPECT_EQ(Prefs::GetInt("lastOpenedStage"), 2);
    EXPECT_EQ(Prefs::GetInt("MapDoorPassed0"), 1);
    EXPECT_EQ(Playerstats::instance->currentStage(), 1);
}

TEST_F(MoneyTest, TheLastDoorStartsItsMapEarningAndPutsThePlayerBack) {
    // A stage past the end is brought down to 2, the last map, where the compass has no next stage
    // to point to.
    Prefs::SetInt("lastOpenedStage", 99);
    EnterFinished(2);
    EXPECT_EQ(*Playerstats::lastOpenedStage, 2);
    EXPECT_FALSE(NextStageChanger::NeedShowAtCompass());
    door->StageLoadRequest();
    Run(0.3);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarningPerHour2"), kIdleRate);
    // With no map to go on to, the player is set down three units in front of the door.
    EXPECT_NEAR(PlayerMovement::instance->Position().z, kDoor.z - 3, 0.01f);
}

TEST_F(MoneyTest, DecorationsFollowTheStageAndTheMapButtonWaitsForAPrestige) {
    const std::vector<Picture> sprites{panels::icons::kBurger, panels::icons::kPizza};
    Ref<Image> image;
    Ref<Node> mapButton;
    furnish = [&](Node& root) {
        image = panels::AddIcon(*ui.overlay, "Flag", {}, panels::Sized(10, 10));
        auto& decorator = root.Add<StageSpriteDecorator>();
        decorator.imageRef = image;
        decorator.spriteList = sprites;
        mapButton = root.Add<PrestigeObjectsActivator>().mapButton = root.AddChild("MapButton");
        // Starts hidden, so it can be seen later only if the activator has switched it on.
        mapButton->SetActive(false);
    };
    Enter(2);
    // There are two pictures for three maps, and the last map falls back on the second.
    EXPECT_EQ(image->sprite, sprites[1]);
    EXPECT_FALSE(mapButton->IsActiveSelf());
    Playerstats::instance->ChangeCurrentStage(0);
    EXPECT_EQ(image->sprite, sprites[0]);

    Prefs::SetInt("prestiged2", 1);
    Enter(2);
    EXPECT_TRUE(mapButton->IsActiveSelf());
}

TEST_F(MoneyTest, APrestigeGathersExactlyItsOwnMapsKeys) {
    std::string pileKey;
    // Both maps save the same ids, so a gathering that went by the id alone would bring in the
    // other map's keys as well.
    for (const int map : {0, 1}) {
        Enter(map);
        SaveManager::SaveOwnership("shop1_1", 1);
        SaveManager::SaveOwnershipPayment("kiosk1_1", 5);
        CurrencyManager::instance->AddMoney(5);
        pile->moneyStorage->UpdateSavedTotal();
        if (map == 0) pileKey = pile->moneyStorage->Key();
    }
    // The match is exact: the money earned above has a key too, and it must not be in the list.
    EXPECT_THAT(PrestigeStageData::Gather(0).prestigeStageKeys,
                testing::UnorderedElementsAre("Stage0Ownershipshop1_1", "Stage0OwnershipPkiosk1_1", pileKey,
                                              "ProgressExpLevel", "ProgressLevelLevel"));

    Prefs::SetInt(pileKey, 450);
    // Keeps 300 parts of 1000, so 450 becomes 135.
    MoneyStorageManager::ScaleKeysForStage(0, 300, 1000);
    EXPECT_EQ(Prefs::GetInt(pileKey), 135);
}

}  // namespace
}  // namespace mall
