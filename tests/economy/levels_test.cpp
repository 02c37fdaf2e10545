/*
 * Plays small maps in the running game to check how experience turns into levels and prizes, how
 * level gates open, and how the money bag is paid out and renewed. Saved values that a map should
 * start with are written before Enter; after that the tests walk, tap and let game time pass.
 * QuitAndReturn then starts the game again on the same save, which shows whether a prize, a
 * purchase or a daily period was lost, repeated or kept. Calls made straight on a manager stand in
 * for taps that the interface would no longer take.
 */
#include "content/prefabs/offers/money_bag.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/level_gates.h"
#include "economy/levels/level_up_panel.h"
#include "economy/money_bag/money_bag_manager.h"
#include "economy/small_maps_test.h"
#include "engine/clock/clock_guard.h"
#include "engine/text/wall_clock.h"
#include "services/ad_manager.h"
#include "support/engine/killed_save.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

using enum CurrencyType;
constexpr ProgressType kLevel = ProgressType::Level;

class LevelsTest : public SmallMapsTest {
public:
    static ProgressManager& Progress() { return *ProgressManager::instance; }
    static int Experience() { return Progress().GetProgressDataWithType(kLevel).progressCurrentExperience; }

    // A failed ASSERT leaves this helper but not the calling test, so a missing panel also shows
    // up as failures further down.
    void LevelUp(int experience) {
        Progress().AddProgress(kLevel, experience);
        ASSERT_TRUE(RunUntil([this] { return Shows("LEVEL UP!"); }));
        Run(1);
    }

    void LeaveThePrizeAndReturn(bool killed) {
        Enter(0);
        LevelUp(10);
        if (killed) {
            // The flush comes first so that the gained level is on disk when SaveAfterAKill takes
            // the directory; the next launch then reads the directory it returns, where the prize
            // is still unclaimed.
            Prefs::Flush();
            settings.dataDir = SaveAfterAKill(settings.dataDir);
        }
        QuitAndReturn();
        ASSERT_TRUE(RunUntil([this] { return Shows("LEVEL UP!"); }, 3));
        Run(1);
        // The level was kept and must not be gained a second time; what is still owed is the
        // prize.
        EXPECT_EQ(Progress().GetCurrentLevel(), 1);
        Tap("Claim");
        Run(2);
        EXPECT_EQ(std::tuple(Balance(), Balance(Token)), std::tuple(1200, 1));

        // A second return shows that the claim was saved too: no panel, and still 1200 money and
        // one token.
        QuitAndReturn();
        Run(3);
        EXPECT_FALSE(Shows("LEVEL UP!"));
        EXPECT_EQ(std::tuple(Balance(), Balance(Token)), std::tuple(1200, 1));
    }
};

// 75 points are given in all, but the total stops at 65. 45 and 55 fall short of the last
// milestone at 60, 65 passes it, and the ten after that add nothing. The first 45 would cover two
// milestones, yet one addition moves the level by one.
TEST_F(LevelsTest, OneAdditionGainsOneLevelAndTheLastMilestoneOpensTheWayOn) {
    Enter(0);
    Progress().AddProgress(kLevel, 45);
    EXPECT_EQ(Progress().GetCurrentLevel(), 1);
    EXPECT_EQ(Progress().GetCurrentLevelWithPrestige(), 3);
    Progress().AddProgress(kLevel, 10);
    EXPECT_FALSE(door->node().IsActiveSelf());
    Progress().AddProgress(kLevel, 10);
    Progress().AddProgress(kLevel, 10);
    EXPECT_EQ(Experience(), 65);
    EXPECT_TRUE(SaveManager::GetCanPrestige());
    QuitAndReturn();
    EXPECT_TRUE(door->node().IsActiveSelf());
}

TEST_F(LevelsTest, OverlappingStarFlightsCountEachPurchaseOnce) {
    Enter(0);
    OwnershipManager::instance->SetOwnershipUnlocked(shop);
    // A short wait, so that the second purchase sends its stars while the first ones are still on
    // their way.
    Run(0.3);
    OwnershipManager::instance->SetOwnershipUnlocked(kiosk);
    Run(4);
    EXPECT_EQ(Experience(), 7);
}

