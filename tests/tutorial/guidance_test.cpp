// The opening of a later map, the compass and the one-time hints, in a mall of stalls.
#include "content/scenes/builder/lessons.h"
#include "core/save_manager.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/maps/prestige_data.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/storage/prefs.h"
#include "player/player_movement.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "support/game/stalls.h"
#include "tutorial/compass_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

using namespace prefabs;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The order of hats, toys and skis is the order of the opening. The tests rely on it: owning skis
// puts the player past the opening, and buying skis brings on the abilities lesson.
void LayOutLaterMap(MapBuilder& map) {
    Storey& ground = map.Floor({{-16, 0}, {16, 18}});
    map.Entrance(ground, 0);
    auto& hats = map.Shop(kHats, ground, {-10.5f, 11});
    auto& toys = map.Shop(kToys, ground, {0, 11});
    auto& skis = map.Shop(kSkis, ground, {10.5f, 11});
    TeachOpening(map, hats, toys, skis);
    TeachAbilities(map, skis);
}

bool IsDone(Tutorial lesson) { return TutorialManager::IsTutorialAlreadyDone(lesson); }
int Money() { return CurrencyManager::instance->GetWholeValue(CurrencyType::Money); }
// The ground floor runs from z 0 to 18, so the street lies on the negative side.
bool IsInside() { return PlayerMovement::instance->Position().z > 0; }
// For a node that exists, whether shown or hidden. A name that is not in the scene cannot be asked
// about.
bool IsThere(std::string_view name) { return Scene::FindNode(name)->IsActiveInHierarchy(); }

class LaterMapTest : public MallTest {
public:
    // Builds the same layout on what the last run saved.
    void Return() {
        Relaunch();
        OpenMall(LayOutLaterMap);
    }
};

TEST_F(LaterMapTest, TheOpeningLeadsFromTheMoneyToTheFirstShop) {
    OpenMall(LayOutLaterMap);
    Run(0.5);
    EXPECT_TRUE(Shows("Walk over the money"));

    ASSERT_TRUE(PlayUntil([] { return IsDone(Tutorial::ShopOpenTutorial); }, 30));
    // The pile is worth 90. The comparison is exact, so a single note left lying would fail it.
    EXPECT_EQ(Money(), 90 - kPrice) << "the magnet brings in the whole pile";
    EXPECT_FALSE(IsThere("Ceremony"));

    ASSERT_TRUE(PlayUntil([] { return IsDone(Tutorial::BurgerTutorial); }, 30));
    Run(1);
    EXPECT_TRUE(IsThere("Doorway"));
    EXPECT_THAT(TutorialManager::instance->Arrows(), testing::IsEmpty());
    EXPECT_FALSE(TutorialManager::instance->CurrentHint());
}

TEST_F(LaterMapTest, AnUnfinishedOpeningBeginsAnewFromNothing) {
    SaveManager::SaveCurrency(CurrencyType::Money, 70);
    // An opening broken off halfway, with 70 in hand and 20 paid in at the door. Both must go back
    // to 0, since the opening hands out its money again.
    SaveManager::SaveOwnershipPayment("mallDoor1_1", 20);
    OpenMall(LayOutLaterMap);
    Run(0.5);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(TutorialManager::instance->shopOpenOwnership->paymentPoint->spend, 0);
    EXPECT_FALSE(IsInside());
}

TEST_F(LaterMapTest, WhoeverHasGotFurtherStartsInsideWithNoLessonAndNoPile) {
    // The first has just opened the door. The second has only skis in its save, with neither the
    // door nor toys, and must still be let in.
    for (const char* owned : {"mallDoor1_1", "skis1_1"}) {
        SCOPED_TRACE(owned);
        // Removes the door saved by the first round, so that the second really stands on skis
        // alone.
        Prefs::DeleteAll();
        SaveManager::SaveOwnership(owned, 1);
        Return();
        Run(0.5);
        EXPECT_TRUE(IsInside());
        EXPECT_FALSE(IsThere("Ceremony"));
        EXPECT_FALSE(TutorialManager::instance->CurrentHint());
        EXPECT_THAT(MoneyManager::instance->distanceList, testing::IsEmpty());
    }
    // The later shop opens what comes before it, but only for the scene.
    EXPECT_TRUE(IsThere("toys"));
    // The scene is still that of the second round, in which toys is open although the save does
    // not own it.
    EXPECT_EQ(SaveManager::LoadOwnership("toys1_1"), 0);
}

