// The lessons of the first map, in the shipped game and played by the automatic player.
#include <filesystem>

#include "content/game.h"
#include "content/scenes/builder/price_list.h"
#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/storage/prefs.h"
#include "offers/level_pass/fund_manager.h"
#include "playtest/autoplay/auto_player.h"
#include "support/engine/killed_save.h"
#include "support/engine/shot.h"
#include "support/kit/kit_test.h"
#include "tutorial/tutorial_manager.h"
#include "world/food/chair.h"

namespace mall {
namespace {

using enum Tutorial;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kDoor = "mallDoor1_1";
constexpr const char* kHelper = "hamburgerHelper1_1";
// The order counts: Save marks the first so many as done, and the first test expects the steps to
// complete in exactly this order.
constexpr std::array kChain{ShopOpenTutorial, BurgerTutorial,     ArrivalTutorial,    BuyingTutorial,
                            PizzaJobTutorial, SecondShopTutorial, ChickenJobTutorial, FirstHelperTutorial};
constexpr std::array kPurchases{kDoor, "hamburger1_1", "pizza1_1", "chicken1_1", kHelper};

bool IsDone(Tutorial lesson) { return SaveManager::LoadTutorial(lesson); }
bool Owns(std::string_view id) { return SaveManager::LoadOwnership(id) > 0; }
int Money() { return CurrencyManager::instance->GetWholeValue(CurrencyType::Money); }
std::string_view Hint() { return TutorialManager::instance->CurrentHint().value_or(TutorialManager::Hint{}).key; }

// Each test writes the save it needs before Launch, then lets an AutoPlayer play until a condition
// holds. QuitAndReturn and KillAndReturn start the game again on what was saved.
class FirstStepsTest : public KitTest {
public:
    // A test that clears the prefs has to set this again before it launches, as the one for
    // returning players does.
    FirstStepsTest() { Prefs::SetInt("CinematicIntro", 1); }

    // Until the lessons have decided where to begin.
    void Launch() {
        InstallGame(*engine);
        engine->Launch();
        // The instance is asked for first, as there is none until the scene has made it. What
        // counts is that a decision has been made, not which. A failure ends only this helper; the
        // calling test goes on.
        ASSERT_TRUE(RunUntil([] {
            return TutorialManager::instance && TutorialManager::instance->tutorialNotFinishedAssigned.has_value();
        }));
    }

    void QuitAndReturn() {
        Relaunch();
        Launch();
    }

    // Only what has reached the disk is there afterwards.
    void KillAndReturn() {
        // Has to come before the relaunch, which then opens the folder set here.
        settings.dataDir = SaveAfterAKill(settings.dataDir);
        QuitAndReturn();
    }

    // Both counts are taken from the start of their lists. Save(2, 3, 5) owns the door and
    // hamburger1_1, has the opening, burger and arrival lessons behind it and holds 5 money. The
    // indexes are not checked, so `purchases` may be 5 at most and `steps` 8.
    static void Save(std::size_t purchases, std::size_t steps, int money) {
        for (std::size_t index = 0; index < purchases; ++index) SaveManager::SaveOwnership(kPurchases[index], 1);
        for (std::size_t index = 0; index < steps; ++index) SaveManager::SaveTutorial(kChain[index]);
        SaveManager::SaveCurrency(CurrencyType::Money, money);
    }

    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double seconds = 120) {
        AutoPlayer player;
        player.buys = buys;
        // The condition is asked before each step, so the player makes no further move once it
        // holds. The comma makes the player step and then answers false, which keeps RunUntil
        // going.
        const auto playOn = [&] { return condition() || (player.Step(), false); };
        const bool inTime = RunUntil(playOn, seconds);
        // Reached on a timeout as well, so the player does not go on steering after a failed wait.
        player.Rest();
        return inTime;
    }

    // No frame runs between the two calls, so only what the game does on the pause and the resume
    // themselves is tested.
    void Background() {
        engine->SetPaused(true);
        engine->SetPaused(false);
    }