TEST_F(LevelsTest, StarsInFlightSurviveAQuit) {
    Enter(0);
    OwnershipManager::instance->SetOwnershipUnlocked(shop);
    OwnershipManager::instance->SetOwnershipUnlocked(kiosk);
    // No time passes between the purchases and the quit, so the 7 points have to come from what
    // was saved rather than from stars that landed.
    QuitAndReturn();
    Run(1);
    EXPECT_EQ(Experience(), 7);
}

// The expected numbers follow three shown levels per prestige, plus the level, plus one: 3 x 3 + 2
// + 1 = 12. Once the experience reaches the target of level 2, at 60, one more is shown, hence 13.
// Map 1 has neither prestige nor progress and shows 1. The saved level 12 lies past the last one
// and is brought down to 2.
TEST_F(LevelsTest, PrestigeRaisesShownLevelsAndPricesAndAnOddLevelIsClamped) {
    Prefs::SetInt("prestiged0", 3);
    Prefs::SetInt("ProgressLevelLevel", 12);
    Enter(0);
    EXPECT_EQ(Prefs::GetInt("ProgressLevelLevel"), 2);
    EXPECT_EQ(Progress().GetCurrentLevelWithPrestige(), 12);
    EXPECT_EQ(Progress().GetPrestigedTargetLevel(2, 59), 12);
    EXPECT_EQ(Progress().GetPrestigedTargetLevel(2, 60), 13);
    EXPECT_EQ(ExpManager::instance->GetLevelInMap(0), 12);
    EXPECT_EQ(ExpManager::instance->GetLevelInMap(1), 1);
    EXPECT_EQ(shop->GetOwnershipCost(), 7000);
}

TEST_F(LevelsTest, ThePrizeIsPaidAsItIsOrDoubled) {
    StartKit();
    SaveManager::SaveCurrency(Gem, 5);
    Enter(0);
    LevelUp(10);
    Shot("level_up");
    Tap("Claim");
    // The panel closes at once, while the prize needs time to arrive, so the balances are read two
    // seconds later.
    EXPECT_FALSE(Shows("LEVEL UP!"));
    Run(2);
    EXPECT_EQ(std::tuple(Balance(), Balance(Token)), std::tuple(1200, 1));

    // Doubling adds 2400 money and four tokens to the 1200 and one already held, and takes three
    // of the five gems.
    LevelUp(20);
    Tap("DoubleForGems");
    Run(2);
    EXPECT_EQ(std::tuple(Balance(), Balance(Token), Balance(Gem)), std::tuple(3600, 5, 2));

    // With two gems left the gem button must leave the panel open, or the prize could no longer be
    // doubled by the ad.
    LevelUp(30);
    Tap("DoubleForGems");
    EXPECT_TRUE(Shows("LEVEL UP!")) << "two gems are too few";
    Tap("DoubleForAd");
    WatchAd();
    Run(2);
    EXPECT_EQ(std::tuple(Balance(), Balance(Token), Balance(Gem)), std::tuple(6000, 9, 2));
}

TEST_F(LevelsTest, APrizeBoughtWithGemsSurvivesAQuitWhileItFlies) {
    SaveManager::SaveCurrency(Gem, 3);
    Enter(0);
    LevelUp(10);
    Tap("DoubleForGems");
    // Nothing runs between the tap and the quit, so the doubled prize is still in flight while its
    // three gems are already spent.
    QuitAndReturn();
    EXPECT_EQ(std::tuple(Balance(), Balance(Token), Balance(Gem)), std::tuple(2400, 2, 0));
}

// A prize left on the panel, by a quit or by a kill after the level reached the disk, is offered again at the next
// start, and only until it is taken.
TEST_F(LevelsTest, AnUntakenPrizeIsOfferedAgainAfterAQuit) { LeaveThePrizeAndReturn(false); }

TEST_F(LevelsTest, AnUntakenPrizeIsOfferedAgainAfterAKill) { LeaveThePrizeAndReturn(true); }

