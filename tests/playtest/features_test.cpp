// The rewards, the wardrobe and the lessons in the shipped game, reached and used by script as a player would.
#include <cstdlib>
#include <random>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "content/scenes/builder/price_list.h"
#include "economy/money/currency_manager.h"
#include "engine/scene/scene.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/time.h"
#include "engine/widgets/input.h"
#include "engine/widgets/screen_reader.h"
#include "offers/level_pass/fund_panel.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "playtest/script.h"
#include "support/engine/shot.h"
#include "tutorial/compass_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/pointing_arrow.h"
#include "world/storage/storage.h"

namespace mall {
namespace {

using testing::HasSubstr;
using testing::Not;
using enum CurrencyType;

constexpr double kHour = 3600, kDay = 24 * kHour;

class FeaturesTest : public testing::Test {
protected:
    ~FeaturesTest() override {
        // The game has to end before its save folder goes. Left to the member's own destructor, it
        // would end only after this body, with the folder already deleted.
        Quit();
        std::filesystem::remove_all(folder_);
    }

    // Quits, and starts again so much later by the clock. The first launch is at noon.
    void Launch(double secondsLater, PlaytestOptions options = {}) {
        Quit();
        // Every launch of a test shares one folder, so a later launch resumes the save of the one
        // before. A dataDir or launch time passed in the options is overwritten here.
        options.app.dataDir = folder_;
        // The clock adds up the gaps given here and not the time played. Launch(5 * kDay) and then
        // Launch(kDay) on a fresh fixture starts the second game six days after the initial value
        // of now_.
        options.app.launchUnixSeconds = now_ += secondsLater;
        game.emplace(options);
    }

    // In a finished mall at its top level, past its two invitations.
    void LaunchOwningAll() {
        // Later calls of Launch leave ownAll out: the save already holds the finished mall.
        Launch(0, {.ownAll = true});
        Do("wait 6; tap Continue; wait 1; tap Close; wait 2");
        Shot("abilities_lesson");
        Do("tap OK; wait 2");
    }

    // Runs script lines, which semicolons separate, and answers with what they print.
    std::string Do(const std::string& lines) {
        std::istringstream script(ReplaceAll(lines, ";", "\n"));
        std::ostringstream output, complaints;
        if (!RunScript(*game, script, output, complaints)) {
            // Throwing ends the test at once, and gtest reports the exception as a failure. An
            // ASSERT_ macro would not compile here, since the function returns a value. The
            // description of the screen shows what could have been tapped instead.
            throw std::runtime_error(complaints.str() + ScreenReader::Describe());
        }
        return output.str();
    }

    // The automatic player plays until a button or a text with these words shows.
    bool PlayUntilShown(std::string_view words, double seconds) {
        const auto shows = [words] {
            // The frame test comes first, so the screen is described and searched on every tenth
            // frame only. Words that come and go between two such frames are missed.
            return Time::FrameCount() % 10 == 0 && ScreenReader::Describe().find(words) != std::string::npos;
        };
        return game->PlayUntil(shows, seconds);
    }

    static int Held(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }
    static void GiveGems(float gems) { CurrencyManager::instance->ChangeCurrencyValue(Gem, gems); }
    // Static, so that it can be passed as it stands to PlayUntil as the condition to wait for.
    static bool IsPlayerFree() { return Walker::CanSteer(); }

    // Empty until the first Launch. Do and PlayUntilShown dereference it unchecked, so a test has
    // to launch before it calls them.
    std::optional<Playtest> game;

private:
    void Quit() {
        // Each game that ends, whether at a relaunch or at the end of the test, must report no
        // errors. The check is an EXPECT, so a failure here still lets the game be reset and the
        // folder removed.
        if (game) EXPECT_THAT(game->Finish(), HasSubstr(R"("errors":0)"));
        game.reset();
    }

    static std::filesystem::path MakeFolder() {
        std::string path = std::filesystem::temp_directory_path() / "mall-features-XXXXXX";
        // mkdtemp writes the unique letters over the six X in place, hence the writable buffer.
        // The returned pointer is into that buffer and is copied into the path before the string
        // goes.
        return mkdtemp(path.data());
    }