TEST_F(LaterMapTest, TheFingerGoesForGoodOnceThePlayerWalks) {
    OpenMall(LayOutLaterMap);
    const Ref<Node> finger = TutorialManager::instance->guideFinger;
    TutorialManager::instance->OpenGuideFinger();
    Run(1);
    EXPECT_TRUE(Shows("Drag to move"));

    Play(1);
    // Brings the finger back by hand at full size. It is checked without a frame in between, so
    // the finger has to shrink as it is switched on.
    finger->SetActive(false);
    finger->SetLocalScale(1).SetActive(true);
    EXPECT_EQ(finger->LocalScale(), Vec3(0));
}

TEST_F(LaterMapTest, TheAbilitiesAreExplainedOnce) {
    SaveManager::SaveOwnership("mallDoor1_1", 1);
    OpenMall(LayOutLaterMap);
    Run(2);
    // The door alone must not bring the abilities; they come with skis.
    EXPECT_FALSE(Shows("Abilities"));

    Buy("skis1_1");
    ASSERT_TRUE(RunUntil([&] { return Shows("earns you tokens"); }, 10));
    Run(1);
    Shot("abilities_lesson");
    Tap("Got it");

    Return();
    Run(3);
    // Only the explanation is gone after the return. The abilities themselves stay on the screen.
    EXPECT_TRUE(Shows("Abilities"));
    EXPECT_FALSE(Shows("earns you tokens"));
}

TEST_F(LaterMapTest, TheIslandsLessonEndsOnceAnIslandIsOpenedAndLeavesTheMapButton) {
    SaveManager::SaveOwnership("mallDoor1_1", 1);
    // Filled while the mall is being built and used after it, so it has to live outside the
    // callback.
    Ref<MapSceneForGameScene> islands;
    OpenMall([&](MapBuilder& map) {
        LayOutLaterMap(map);
        AddPopup(map.managers.ui, PopupType::MapTutorialPanel, {.title = "See the islands"});
        islands = map.scene.AddChild("Islands").Add<MapSceneForGameScene>();
        islands->tutorialBlackOut = islands->node().AddChild("BlackOut");
        // The view starts closed, so that the test decides when the player opens it.
        islands->node().SetActive(false);
        auto& activator = map.scene.AddChild("Activator").Add<PrestigeObjectsActivator>();
        activator.mapButton = map.scene.AddChild("MapButton");
        activator.mapButton->SetActive(false);
        activator.tutorialForMapButton = Tutorial::MapTutorial;
    });
    const Ref<TutorialManager> lessons = TutorialManager::instance;
    // With OnTheEnd the lesson is saved when it is over and not as it begins. The wait for IsDone
    // further down depends on that.
    lessons->StartRoutine(lessons->TutorialRoutine(Tutorial::MapTutorial, SaveMethod::OnTheEnd));
    ASSERT_TRUE(RunUntil([&] { return Shows("See the islands"); }));
    EXPECT_EQ(Prefs::GetInt("lastOpenedMap"), -1);

    islands->node().SetActive(true);
    // Two seconds with the view open and no island chosen: this alone must neither end the lesson
    // nor bring the button.
    Run(2);
    EXPECT_TRUE(IsThere("BlackOut"));
    EXPECT_FALSE(IsThere("MapButton"));

    *IslandEarning::IslandPanelOpened = true;
    ASSERT_TRUE(RunUntil([] { return IsDone(Tutorial::MapTutorial); }, 1));
    EXPECT_FALSE(IsThere("BlackOut"));
    EXPECT_TRUE(IsThere("MapButton"));
}

// ---- The compass