TEST_F(LevelsTest, AGateNamesItsLevelAndOpensWithTheCameraOnlyDuringPlay) {
    Ref<Node> zone;
    Ref<LockedArea> sign;
    // The furnishing fills the two local refs through its captures, so they must be declared
    // before it and live as long as the map is built with it.
    furnish = [&](Node& root) {
        zone = root.AddChild("Zone");
        prefabs::AddLevelGate(root, "Gate", {.at = {0, kGround, 0}, .level = 1, .opens = {zone}});
        sign = prefabs::AddLockSign(root, "Sign", {3.5f, kGround, -3}, 2);
    };
    Prefs::SetInt("prestiged0", 2);
    Enter(0);
    WalkTo({0, kGround, -0.7f});
    Run(0.5);
    Shot("level_gate");
    // Two prestiges count three levels each, so the gate's level 1 is shown as 2 x 3 + 1 + 1 = 8.
    // The sign was given 2, already counted from one, and comes to the same 8.
    EXPECT_EQ(Progress().progressLockInfo->neededLevelTM->text, "REACH LEVEL 8 TO UNLOCK");
    EXPECT_EQ(sign->levelTxt->text, "8");
    EXPECT_FALSE(zone->IsActiveSelf());

    Progress().AddProgress(kLevel, 10);
    EXPECT_TRUE(zone->IsActiveSelf());
    EXPECT_TRUE(CameraManager::instance->IsCameraBusy());
    // After a return the level is already reached: the zone stands open from the start and the
    // camera does not show it again.
    QuitAndReturn();
    EXPECT_TRUE(zone->IsActiveSelf());
    EXPECT_FALSE(CameraManager::instance->IsCameraBusy());
}

TEST_F(LevelsTest, ThePromotionTicketWorksOnce) {
    Enter(0);
    Ref<PromotionPanel> panel;
    Build([&](Node& root) {
        panel = prefabs::AddPromotionPanel(panels::AddCanvas(root, "Canvas", 20).node(), "Promoted!");
    });
    int tickets = 0, closings = 0;
    panel->AddPromotionButtonEvents({}, [&] { ++tickets; });
    panel->OnClose.Add(listener, [&] { ++closings; });
    Run(0.5);
    Shot("promotion");
    Tap("Ticket");
    // One tap on the ticket has to switch off both buttons, so that neither offer can be taken
    // after it.
    EXPECT_FALSE(panel->ticketButton->interactable || panel->normalButton->interactable);
    Tap("Close");
    EXPECT_EQ(std::pair(tickets, closings), std::pair(1, 1));
}

class MoneyBagTest : public SmallMapsTest {
public:
    static constexpr Vec3 kNear{2, kGround, -1}, kFar{-12, kGround, -4};

    // The furnishing is set in the constructor because a test's first Enter already needs it. Each
    // time it runs it stores the new bag node, so the ref stays good after a return.
    MoneyBagTest() {
        furnish = [this](Node& root) {
            const std::vector<Ref<Node>> points{root.AddChild("Far", kFar), root.AddChild("Near", kNear)};
            bag = prefabs::AddMoneyBag(root, ui, {.spawnPoints = points, .firstAfterSeconds = 2}).moneyBag->node();
        };
    }

    // Expects the bag to lie at the near point; the short run gives its panel time to open.
    void OpenBag() {
        WalkTo(kNear);
        Run(0.6);
    }

    Ref<Node> bag;
};

TEST_F(MoneyBagTest, PaysWhatItShowsOnceAndComesBackAfterItsCooldown) {
    StartKit();
    Spawn<AdManager>();
    Enter(0);
    Shot("money_bag_world");
    // Written after Enter and still shown as +2K, so the amount has to be worked out no earlier
    // than when the bag is opened.
    Prefs::SetInt("0highMoney", 2000);
    OpenBag();
    Shot("money_bag");
    EXPECT_TRUE(Shows("MONEY CASE") && Shows("+2K"));
    Tap("ClaimForAd");
    WatchAd();
    // A second purchase that goes round the button: the balance must stay at 2000, and one watch
    // of three must be gone, not two.
    MoneyBagManager::instance->BuyMoneyBagSingleButton(false);
    Run(3);
    EXPECT_EQ(Balance(), 2000);
    EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 2);
    EXPECT_FALSE(bag->IsActiveSelf());
    Run(MoneyBagManager::GetMoneyBagCooldown());
    EXPECT_TRUE(bag->IsActiveSelf());
}

