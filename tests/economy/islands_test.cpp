/*
 * Works the islands map of the real game by pointer and checks what each action does to the money,
 * gems and progress of the maps. A test first writes the save it needs, then launches the game on
 * it, opens the map and taps an island to bring up its panel. Amounts are read back partly from
 * the running game and partly from the stored keys, so a test can tell a paid sum from one that is
 * merely shown. Game time passes in the Step and Run calls, whose lengths leave room for
 * animations.
 */
#include "economy/islands_test.h"

#include "content/scenes/builder/price_list.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/maps/next_stage_changer.h"
#include "economy/money/money_storage.h"
#include "player/player_movement.h"
#include "sdk/local/ad_card.h"
#include "support/engine/shot.h"
#include "ui/camera/touch_camera.h"

namespace mall {
namespace {

TEST(PrestigeTableTest, GrowsBeyondItsEntriesWithoutOverflowing) {
    const PrestigeTable table{{1000, 3000}, 5000};
    EXPECT_EQ(table.At(0), 1000);
    EXPECT_EQ(table.At(1), 3000);
    // Past the entries the growth is added once for each further place: 3000 + 3 * 5000 = 18000.
    EXPECT_EQ(table.At(4), 18000);
    // The same sum would be near 5 billion here, more than an int holds.
    EXPECT_EQ(table.At(1'000'000), std::numeric_limits<int>::max());
}

TEST_F(IslandsTest, TheMapPansAndZoomsWithinBoundsAndLeadsBackOrToAnotherIsland) {
    SaveAsOn(1);
    Launch(1);
    const Vec3 stood = PlayerMovement::instance->Position();
    OpenMap();
    Shot("islands");
    EXPECT_TRUE(Shows("YOU ARE HERE!"));

    const Ref<TouchCamera> camera = IslandGroupManager::instance->touchCamera;
    const Vec2 bound = camera->boundaryMin;
    EXPECT_GT(bound.x, -camera->boundaryMax.x) << "the bounds lean to the current island";

    const Vec2 before = PixelOf(1);
    Drag(before, before + Vec2{0, 150});
    Input::Release();
    Step(2);
    EXPECT_GT(PixelOf(1).y, before.y + 100);
    EXPECT_FALSE(IsPanelUp()) << "a drag is no tap";
    // A factor this small asks for far more zoom than the bounds allow, so the camera has to stop
    // while the two islands are still apart on the screen.
    Input::Pinch(0.001f);
    Run(2);
    EXPECT_THAT(PixelOf(0).y, testing::AllOf(testing::Gt(0), testing::Lt(960)));
    EXPECT_GT(PixelOf(1).y - PixelOf(0).y, 100);

    Tap("Back");
    Run(0.3);
    EXPECT_TRUE(Walker::CanSteer());
    EXPECT_LT(Length(Flattened(PlayerMovement::instance->Position() - stood)), 0.01f);

    OpenMap();
    // Opening the map a second time must not shift the bounds further.
    EXPECT_EQ(camera->boundaryMin, bound);
    TapIsland(0);
    Tap("Enter");
    AwaitMap(0);
    EXPECT_EQ(Prefs::GetInt("currentStage"), 0);
}

TEST_F(IslandsTest, EarningsAreCollectedOnceUpToTheCapAndOntoTheirOwnIsland) {
    SaveAsOn(1, 4);
    const int cap = MapRegistry::Get(0)->earningData.maxMoneyValues.At(0);
    const std::string pile = MoneyStorage::KeyPrefix(0) + "pile";
    Prefs::SetInt(pile, cap);
    Prefs::SetInt("TotalMoneyStoredOnStorages0", cap);
    Prefs::SetInt("PrestigeEarning0", 500);
    Prefs::SetInt("PrestigeEarningPerHour0", 1);
    Launch(1);
    OpenMap();
    TapIsland(0);
    Shot("island_panel");
    const int gems = Balance(CurrencyType::Gem), here = MoneyOf(1);

    Tap("CollectForGems");
    // One collection pays the cap: the idle 500 and then cap - 500 out of the pile, which leaves
    // 500 there for the ad.
    EXPECT_EQ(MoneyOf(0), cap);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarning0"), 0);
    EXPECT_EQ(Prefs::GetInt(pile), 500);
    Tap("CollectForAd");
    EXPECT_EQ(Balance(CurrencyType::Gem), gems - 3);

    Tap("Close");
    TapIsland(0);
    Tap("CollectForAd");
    // The ad pays after a set time, so it is closed only once that has passed.
    Run(sdk::AdCard::kRewardAfterSeconds + 0.3);
    Tap("CloseAd");
    Run(0.5);
    EXPECT_EQ(MoneyOf(0), cap + 500);
    // An emptied pile loses its key instead of keeping a zero.
    EXPECT_FALSE(Prefs::HasKey(pile));
    EXPECT_EQ(MoneyOf(1), here);
}

TEST_F(IslandsTest, UpgradesAreBoughtOnceAndTooFewGemsLeadThroughTheShop) {
    SaveAsOn(0);
    IslandGroupManager::MapUpdate(0);
    Launch(0);
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Gem, 7);
    OpenMap();
    TapIsland(0);
    EXPECT_THROW(ScreenReader::Tap("CollectForGems"), TapError) << "the current map's money is collected on foot";