    std::filesystem::path folder_ = MakeFolder();
    double now_ = AppSettings().launchUnixSeconds;
};

// ---- The wardrobe and the shop

TEST_F(FeaturesTest, AbilitiesAreBoughtWithTokensAndMissingOnesWithGems) {
    LaunchOwningAll();
    const int capacity = PlayerMovement::instance->storage->maxCapacity;
    Do("tap Abilities; wait 3; tap Upgrade; wait 2; tap Continue; wait 4");
    EXPECT_EQ(PlayerMovement::instance->storage->maxCapacity, capacity + 1);

    // With neither tokens nor gems, three panels lie on one another, and each leads back to the one before.
    Do("tap Upgrade; wait 1; tap Exchange; wait 1");
    Shot("shop_over_abilities");
    Do("tap Close; wait 1; tap Close; wait 1; tap Close; wait 1");
    ASSERT_TRUE(IsPlayerFree());

    GiveGems(3);
    // The exchange yields a token and does not buy the ability, so Upgrade is tapped a second time
    // to spend it. Of the 3 gems one goes, which leaves 2 gems and no token.
    Do("tap Abilities; wait 1; tap Upgrade; wait 1; tap Exchange; wait 1; tap Upgrade; wait 2; tap Continue; wait 4");
    EXPECT_EQ(Do("tap Close; wait 1; get AbilityCashRadius"), "AbilityCashRadius=10\n");
    EXPECT_EQ(Held(Gem), 2);
    EXPECT_EQ(Held(Token), 0);
    EXPECT_TRUE(IsPlayerFree());
}

TEST_F(FeaturesTest, LeavingTheTreeInTheMiddleOfAPurchaseHoldsNobody) {
    LaunchOwningAll();
    // Close comes 0.4 s after Upgrade, well before the 2 s that the test above allows for Continue
    // to show. Continue must still turn up afterwards, and the level must count as bought.
    Do("tap Abilities; wait 3; tap Upgrade; wait 0.4; tap Close; wait 2; tap Continue; wait 5");
    ASSERT_TRUE(IsPlayerFree());
    EXPECT_THAT(Do("tap Abilities; wait 1; list"), HasSubstr("LEVEL 2"));
}

TEST_F(FeaturesTest, SkinsAreEarnedOrBoughtAndStayOn) {
    LaunchOwningAll();
    Do("tap Abilities; wait 3; tap Upgrade; wait 2; tap Continue; wait 4; tap Skins; wait 1");
    EXPECT_THAT(Do("tap Astronaut; list"), HasSubstr("A prize of the level pass"));
    Shot("skin_locked");
    EXPECT_EQ(Do("tap Chef; tap Wear; get SelectedSkin"), "SelectedSkin=chef\n");
    // Without gems the purchase fails and leaves a panel to close, and the skin worn stays as it
    // was.
    EXPECT_EQ(Do("tap Pirate; tap BuySkin; wait 1; tap Close; wait 1; get SelectedSkin"), "SelectedSkin=chef\n");

    GiveGems(55);
    // Pirate is still the skin looked at, so it is not tapped again. Nor is Wear: buying a skin
    // also puts it on. Of the 55 gems 5 are left, so it cost 50.
    Do("tap BuySkin; wait 1; tap Close; wait 1");
    EXPECT_TRUE(IsPlayerFree());
    // A relaunch on the same save shows that the choice was stored and did not just live in the
    // running game.
    Launch(1);
    EXPECT_EQ(Do("wait 6; get SelectedSkin"), "SelectedSkin=pirate\n");
    EXPECT_EQ(Held(Gem), 5);
}

// The gems of the prize of the pass that the button of this name claims; 0 for a prize of anything else.
int GemsOf(const std::string& button) {
    // A button that does not exist gives 0 like one without gems, so callers may ask about any row
    // and tier without checking first.
    const Ref<Node> node = Scene::Root().FindDescendant(button);
    const Ref<FundPrizeHolder> prize = node ? node->Get<FundPrizeHolder>() : nullptr;
    return prize && prize->prizeType == FundPrizeType::Gem ? ParseInt(prize->prizeValue).value_or(0) : 0;
}

// The buttons of the gem prizes in a row of the pass, the higher tiers first.
std::vector<std::string> GemPrizesIn(int row) {
    std::vector<std::string> buttons;
    for (const char* tier : {"Elite", "Pro", "Free"}) {
        // Row 3 is tried as CollectElite3, CollectPro3 and CollectFree3. The result is empty when
        // none of them holds gems.
        if (std::string button = fmt::format("Collect{}{}", tier, row); GemsOf(button) > 0) buttons.push_back(button);
    }
    return buttons;
}

TEST_F(FeaturesTest, GemsFromTheLevelPassBuyCashInTheShop) {
    LaunchOwningAll();
    Do("tap Pass; wait 2");
    // Owning all of the map, the player is past its last level. Two rows are open from the start and one more with each
    // level, so the open rows end with this one, whatever the map's table makes of its levels.
    const int lastOpen = static_cast<int>(PriceList(0).Milestones().size()) + 2;
    // The last two gem prizes that are open, and the first that is not.
    std::vector<std::string> open;
    // Goes down from the last open row, so open[0] lies in the same row as open[1] or in a later
    // one. The size is checked again inside because one row can hold several gem prizes: with one
    // found already, a row with two adds just its first.
    for (int row = lastOpen; row >= 0 && open.size() < 2; --row) {
        for (const std::string& button : GemPrizesIn(row)) {
            if (open.size() < 2) open.push_back(button);
        }
    }
    std::string closed;
    // Goes up until a row has a gem prize. A row without a CollectFree button is past the end of
    // the pass and stops the search, which leaves the name empty for the assertion below.
    for (int row = lastOpen + 1; closed.empty() && Scene::Root().FindDescendant(fmt::format("CollectFree{}", row));
         ++row) {
        if (const auto buttons = GemPrizesIn(row); !buttons.empty()) closed = buttons.front();
    }
    ASSERT_EQ(open.size(), 2);
    ASSERT_FALSE(closed.empty());
    const int gems = GemsOf(open[0]) + GemsOf(open[1]);
    // A full purse costs 7 gems, or 4 on sale; the whole bank 49 even on sale.
    ASSERT_GE(gems, 7);
    ASSERT_LT(gems, 49);

    // The earlier prize is claimed first, then the later one twice, then the closed one. Exactly
    // the sum of the two open prizes may arrive, so a double claim or an early one would show in
    // the count.
    Do(fmt::format("tap {1}; tap {0}; tap {0}; tap {2}", open[0], open[1], closed));
    Do("tap Jump; wait 1; tap Close; wait 2");
    EXPECT_EQ(Held(Gem), gems) << "one was tapped twice, and the last is not reached";

    // Read after the claims, so that the difference below comes from the shop alone.
    const int before = Held(Money);
    // The purse is bought and the bank refused. With 10 gems, for example, 3 or 6 are left after
    // the purse, far short of the 49 that the bank costs at its cheapest.
    Do("tap Shop; wait 1; tap Full purse/Action/Buy; wait 1; tap Whole bank/Action/Buy; wait 1; tap Close; wait 1");
    EXPECT_EQ(Held(Money), before + 200);
    EXPECT_THAT(Held(Gem), testing::AnyOf(gems - 7, gems - 4)) << "it may be on sale";
    EXPECT_TRUE(IsPlayerFree());
}

// ---- Rewards

TEST_F(FeaturesTest, ARideGoesUpstairsAndFinishesAQuestThatIsNewTheNextDay) {
    LaunchOwningAll();
    Do("wait 25; walk Booster; wait 1; tap RideForAd; wait 4; tap CloseAd; wait 1");
    // The last spawn point is the upstairs one, as the height check below confirms. The ride has
    // to last until the player is there.
    ASSERT_TRUE(game->WalkTo(BoosterManager::instance->boosterSpawnPoints.back()->Position(), 60));
    Shot("ride_upstairs");
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    ASSERT_TRUE(player->IsBooster());
    EXPECT_GT(player->Position().y, 4);

    EXPECT_THAT(Do("tap Quests; wait 1; tap ClaimQuest3; wait 1; list"), HasSubstr("1/5"));
    Do("tap Go; wait 1");
    EXPECT_EQ(Held(Gem), 2);
    EXPECT_TRUE(IsPlayerFree());

    // From noon, 25 hours lead to one o'clock on the next day, so the count of claimed quests
    // begins again at 0/5.
    Launch(kDay + kHour);
    EXPECT_THAT(Do("wait 6; tap Close; wait 3; tap Collect; wait 2; tap Quests; wait 1; list"), HasSubstr("0/5"));
}

TEST_F(FeaturesTest, AReturningPlayerMeetsTheDaysGiftTheChainAndTheEarningsInTurn) {
    LaunchOwningAll();
    const int before = Held(Money);
    Launch(5 * kDay);
    Do("wait 6; tap Claim; wait 1; tap Close; wait 3; tap Slot1; wait 4; tap Close; wait 3");
    Shot("offline_earnings");
    Do("tap Collect; wait 3");
    Shot("hud_full");
    // The amount before was read in the first launch, so the difference covers the rewards of all
    // the panels passed on the way here: 350 together.
    EXPECT_EQ(Held(Money), before + 200 + 50 + 100);
    ASSERT_TRUE(IsPlayerFree());

    Do("tap Deal; wait 1; tap Slot1; wait 4; tap Slot1; wait 4; tap Close; wait 1");
    EXPECT_EQ(Held(Gem), 2);
    EXPECT_TRUE(PlayerMovement::instance->IsBooster());
    EXPECT_THAT(Do("tap Daily; wait 2; list"), HasSubstr("Next reward in"));
    Do("tap Close; wait 2");

    Launch(kDay);
    Do("wait 6; tap Claim; wait 1; tap Close; wait 3; tap Close; wait 1");
    Shot("chain_last_chance");
    // Close asks whether to leave, and both answers are tried: Stay keeps the panel open, so Close
    // is needed again before Leave.
    Do("tap Stay; tap Close; tap Leave; wait 3; tap PayGems; wait 3");
    // The 2 gems from the launch before, 5 gained in this one and 4 paid make 3.
    EXPECT_EQ(Held(Gem), 2 + 5 - 4);
    EXPECT_THAT(Do("list"), Not(HasSubstr("button Deal")));
    EXPECT_TRUE(IsPlayerFree());
}

TEST_F(FeaturesTest, TheThirdDaysGiftIsARideOfTwiceTheLength) {
    LaunchOwningAll();
    for (int day = 1; day <= 3; ++day) {
        // Each launch is 25 hours after the last, at 13, 14 and 15 o'clock, so each falls on a new
        // day. Nothing is closed after Claim, so the gift must be saved at once.
        Launch(kDay + kHour);
        Do("wait 6; tap Claim");
    }
    EXPECT_TRUE(PlayerMovement::instance->IsBooster());
    // Twice an ordinary ride of 180 s. The tolerance of 1 covers the moments that pass after the
    // claim.
    EXPECT_NEAR(BoosterManager::instance->CurrentBooster->currentTimer, 360, 1);
}

// Taps anything in sight, mostly while panels are still moving.
class RestlessPlayer : public FeaturesTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(WithSeed, RestlessPlayer, testing::Values(1, 2));

TEST_P(RestlessPlayer, AlwaysFindsAWayOut) {
    LaunchOwningAll();
    Launch(5 * kDay);
    Do("wait 3");
    // Seed 1 plays with 60 gems and seed 2 with none, so both purchases and refusals come up.
    GiveGems(static_cast<float>(GetParam() % 2 * 60));
    // The standard fixes the sequence of mt19937 but not the results of its distributions, so the
    // plain remainder below keeps a failing run repeatable.
    std::mt19937 random(GetParam());
    for (int spell = 0; spell < 3; ++spell) {
        std::string taps;
        for (int tap = 0; tap < 30; ++tap) {
            // Read afresh before each tap, since the last one may have opened, moved or covered
            // something.
            std::vector<VisibleControl> buttons = ScreenReader::Controls();
            std::erase_if(buttons, [](const auto& button) { return button.coveredBy || button.name == "Map"; });
            if (!buttons.empty()) {
                const VisibleControl& button = buttons[random() % buttons.size()];
                taps += button.name + " ";
                Input::Press(button.position);
                Input::Release();
            }
            // Between 0.05 and 0.6 s, short enough to land in the middle of many animations.
            game->Wait(0.05 * (1 + random() % 12));
        }
        game->Wait(1);
        // Stops the test on failure, because the next spell would begin with a player who is
        // already stuck. The names tapped so far go into the message.
        ASSERT_TRUE(game->PlayUntil(IsPlayerFree, 60)) << taps << "\n" << ScreenReader::Describe();
        // An implication written as an either-or: if the Shop button shows, the text City must
        // show as well. A screen without the button passes.
        EXPECT_THAT(Do("wait 0.1; list"), testing::AnyOf(HasSubstr("text City"), Not(HasSubstr("button Shop"))))
            << "the header is gone after " << taps;
    }
}

// ---- Guidance

TEST_F(FeaturesTest, TheCompassFliesToWhatIsOnSaleAndComesBack) {
    Launch(0);
    ASSERT_TRUE(PlayUntilShown("button Compass", 400));
    ASSERT_FALSE(CompassManager::Instance->cachedTargetTransforms.empty());
    Do("tap Compass; wait 1");
    Shot("compass");
    // While the camera is away the button is hidden, so its return below is the sign that the
    // flight has ended.
    EXPECT_TRUE(CameraManager::instance->IsCameraBusy());
    EXPECT_THAT(Do("list"), Not(HasSubstr("button Compass")));
    EXPECT_TRUE(PlayUntilShown("button Compass", 30));
}

TEST_F(FeaturesTest, TheCleaningLessonLeadsFromAFullTableToTheBin) {
    Launch(0);
    // The helper goes on serving, and nobody clears up.
    Do("play-until FundTutorial 1 400; walk 0 4");
    ASSERT_THAT(Do("wait 120; list"), HasSubstr("clear a table"));

    const auto followArrow = [this] {
        // The target is read at each call, so the same steps lead first to the table and then,
        // once the arrow has moved on, to the bin. With no arrow up, at() throws.
        const Vec3 target = TutorialManager::instance->Arrows().at(0)->Get<PointingArrow>()->Target();
        return Do(Format("walk {0} {1}; wait 3; list; get CleanTutorial", target.x, target.z));
    };
    EXPECT_THAT(followArrow(), HasSubstr("Take the dishes to the bin"));
    Shot("lesson_bin");
    EXPECT_THAT(followArrow(), HasSubstr("CleanTutorial=1"));
}

TEST_F(FeaturesTest, TheLessonsOfThePassTheIslandsAndTheToiletsRunToTheirEnds) {
    Launch(0);
    Do("play-until ProgressLevelLevel 1 400; wait 3");
    Shot("level_up");
    Do("tap Claim; wait 3");
    Shot("lesson_pass");
    EXPECT_EQ(Do("tap CollectFree0; wait 1; tap Close; wait 2; get FundTutorial"), "FundTutorial=1\n");

    ASSERT_TRUE(PlayUntilShown("ChooseWithAd", 600));
    EXPECT_THAT(Do("wait 1; list"), Not(testing::ContainsRegex("x[0-9]"))) << "no look earns more than another";
    Shot("options");

    Do("play-until ProgressLevelLevel 2 600; wait 3; tap Claim; wait 3");
    Shot("lesson_map");
    Do("tap ContinueToMap; wait 3");
    Shot("lesson_islands");
    EXPECT_EQ(Do("tap Visit City; wait 2; get MapTutorial"), "MapTutorial=1\n");

    Do("play-until ToiletTutorial 1 600; wait 2");
    Shot("lesson_toilet");
    // Set by the handler through a reference. The |= keeps it true when some other lesson ends
    // afterwards.
    bool toiletsStocked = false;
    TutorialManager::instance->OnTutorialStepcomplete.Add(
        TutorialManager::instance, [&](Tutorial lesson) { toiletsStocked |= lesson == Tutorial::ToiletTutorial; });
    // Its flag is saved as it begins, so only the event tells that it has ended.
    EXPECT_TRUE(game->PlayUntil([&] { return toiletsStocked; }, 120));
    EXPECT_TRUE(TutorialManager::instance->Arrows().empty());
}

// Its invitation is shown only once in an install, so the lesson waits until the player opens the map.
TEST_F(FeaturesTest, TheIslandsLessonOfALaterMapEndsAtThatMapsIsland) {
    Launch(0, {.map = 3});
    // Keys of a later map carry its number: Map_3_MapTutorial here is what the test above reads as
    // plain MapTutorial on the first map.
    Do("play-until Map_3_ProgressLevelLevel 2 900; wait 3; tap Claim; wait 4");
    ASSERT_TRUE(game->PlayUntil(IsPlayerFree, 30));
    Do("tap Map; wait 3");
    Shot("lesson_islands_later");
    EXPECT_EQ(Do("tap Visit Mountain; wait 2; get Map_3_MapTutorial"), "Map_3_MapTutorial=1\n");
    Do("tap Close; wait 1; tap Back; wait 1");
    EXPECT_TRUE(IsPlayerFree());
}

class LaterMapLesson : public FeaturesTest, public testing::WithParamInterface<int> {};
// Range leaves out its end, so this runs on maps 1 to 4.
INSTANTIATE_TEST_SUITE_P(OnMap, LaterMapLesson, testing::Range(1, 5));

TEST_P(LaterMapLesson, LeadsFromTheMoneyToTheFirstShop) {
    Launch(0, {.map = GetParam()});
    Do(Format("play-until Map_{0}_None 1 90; play-until Map_{0}_BurgerTutorial 1 60; wait 3", GetParam()));
    EXPECT_TRUE(TutorialManager::instance->Arrows().empty());
    EXPECT_FALSE(TutorialManager::instance->CurrentHint());

    // No map is given this time, so the save alone has to bring the player back to the right one.
    Launch(1);
    Do("wait 6");
    Shot(Format("resumed_map{0}", GetParam()));
    EXPECT_GT(PlayerMovement::instance->Position().z, 0) << "a returning player is inside";
}

}  // namespace
}  // namespace mall