TEST_F(MoneyBagTest, WithoutWatchesOnlyGemsBuyItUntilTheNextPeriod) {
    Prefs::SetInt("prestiged0", 1);
    // A refresh time still ahead, with no count saved beside it, means a period without watches,
    // so the ad button cannot be tapped and gems are the one way to buy.
    Prefs::SetString("MoneyBag_WatchesRefreshData", "2026-01-31T13:00:00");
    SaveManager::SaveCurrency(Gem, 4);
    Enter(0);
    Shot("money_safe_world");
    OpenBag();
    Shot("money_bag_gems");
    EXPECT_ANY_THROW(Tap("ClaimForAd"));
    Tap("ClaimForGems");
    Run(3);
    EXPECT_EQ(std::pair(Balance(), Balance(Gem)), std::pair(2000, 1));

    // Two hours carry the clock past the stored refresh time, and the three watches are back.
    settings.launchUnixSeconds += 2 * 3600;
    QuitAndReturn();
    EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 3);

    // Stored by a launch far ahead, in a save from before the clock was kept: the period runs a whole one from today.
    Prefs::SetInt("MoneyBag_Watches", 0);
    Prefs::SetString("MoneyBag_WatchesRefreshData", "2100-01-01T12:00:00");
    for (const std::string_view key : {ClockGuard::kLatestSeenKey, ClockGuard::kErasKey}) Prefs::DeleteKey(key);
    QuitAndReturn();
    EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 0);
    EXPECT_THAT(Prefs::GetString("MoneyBag_WatchesRefreshData"), testing::StartsWith("2026-02-01T14:"));
    // A whole period is a day, counted from the last launch, so 24 hours are just enough to end
    // it.
    settings.launchUnixSeconds += 24 * 3600;
    QuitAndReturn();
    EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 3);
}

TEST_F(MoneyBagTest, AClockSwungBackAndForthLeavesThePeriodRunning) {
    Enter(0);
    Prefs::SetInt("MoneyBag_Watches", 0);  // a period that has just begun, and is used up
    // Each swing goes back by a minute up to ten days and then forward by the same amount, so no
    // real time has passed and no watches may be given. The 26 hours are there to cross a day by a
    // little more than its length.
    for (const double back : {60.0, 3600.0, 86400.0, 26 * 3600.0, 2 * 86400.0, 4 * 86400.0, 10 * 86400.0}) {
        settings.launchUnixSeconds -= back;
        QuitAndReturn();
        EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 0) << back;
        settings.launchUnixSeconds += back;
        QuitAndReturn();
        EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 0) << back;
    }
    settings.launchUnixSeconds += 86400;
    QuitAndReturn();
    EXPECT_EQ(Prefs::GetInt("MoneyBag_Watches"), 3) << "a real day still renews them";
}

TEST_F(MoneyBagTest, TwoTapsAndAQuitWhileItFliesBuyItOnce) {
    // Seven gems would pay for two bags at three each, so the four left over prove that the second
    // click bought nothing.
    SaveManager::SaveCurrency(Gem, 7);
    Enter(0);
    OpenBag();
    Tap("ClaimForGems");
    MoneyBagManager::instance->gemSpendButton->OnButtonClicked.Raise(true);
    QuitAndReturn();
    EXPECT_EQ(std::pair(Balance(), Balance(Gem)), std::pair(1000, 4));
}

TEST_F(MoneyBagTest, ADeclinedBagStaysShutAndLaterFollowsThePlayer) {
    SaveManager::SaveOwnership("shop1_1", 1);
    Enter(0);
    Shot("money_sack_world");
    OpenBag();
    Tap("Close");
    // The player keeps standing at the declined bag for 26 seconds, and its panel must not open
    // again by itself.
    Run(26);
    EXPECT_FALSE(Shows("MONEY"));
    EXPECT_EQ(bag->Position(), kNear);
    WalkTo(kFar + Vec3{3, 0, 0});
    Run(4);
    EXPECT_EQ(bag->Position(), kFar);
}

}  // namespace
}  // namespace mall