    Tap("UpgradeForGems");
    // The second tap must buy nothing: one upgrade takes 5 of the 7 gems and leaves 2.
    Tap("UpgradeForGems");
    Run(1.5);
    const MapDefinition& city = *MapRegistry::Get(0);
    EXPECT_EQ(Balance(CurrencyType::Gem), 2);
    EXPECT_EQ(Prefs::GetInt("0PrestigeUpgradeKey0"), 1);
    EXPECT_EQ(Prefs::GetInt("PrestigeEarningPerHour0"),
              city.defaultEarningPerHour + city.islandPanelData.entries[0].offlineIncreaseValue);
    EXPECT_TRUE(!Shows("POSTERS") && Shows("NIGHT SHIFT") && Shows("FERRY LINE"));

    Tap("GetGems");
    Run(1.5);
    // The shop takes the place of the islands map, and closing it has to bring the map back with
    // the upgrade still bought.
    EXPECT_FALSE(MapSceneForGameScene::IsActive());
    Tap("Close");
    ASSERT_TRUE(RunUntil(MapSceneForGameScene::IsActive, 3));
    Run(1);
    EXPECT_TRUE(Shows("NIGHT SHIFT"));
    EXPECT_EQ(Balance(CurrencyType::Gem), 2);
}

// Prestiges the first map, from that map or from the next.
class PrestigeTest : public IslandsTest, public testing::WithParamInterface<int> {};

TEST_P(PrestigeTest, ResetsItsOwnMapOnlyWhichIsThenPlayedAtHigherPrices) {
    SaveAsOn(1);
    Prefs::SetInt("currentStage", GetParam());
    // The map to start on is stored in two places, and both must name the same one.
    SaveManager::SaveMapIndex(GetParam());
    Launch(GetParam());
    OpenMap();
    TapIsland(0);
    Tap("Prestige");
    Run(0.6);
    Shot("prestige");

    // Gathers names alone, so the comparison shows a key lost or added but not a changed value.
    const auto keysOfNextMap = [] {
        std::vector<std::string> keys = Prefs::Keys();
        std::erase_if(keys, [](const std::string& key) { return !key.starts_with("Stage1Ownership"); });
        return keys;
    };
    const auto kept = keysOfNextMap();
    const int level = SaveManager::LoadProgressLevel(ProgressType::Level, 1);
    const int money = MoneyOf(0), nextMoney = MoneyOf(1), gems = Balance(CurrencyType::Gem);
    Tap("ConfirmPrestige");
    // Neither a second confirmation nor a late refusal may change the prestige already under way.
    Tap("ConfirmPrestige");
    Tap("NotNow");
    ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() == 0; }, 5));

    const IslandEarningData& prizes = MapRegistry::Get(0)->earningData;
    // Checked as soon as the scene is up, before AwaitMap lets the game go on and amounts can
    // move.
    EXPECT_EQ(MoneyOf(0), money + prizes.moneyPrizes.At(0));
    EXPECT_EQ(Balance(CurrencyType::Gem), gems + prizes.diamondPrizes.At(0));
    EXPECT_EQ(MoneyOf(1), nextMoney);
    EXPECT_EQ(keysOfNextMap(), kept);
    EXPECT_EQ(SaveManager::LoadProgressLevel(ProgressType::Level, 1), level);
    EXPECT_TRUE(SaveManager::GetCanPrestige(1) && SaveManager::GetPrestigeCount(1) == 0);

    AwaitMap(0);
    EXPECT_TRUE(!SaveManager::GetCanPrestige(0) && SaveManager::GetPrestigeCount(0) == 1);
    EXPECT_EQ(SaveManager::LoadProgressLevel(ProgressType::Level, 0), 0);
    EXPECT_EQ(SaveManager::LoadOwnership("hamburger1_1"), 0);
    const int purse = Balance(CurrencyType::Money);
    ASSERT_TRUE(PlayUntil([] { return SaveManager::LoadOwnership("hamburger1_1") != 0; }, 30));
    // After one prestige the price is twice that in the list. The second row is this shop's, the
    // first being the door's, and the exact sum shows that nothing else was paid for on the way.
    EXPECT_EQ(purse - Balance(CurrencyType::Money), 2 * PriceList(0).Rows()[1].cost);
}