class CompassTest : public MallTest {
public:
    // With the door open, and these on sale in this order.
    CompassTest() {
        // Has to be saved before the mall opens, which then starts with the door behind the
        // player.
        SaveManager::SaveOwnership("mallDoor1_1", 1);
        OpenMall([this](MapBuilder& map) {
            Storey& ground = map.Floor({{-16, 0}, {16, 18}});
            Storey& upper = map.UpperFloor({{-12, 26}, {12, 42}}, {8, 36});
            map.Entrance(ground, 0);
            map.OnSaleAtOnce(9);
            auto& toys = map.Shop(kToys, ground, {10.5f, 11});
            // The items of a braced list are evaluated from left to right, so the things are built
            // in this order. The tests use the positions: 0 toys, 1 escalator, 2 skis, 3 hats.
            onSale = {toys.ownership, map.Escalator(ground, upper, 0).After().ownership,
                      map.Shop(kSkis, upper, {-5, 35}).After().ownership,
                      map.Shop(kHats, ground, {-10.5f, 11}).After().ownership};
        });
        Run(2);
        // EXPECT and not ASSERT, because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(RunUntil(Walker::CanSteer));
    }

    // The ids in the order the compass holds its targets, which is part of what the tests compare.
    static std::vector<std::string> Targets() {
        std::vector<std::string> ids;
        for (const Ref<Node> target : CompassManager::Instance->cachedTargetTransforms) {
            ids.push_back(target->Get<OwnershipBase>()->ownershipID);
        }
        return ids;
    }

    std::vector<Ref<OwnershipBase>> onSale;
};

TEST_F(CompassTest, ChoosesStagesThenExperienceThenHelpers) {
    struct Case {
        std::array<int, 4> exp;  // of toys, escalator, skis and hats
        int most;
        bool hatsIsHelper, hidesToys;
        std::vector<std::string> expected;
    };
    // In the first row the escalator leads although its 1 is the lowest; skis with 30 and hats
    // with 20 follow, and toys with 10 falls to the limit of 3. In the third, skis with 30 lies
    // below the escalator's 40 and is not reached, and hats comes last as a helper in spite of its
    // 99. In the fourth, toys and skis give no experience and follow in the order of sale.
    const Case cases[] = {
        {{10, 1, 30, 20}, 3, false, false, {"escalator", "skis", "hats"}},
        {{10, 1, 30, 20}, 0, false, false, {}},
        {{50, 40, 30, 99}, 5, true, false, {"escalator", "toys", "hats"}},  // the pass ends at the stage
        {{0, 1, 0, 20}, 5, false, false, {"escalator", "hats", "toys", "skis"}},
        {{0, 1, 0, 20}, 5, false, true, {"escalator", "hats"}},  // and the last at one that is kept off
    };
    for (const Case& each : cases) {
        // Every setting a case depends on is written anew, so no row inherits anything from the
        // one before.
        for (std::size_t index = 0; index < onSale.size(); ++index) onSale[index]->paymentPoint->exp = each.exp[index];
        onSale.back()->isHelper = each.hatsIsHelper;
        onSale.front()->dontAddToCompass = each.hidesToys;
        CompassManager::Instance->maxTargetCount = each.most;
        CompassManager::Instance->CheckOwnerships();
        EXPECT_THAT(Targets(), ElementsAreArray(each.expected));
        // The button shows exactly when there is something to point at; the limit of 0 in the
        // second row hides it.
        EXPECT_EQ(IsThere("Compass"), !each.expected.empty());
    }
}

TEST_F(CompassTest, APressFliesOverThemFromTheTopFloorDown) {
    onSale[2]->paymentPoint->exp = 50;
    onSale[3]->paymentPoint->exp = 20;
    // CheckOwnerships is not called here. The compass has to notice the new experience by itself
    // in this time.
    Run(5);
    Tap("Compass");
    // By choice alone the escalator would come first. The press puts skis ahead of it, as skis is
    // on the upper floor.
    EXPECT_THAT(Targets(), ElementsAre("skis", "escalator", "hats"));
    EXPECT_EQ(CameraManager::instance->cameraShowOrder.size(), 3u);
    EXPECT_FALSE(IsThere("Compass"));

    // The button stays away during the flight, so its return marks the end, when the camera must
    // be free again.
    EXPECT_TRUE(RunUntil([] { return IsThere("Compass"); }, 15));
    EXPECT_FALSE(CameraManager::instance->IsCameraBusy());
}

}  // namespace
}  // namespace mall
