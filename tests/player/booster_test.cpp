/*
 * Drives a small map with a wardrobe and a booster manager, and checks how a ride starts, runs out
 * and changes the player's speed, skin and carried stack. The fixture builds the map and lets it
 * settle before a test body runs. Some tests walk up to the booster and tap its panel, others call
 * buyBooster directly to choose the exact time. Game time moves on through Run, so the seconds
 * passed to it decide whether a ride is still on.
 */
#include "player/boosters/booster.h"

#include "content/prefabs/offers/boosters.h"
#include "content/prefabs/people/wardrobe.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "engine/animation/animator.h"
#include "engine/storage/prefs.h"
#include "player/boosters/booster_manager.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "player_test.h"
#include "support/engine/shot.h"
#include "ui/camera/camera_manager.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

void Crate(MeshBuilder& m) { m.Box({}, {0.5f, 0.36f, 0.5f}, paint::kOrange).OnBase(); }

class BoosterTest : public PlayerTest {
public:
    // The player starts at the middle of the floor, 3 units from one place and 20 from the other.
    static constexpr Vec3 kNear{3, kGround, 0}, kFar{-20, kGround, 0};

    BoosterTest() {
        // Set before Build, so that the map starts with these short times instead of the usual
        // ones.
        UseTable("Times", "id,cooldown,duration\nbooster,1,4");
        Build([this](Node& root) {
            const prefabs::Interface ui = AddSmallMap(root);
            prefabs::AddWardrobe(root, player, ui);
            // The near place is listed second, so finding the booster there shows that it was not
            // simply the first in the list.
            manager = prefabs::AddBoosters(root, ui, {.parkingPlaces = {kFar, kNear}});
        });
        booster = manager->CurrentBooster;
        Run(1.2);
    }

    // Half a second at speed 5 covers about 2.5 of the 3 units to the near place; the wait gives
    // the panel time to open.
    void StandByTheBooster() {
        Walk({1, 0}, 0.5);
        Run(0.7);
    }

    Ref<BoosterManager> manager;
    Ref<Booster> booster;

    void CarryCrates(int count) {
        for (int i = 0; i < count; ++i) player.hands->Take(AddModel(Scene::Root(), "Crate", {}, Model(Crate)).node());
    }
};

TEST(BoosterTimerTest, RoundsTheWholeTimeBeforeSplittingIt) {
    // 179.6 becomes 180 and then 3 minutes 0 seconds. Splitting first would leave 59.6 seconds,
    // which round to a false "02m:60s". An exact half second still shows as zero.
    EXPECT_EQ(BoosterTimer::TextFor(179.6f), "03m:00s");
    EXPECT_EQ(BoosterTimer::TextFor(179.4f), "02m:59s");
    EXPECT_EQ(BoosterTimer::TextFor(0.5f), "00m:00s");
}

TEST_F(BoosterTest, ARideIsBoughtWithGemsRunsOutAndIsOfferedAgain) {
    EXPECT_EQ(booster->Position(), kNear);
    Shot("booster_parked");
    Give(CurrencyType::Gem, 5);
    StandByTheBooster();
    Shot("booster_panel");
    Tap("RideForGems");
    Run(1);
    EXPECT_EQ(Balance(CurrencyType::Gem), 2);
    EXPECT_FLOAT_EQ(player.movement->speed, 5 * 1.35f);
    EXPECT_TRUE(Shows("00m:03s"));
    EXPECT_EQ(Prefs::GetInt("FirstBooster"), 1);

    // Together with the second already run this makes 4.7, past the 4 seconds of the ride.
    Run(3.7);
    EXPECT_FALSE(player.movement->IsBooster());
    EXPECT_FLOAT_EQ(player.movement->speed, 5);
    EXPECT_FALSE(Shows("00m"));
    Run(30);
    EXPECT_TRUE(booster->IsActiveAndEnabled());
    EXPECT_FALSE(booster->firstRideMarker->IsActiveSelf());
}

TEST_F(BoosterTest, ARideIsEarnedByWatchingAnAd) {
    StartKit();
    StandByTheBooster();
    Run(3);
    Tap("RideForAd");
    Run(3.4);
    Tap("CloseAd");
    Run(1);
    EXPECT_TRUE(player.movement->IsBooster());
    // The ad blocks walking while it is up, and the ride must not begin with that block still
    // held.
    EXPECT_FALSE(player.movement->wasMoveBlocked);
}