INSTANTIATE_TEST_SUITE_P(FromMap, PrestigeTest, testing::Values(0, 1));

TEST_F(IslandsTest, AQuitWhileThePrizeFliesNeitherPaysNorWipes) {
    SaveAsOn(1);
    Launch(1);
    OpenMap();
    TapIsland(1);
    Tap("Prestige");
    Run(0.6);
    const int gems = Balance(CurrencyType::Gem);
    Tap("ConfirmPrestige");
    Run(0.5);
    Relaunch();
    // No scene is launched again, so the results are read straight from the save.
    EXPECT_TRUE(SaveManager::GetCanPrestige(1));
    EXPECT_EQ(SaveManager::Load(CurrencyType::Gem), gems);
}

TEST_F(IslandsTest, TheLastSceneWorksWithoutAMapWhenThereIsNoArrivalToShow) {
    SaveAsOn(1);
    Prefs::SetInt("PrestigeEarning0", 50);
    Launch(1);
    // The islands are the last scene. Loaded this way they stand alone, with no map beneath them.
    Scene::Load(Scene::Count() - 1);
    Run(1);
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Gem, 3);
    TapIsland(0);
    Tap("GetGems");
    Tap("CollectForGems");
    EXPECT_GE(MoneyOf(0), 50);
    Tap("Close");
    Tap("Back");
    AwaitMap(1);
}

TEST_F(IslandsTest, TheExitDoorShowsTheArrivalAtTheNextIslandAndLoadsIt) {
    SaveAsOn(0);
    Launch(0);
    OpenMap();
    Shot("islands_covered");
    TapIsland(1);
    EXPECT_FALSE(IsPanelUp()) << "it is still covered";
    Tap("Back");

    NextStageChanger::instance->StageLoadRequest();
    // Long enough for the islands to be up, and short enough to catch them before the next map
    // loads.
    Run(2.2);
    EXPECT_EQ(Scene::ActiveName(), "Islands");
    Shot("islands_arrival");
    ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() == MapRegistry::BuildIndex(1); }));
    EXPECT_EQ(Prefs::GetInt("lastOpenedMap"), 1);
}

TEST_F(IslandsTest, TheLastDoorOpensTheIslandsAndTheAutomaticPlayerComesBack) {
    const int last = MapRegistry::CountOr(0) - 1;
    SaveAsOn(last);
    Launch(last);
    // There is no next island after the last, so the request opens the map over the scene instead.
    NextStageChanger::instance->StageLoadRequest();
    Run(0.5);
    ASSERT_TRUE(MapSceneForGameScene::IsActive());
    Shot("islands_last");
    Input::Pinch(0.001f);
    Drag({270, 200}, {270, 700});
    Input::Release();
    Shot("islands_all");
    // The automatic player has to leave the map by itself, from wherever the pinch and the drag
    // have left the view.
    EXPECT_TRUE(PlayUntil(Walker::CanSteer, 5));
}

TEST_F(IslandsTest, TheLessonHoldsThePlayerUntilTheyTapTheirIslandAndLeavesTheMapButton) {
    SaveAsOn(0);
    // Takes back the finished lesson and the clicked map button, so that the lesson is due again.
    SaveManager::ResetTutorial(Tutorial::MapTutorial);
    Prefs::DeleteKey(MapButton::kClickedPref);
    // Not the fixture's Launch, whose AwaitMap would play through the lesson before the test could
    // look at it.
    engine->Launch();
    ASSERT_TRUE(PlayUntil([&] { return Shows("Tap your island!"); }, 40));
    Run(0.5);
    Shot("islands_lesson");
    EXPECT_FALSE(Shows("MAX!")) << "the HUD stays hidden after the popup";
    EXPECT_THROW(ScreenReader::Tap("Back"), TapError);

    ASSERT_TRUE(PlayUntil(Walker::CanSteer, 10));
    EXPECT_TRUE(SaveManager::LoadTutorial(Tutorial::MapTutorial));
    AwaitMap(0);
    OpenMap();
    EXPECT_FALSE(Shows("Tap your island!"));
}

}  // namespace
}  // namespace mall