    bool buys = true;
};

TEST_F(FirstStepsTest, ANewPlayerIsLedToTheFirstHelper) {
    Launch();
    std::vector<Tutorial> steps;
    // CleanTutorial is not part of the chain and can come in between when the seats run out. It is
    // left out so that the rest can be compared step by step.
    TutorialManager::instance->OnTutorialStepcomplete.Add(listener, [&](Tutorial step) {
        if (step != CleanTutorial) steps.push_back(step);
    });
    // The whole chain is played here, hence more than the usual 120 seconds.
    ASSERT_TRUE(PlayUntil([] { return IsDone(FirstHelperTutorial); }, 300));

    EXPECT_THAT(steps, testing::ElementsAreArray(kChain));
    EXPECT_FALSE(TutorialManager::instance->tutorialNotFinished);
    EXPECT_EQ(Prefs::GetInt("zavkit_signal_tutorial_done"), 1);

    std::vector<std::string> reported;
    for (const auto& event : Events("tutorialStep")) reported.push_back(FieldText(event, "stepName"));
    EXPECT_THAT(reported, testing::IsSupersetOf({"BurgerTutorial", "FirstHelperTutorial", ""}));
    EXPECT_THAT(reported, testing::Not(testing::Contains("None")));
}

TEST_F(FirstStepsTest, AReturningPlayerResumesWhereTheSaveSays) {
    struct Case {
        std::size_t purchases, steps;
        int money;
        std::string_view hint;
        int moneyAfter;
    };
    // The money shows what the launch does to a save. With nothing bought, the 30 is taken away,
    // since the opening begins anew. With four purchases and five steps, 5 is raised to 80, while
    // the 200 of the next row is left as it is.
    const Case cases[] = {
        {0, 0, 30, "hint_collect_money", 0}, {1, 1, 40, "hint_buy_first_shop", 40}, {2, 1, 0, "hint_take_order", 0},
        {2, 3, 5, "hint_buy_pizza", 5},      {3, 3, 0, "hint_serve_pizza", 0},      {3, 5, 5, "hint_buy_chicken", 5},
        {4, 5, 5, "hint_hire_helper", 80},   {4, 6, 200, "hint_hire_helper", 200},  {5, 7, 5, "", 5},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{} purchases, {} steps", each.purchases, each.steps));
        Relaunch();
        // Wiped after the relaunch, so that nothing of the case before is left for this one. The
        // intro's mark goes with it and is set again below.
        Prefs::DeleteAll();
        Prefs::SetInt("CinematicIntro", 1);
        Save(each.purchases, each.steps, each.money);
        Launch();
        Run(2.5);
        EXPECT_EQ(Hint(), each.hint);
        EXPECT_EQ(Money(), each.moneyAfter);
    }
}

TEST_F(FirstStepsTest, LeavingBeforeTheMallIsOpenBeginsItAnewWithTheWholePile) {
    Launch();
    ASSERT_TRUE(PlayUntil([] { return Owns(kDoor); }));
    QuitAndReturn();
    EXPECT_FALSE(Owns(kDoor));
    // Getting this far again shows that the money is back too, as the door has to be paid for a
    // second time.
    EXPECT_TRUE(PlayUntil([] { return IsDone(BurgerTutorial); }));
}

TEST_F(FirstStepsTest, APauseDuringTheCeremonyCostsNothing) {
    Launch();
    ASSERT_TRUE(PlayUntil([] { return Owns(kDoor); }));
    const int money = Money();
    Background();
    // The ceremony is allowed to end before the quit. Quitting straight after the purchase, as in
    // the test above, gives the door up.
    ASSERT_TRUE(RunUntil([] { return IsDone(ShopOpenTutorial); }));
    QuitAndReturn();
    EXPECT_TRUE(Owns(kDoor));
    EXPECT_EQ(Money(), money);
}

TEST_F(FirstStepsTest, AGameKilledDuringTheCeremonyKeepsItsDoorFromThenOn) {
    Launch();
    ASSERT_TRUE(PlayUntil([] { return Owns(kDoor); }));
    KillAndReturn();
    // An ordinary return with nothing played in between: a door that was only patched up for the
    // launch after the kill would be gone now.
    QuitAndReturn();
    EXPECT_TRUE(Owns(kDoor));
    EXPECT_TRUE(PlayUntil([] { return IsDone(BurgerTutorial); }));
}

// The starting money is all there is until the shop is open.
TEST_F(FirstStepsTest, AGameKilledWhilePayingForTheFirstShopCanStillPayForIt) {
    Save(1, 1, 40);
    Launch();
    // Under 30 of the 40 means that more than 10 has been paid in, so the kill falls in the middle
    // of the payment.
    ASSERT_TRUE(PlayUntil([] { return Money() < 30; }));
    // The case wanted is a half-made payment on disk. Without the flush the kill could go back to
    // before it, and nothing would be tested.
    Prefs::Flush();
    KillAndReturn();
    EXPECT_TRUE(PlayUntil([] { return IsDone(BurgerTutorial); }, 30));
}

TEST_F(FirstStepsTest, AfterAPrestigeTheShopsAreOnSaleWithoutTheirLessons) {
    // The save after a prestige: every lesson is done, but of the purchases only the door is
    // there.
    Save(1, kChain.size(), 1000);
    Prefs::SetInt("prestiged0", 1);
    Launch();
    // Makes sure that the pref above counts as a prestige, without which the rest would test an
    // ordinary save.
    ASSERT_EQ(SaveManager::GetPrestigeCount(), 1);
    EXPECT_TRUE(PlayUntil([] { return Owns(kHelper); }));
}

// Only from the first customer on does a quit cut a lesson short; the opening begins anew anyway.
TEST_F(FirstStepsTest, AQuitIsReportedAsAnInterruptionFromTheFirstCustomerToTheFirstHelper) {
    // Counts the events that carry no step name, which stand for the lessons as a whole. The
    // journal is that of the current run, so the count begins at zero after each return.
    const auto wholeLessonEvents = [] {
        return std::ranges::count_if(Events("tutorialStep"), [](const sdk::JournalEntry& event) {
            return FieldText(event, "stepName").empty();
        });
    };
    Launch();
    ASSERT_TRUE(PlayUntil([] { return Owns(kDoor); }));
    engine->Quit();
    EXPECT_EQ(wholeLessonEvents(), 0);

    QuitAndReturn();
    ASSERT_TRUE(PlayUntil([] { return TutorialManager::instance->tutorialNotFinished; }));
    engine->Quit();
    EXPECT_EQ(wholeLessonEvents(), 1);

    QuitAndReturn();
    ASSERT_TRUE(PlayUntil([] { return Owns(kHelper); }, 300));
    Run(1);
    // Finishing the lessons may itself have reported such an event, so the quit is measured
    // against this count and not against zero.
    const auto completed = wholeLessonEvents();
    engine->Quit();
    EXPECT_EQ(wholeLessonEvents(), completed) << "nothing is cut short once the helper is hired";
}

TEST_F(FirstStepsTest, AReturningPlayerWhoHasReachedTheIslandsLevelIsShownTheIslands) {
    Save(kPurchases.size(), kChain.size(), 0);
    // The level is reached already in the save, so the lesson has to come from the launch and not
    // from a level gained in play.
    SaveManager::SaveProgressLevel(ProgressType::Level, TutorialManager::kMapLessonLevel);
    Launch();
    EXPECT_TRUE(RunUntil([this] { return Shows("More islands are waiting"); }, 5));
    EXPECT_EQ(Prefs::GetInt("lastOpenedMap"), -1);
}

// ---- The side lessons

class SideLessonsTest : public FirstStepsTest {
public:
    // With the first lessons behind the player, and all that is sold before this.
    void LaunchBefore(std::string_view purchase) {
        const PriceList prices(0);
        int bought = 0, exp = 0;
        // Stops at the named row, which stays unbought. An id that is not in the list ends in the
        // exception of `at` and not in a walk past the end.
        for (; prices.Rows().at(bought).id != purchase; ++bought) {
            SaveManager::SaveOwnership(prices.Rows()[bought].id, 1);
            exp += prices.Rows()[bought].exp;
        }
        // Level and experience are saved to match the purchases, as if they had been made in play.
        SaveManager::SaveProgressLevel(ProgressType::Level, prices.LevelAfter(bought));
        SaveManager::SaveProgressExp(ProgressType::Level, exp);
        Prefs::SetInt("AbilitiesTutorial", 1);
        // No purchases are passed, since the loop has saved them. This adds the eight lessons and
        // an empty purse.
        Save(0, kChain.size(), 0);
        Launch();
    }