TEST_F(BoosterTest, AClosedPanelStaysClosedUntilThePlayerComesBack) {
    StandByTheBooster();
    // No gems were given in this test, so the tap must not start a ride.
    Tap("RideForGems");
    EXPECT_FALSE(player.movement->IsBooster());
    Tap("Close");
    Run(2);
    EXPECT_FALSE(Shows("Take a ride"));

    // Walks back about 3 units, more than the approach covered, so the next approach counts as a
    // new visit.
    Walk({-1, 0}, 0.6);
    StandByTheBooster();
    EXPECT_TRUE(Shows("Take a ride"));
}

TEST_F(BoosterTest, AnIgnoredBoosterMovesNearerAfterItsGrace) {
    manager->InActiveTime = 2;
    // Three units from the far place and about 23 from the near one, which makes the far place the
    // nearer.
    player.node->SetPosition(kFar + kForward * 3.0f);
    // The move has to fall between 31 and 35 seconds after the player was put here, so an
    // InActiveTime of 2 alone does not trigger it.
    Run(31);
    EXPECT_EQ(booster->Position(), kNear);
    Run(4);
    EXPECT_EQ(booster->Position(), kFar);
}

TEST_F(BoosterTest, OnlyGiftsAddTimeWithoutLimitAndACameraShowCostsNone) {
    booster->buyBooster(100, true, false);
    booster->buyBooster(360, true, false);
    EXPECT_EQ(booster->currentTimer, 460);
    // Without the gift flag the total is held to 180, even though 460 were already on the clock.
    booster->buyBooster(10, false, true);
    EXPECT_EQ(booster->currentTimer, 180);

    CameraManager::instance->SetShowTarget({.target = player.node, .waitTime = 2});
    // Stays within the 2 seconds of the camera show, during which the timer must not lose
    // anything.
    Run(1.5);
    EXPECT_EQ(booster->currentTimer, 180);
}

TEST_F(BoosterTest, TheDriverWearsThePlayersSkinAndTheWingKeepsItsSpeed) {
    SaveManager::SaveSelectedSkin("pirate");
    // The skin was written straight to the save after the map was built, so the panel has to read
    // it again.
    SkinController::instance->skinPanel->Initialize();
    player.wingController->SetActive(true);
    Run(0.5);
    Shot("wing");

    booster->buyBooster(1, true, false);
    const Node& driver = booster->CurrentBoosterAnimator().DriverAnimator->node();
    EXPECT_TRUE(driver.Find("pirate")->IsActiveInHierarchy());
    EXPECT_FALSE(driver.Find("default_male")->IsActiveSelf());
    // The wing's 6.5 stays in force, not the 6.75 that a ride gives on foot.
    EXPECT_FLOAT_EQ(player.movement->speed, 5 * 1.3f);
    Run(1.2);
    EXPECT_FLOAT_EQ(player.movement->speed, 5 * 1.3f);
}

TEST_F(BoosterTest, TheStackGoesAlongOnEveryKind) {
    CarryCrates(3);
    Run(1);
    Shot("carrying");
    for (int kind = 0; kind < 3; ++kind) {
        booster->buyBooster(1.5f, true, false);
        EXPECT_EQ(booster->typeInt, kind);
        const Vec3 from = Feet();
        Steer({-0.8f, -0.6f});
        Run(1);
        EXPECT_GT(Distance(from, Feet()), 6);
        EXPECT_TRUE(player.hands->node().IsInside(booster->node()) && player.hands->IsActiveAndEnabled());
        Shot("riding_" + std::to_string(kind));
        LetGo();
        // With the second of riding and the 0.1 in LetGo this makes 1.7, past the 1.5 bought, so
        // the hands must be back under their usual parent.
        Run(0.6);
        EXPECT_EQ(player.hands->node().Parent(), player.movement->defaultStorageParent);
        // The kind follows the player's level, so raising it by one brings the next kind on the
        // next pass.
        ++ProgressManager::instance->GetProgressDataWithType(ProgressType::Level).progressCurrentLevel;
    }
}

}  // namespace
}  // namespace mall