    // Unlocks without payment, so the empty purse does not matter. Buy("toilet1_1") looks for the
    // node "ow_toilet1_1", which must be in the scene.
    static void Buy(const std::string& id) {
        OwnershipManager::instance->SetOwnershipUnlocked(Scene::FindNode("ow_" + id)->Get<OwnershipBase>());
    }

    static const std::vector<Ref<Node>>& Arrows() { return TutorialManager::instance->Arrows(); }
};

TEST_F(SideLessonsTest, EachToiletKeepsItsArrowUntilItIsStocked) {
    // Marked as done so that neither can add an arrow or a hint to those counted below.
    for (const Tutorial lesson : {CleanTutorial, MapTutorial}) SaveManager::SaveTutorial(lesson);
    LaunchBefore("toilet1_1");
    ASSERT_TRUE(PlayUntil([] { return Time::Now() > 5 && Walker::CanSteer(); }));
    Buy("toilet1_1");
    Run(2);
    Shot("toilet_lesson");
    const std::size_t booths = TutorialManager::instance->toiletTasks.size();
    // With a single booth the first one stocked would also be the last, and the hint could not be
    // seen to outlast it.
    ASSERT_GT(booths, 1u);
    EXPECT_THAT(Arrows(), SizeIs(booths));
    EXPECT_TRUE(IsDone(ToiletTutorial)) << "it is saved as it begins";

    ASSERT_TRUE(PlayUntil([&] { return Arrows().size() < booths; }, 200));
    EXPECT_EQ(Hint(), "hint_stock_toilets");
    ASSERT_TRUE(PlayUntil([] { return Hint().empty(); }, 200));
    EXPECT_THAT(Arrows(), IsEmpty());
}

TEST_F(SideLessonsTest, AShopWithNoFreeSeatTeachesTheWayFromTableToBin) {
    LaunchBefore("hamburgerCleaner1_1");
    // The cleaner is next on sale, and the automatic player must not hire it, or it could clear
    // the table before the lesson.
    buys = false;
    // The player stands still during this wait, which leaves the helper alone to bring the shop to
    // its last seat.
    ASSERT_TRUE(RunUntil([] { return Hint() == "hint_clear_table"; }, 200)) << "the helper should fill every seat";
    Run(1);
    Shot("table_lesson");
    EXPECT_TRUE(TutorialManager::instance->dirtyChair->isDirty);

    // Called while the lesson is running: there must be no second arrow, and the lesson must not
    // be taken for finished.
    TutorialManager::instance->TryCleanTutorial();
    EXPECT_THAT(Arrows(), SizeIs(1));
    EXPECT_FALSE(IsDone(CleanTutorial)) << "asking again must not end it";

    ASSERT_TRUE(PlayUntil([] { return Hint() == "hint_use_bin"; }));
    Run(1);
    Shot("bin_lesson");
    ASSERT_TRUE(PlayUntil([] { return IsDone(CleanTutorial); }));
    EXPECT_THAT(Arrows(), IsEmpty());
}

TEST_F(SideLessonsTest, TheFirstLevelUpHoldsTheLevelPassOpenUntilItsPrizeIsTaken) {
    // All but the helper and its lesson, with 80 money in hand, so that one purchase is left
    // before the level up.
    Save(kPurchases.size() - 1, kChain.size() - 1, 80);
    Launch();
    const Ref<FundPanel> pass = FundManager::instance->fundPanel;
    ASSERT_TRUE(PlayUntil([&] { return pass->node().IsActiveInHierarchy(); }));
    Run(1.5);
    Shot("pass_lesson");
    EXPECT_FALSE(pass->scroll->IsEnabled());
    // Tap throws when it cannot press what it is given, which here shows that the panel cannot be
    // closed yet.
    EXPECT_ANY_THROW(Tap("Close"));
    EXPECT_FALSE(IsDone(FundTutorial));

    Tap("CollectFree0");
    Step();
    EXPECT_TRUE(IsDone(FundTutorial));
    EXPECT_TRUE(pass->tutorialDone && pass->scroll->IsEnabled() && pass->scroll->vertical);
    Tap("Close");
}

}  // namespace
}  // namespace mall
