/*
 * Tests hired staff at work: helpers who serve tasks, the toilet helper who fetches paper, and the
 * cleaner who carries dishes to a bin. The fixtures build a small shop and keep its tasks, chairs
 * and worker. The tests then call tasks or soil chairs, let game time pass, and judge by where the
 * worker stands, what it holds and how far the work has come. Several tests send the player to the
 * same job to see who gives way.
 */
#include "content/prefabs/people/staff.h"

#include "content/panels/kit/look.h"
#include "content/prefabs/fittings/dining.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "core/pool.h"
#include "engine/animation/animator.h"
#include "engine/text/enum_names.h"
#include "support/engine/shot.h"
#include "support/game/shop_floor_test.h"
#include "world/agents/ai_movement.h"
#include "world/food/chair.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

using namespace prefabs;

constexpr Vec3 kWaitPoint{0, 0, 4};

bool IsNear(Ref<Component> walker, Vec3 point) { return Length(Flattened(walker->Position() - point)) < 0.3f; }

class HelperTest : public ShopFloorTest {
public:
    // Two tasks, on either side of an obstacle.
    void Open(const std::function<TaskHelper&(Node& shop)>& hire) {
        BuildMall([&](Node& shop) {
            area = AddArea<TestArea>(shop, OwnershipType::Pizza);
            AddStation<TestStation>(shop, "Station", AddWaitingLine(shop, {.head = {0, 0, -5}}), nullptr);
            left = AddTaskSpot(shop, "Left", {.at = {-3, 0, 0}, .icon = panels::icons::kPizza});
            right = AddTaskSpot(shop, "Right", {.at = {3, 0, 0}, .icon = panels::icons::kSoda});
            AddBin(shop, {});
            // Hiring comes after both task spots exist, because the toilet helper's callback reads
            // left and right. AssignTasks needs the helper it returns.
            helper = hire(shop);
            AssignTasks(*helper, shop);
        });
        Run(0.2);
    }
    template <class T = TaskHelper>
    void Open() {
        Open([](Node& shop) -> TaskHelper& { return AddStaff<T>(shop, "Helper", {.at = kWaitPoint}); });
    }

    // Waits up to 12 seconds of game time, which has to cover the walk as well as the work.
    bool Completes(Ref<Task> task) {
        return RunUntil([=] { return task->taskCompleted; }, 12);
    }
    // Arriving is not enough: this waits until the progress has left zero, so a test can time the
    // work without the walk.
    bool StartsOn(Ref<Task> task) {
        return RunUntil([=] { return task->progress() > 0; }, 12);
    }

    Ref<Area> area;
    Ref<Task> left, right;
    Ref<TaskHelper> helper;
};

template <class T>
class AnyHelperTest : public HelperTest {};
using HelperKinds = testing::Types<TaskHelper, ClothTaskHelper, FoodTaskHelper>;
TYPED_TEST_SUITE(AnyHelperTest, HelperKinds);

TYPED_TEST(AnyHelperTest, WorksItsTasksInTheOrderTheyCalledAndGoesBackToWait) {
    // The fixture is a dependent base in a typed test, so its members are reached through this->,
    // and Open needs the template keyword.
    this->template Open<TypeParam>();
    const auto helper = this->helper;
    // Right is called before left, so that a helper working in the order of the fields would fail.
    this->right->TaskReady();
    this->left->TaskReady();

    ASSERT_TRUE(this->StartsOn(this->right));
    const double start = Time::Now();
    this->Run(1);
    EXPECT_TRUE(IsNear(helper, this->right->Position()));
    EXPECT_TRUE(helper->animator->IsInState("Work"));
    Shot("helper_working");
    ASSERT_TRUE(this->Completes(this->right));
    // The second already run above counts towards the two that the work takes.
    EXPECT_NEAR(Time::Now() - start, 2, 0.1);

    ASSERT_TRUE(this->Completes(this->left));
    EXPECT_TRUE(IsNear(helper, this->left->Position()));
    this->Run(4);
    EXPECT_TRUE(IsNear(helper, kWaitPoint));
    EXPECT_NEAR(helper->node().EulerAngles().y, 180, 3);
    EXPECT_FALSE(helper->animator->GetBool("isWalking") || helper->animator->GetBool("isWorking"));
}

TEST_F(HelperTest, StuckChecksSlowALongTaskButPileUpNoHandlers) {
    Open();
    // A target of 100 keeps the task from finishing within the 16 seconds run here.
    left->taskFill->targetFillAmount = 100;
    left->TaskReady();
    Run(6);
    const float before = left->progress();
    Run(10);
    // A normal task fills by 1 in two seconds, so ten seconds at that pace would give 5. The
    // expected 4 leaves room for the time that the stuck checks cost.
    EXPECT_NEAR(left->progress() - before, 4, 0.15f);
    // However many checks have passed, a single handler may wait for the arrival.
    EXPECT_EQ(helper->aiMovement->OnDestinationReach.Count(), 1);
}

TEST_F(HelperTest, AStabilizedHelperWorksFromWhereItStands) {
    Open();
    helper->stabilizeHelper = true;
    left->TaskReady();
    // The task is done although its spot at x = -3 is far from the waiting point, where the helper
    // still stands.
    EXPECT_TRUE(Completes(left));
    EXPECT_TRUE(IsNear(helper, kWaitPoint));
}

TEST_F(HelperTest, ATaskStoppedAtTheVeryStartSendsItBackToWhereItStood) {
    // Builds its own shop instead of calling Open, because the task has to be open from the start
    // and stopped before the test runs any time.
    BuildMall([&](Node& shop) {
        left = AddTaskSpot(shop, "Task", {.at = {-3, 0, 0}, .startsOpen = true});
        helper = AddStaff(shop, "Helper", {.at = kWaitPoint});
        AssignTasks(*helper, shop);
    });
    left->StopTask();
    Run(4);
    EXPECT_TRUE(IsNear(helper, kWaitPoint));
    EXPECT_EQ(left->progress(), 0);
}

TEST_F(HelperTest, AFoodHelperWalksBackWhenPushedAndStandsStillThroughAnUpgrade) {
    Open<FoodTaskHelper>();
    left->TaskReady();
    ASSERT_TRUE(StartsOn(left));
    Run(0.5);
    // Three units from the task is too far to work on it. The progress is read after the push, so
    // an equal value later means that nothing was done from a distance.
    helper->node().SetPosition({-3, 0, -3});
    const float progress = left->progress();
    Run(0.4);
    EXPECT_EQ(left->progress(), progress);
    ASSERT_TRUE(Completes(left));
    EXPECT_TRUE(IsNear(helper, left->Position()));

    right->TaskReady();
    Run(0.6);
    // The helper is still on its way to the right task at this moment. It has to stop where it is
    // and let go of the task, not finish the walk.
    area->BeforeOptionChosen(true);
    const Vec3 stoppedAt = helper->Position();
    Run(3);
    EXPECT_TRUE(IsNear(helper, stoppedAt));
    EXPECT_FALSE(helper->cachedTask);
}

class ToiletHelperTest : public HelperTest {
public:
    // Opens the shop in the constructor, so tests of this fixture start with the helper hired and
    // do not call Open themselves.
    ToiletHelperTest() {
        AddPoolTemplate(PoolObjectType::ToiletPaper);
        Open([this](Node& shop) -> TaskHelper& {
            const auto shelf =
                AddSupplyShelf(shop, {.at = {4, 0, 6}, .type = PoolObjectType::ToiletPaper}, [](Node&) {});
            ToiletHelper& hired = AddToiletHelper(shop, {.at = kWaitPoint}, shelf);
            for (const Ref<Task> toilet : {left, right}) AssignToilet(hired, *toilet, toilet->node());
            return hired;
        });
    }
};

TEST_F(ToiletHelperTest, OneLoadOfPaperServesSeveralToilets) {
    left->TaskReady();
    Run(0.5);
    right->TaskReady();
    ASSERT_TRUE(Completes(right));
    // Left called first, yet right is served first here. Two rolls remain after it and one after
    // left, so a single load of three covers both toilets.
    EXPECT_EQ(helper->storage->StoredCount(), 2);
    ASSERT_TRUE(Completes(left));
    EXPECT_TRUE(IsNear(helper, left->Position()));
    Run(4);
    EXPECT_EQ(helper->storage->StoredCount(), 1);
    EXPECT_TRUE(IsNear(helper, kWaitPoint));
}

TEST_F(ToiletHelperTest, APlayerWhoGetsThereFirstUsesTheirOwnRoll) {
    PlayerStorage::instance->Take(Pool::instance->Get(PoolObjectType::ToiletPaper));
    MovePlayerTo(left->Position());
    left->TaskReady();
    ASSERT_TRUE(Completes(left));
    Run(6);
    EXPECT_TRUE(PlayerStorage::instance->IsEmpty());
    // The helper's load is still full, so the roll that was used came from the player.
    EXPECT_TRUE(helper->storage->IsStorageMax());
    EXPECT_TRUE(IsNear(helper, kWaitPoint));
}

// Clothes from a fitting room land on top of whatever the player already carries.
TEST_F(ToiletHelperTest, APlayerCarryingClothesOverTheirRollsGivesUpARollAndKeepsTheClothes) {
    AddPoolTemplate(PoolObjectType::Tshirt);
    PlayerStorage& hands = *PlayerStorage::instance;
    const Ref<Node> roll = Pool::instance->Get(PoolObjectType::ToiletPaper);
    hands.Take(roll);
    // The bundle is a plain node that bears the type's name and holds a pooled shirt. It is taken
    // after the roll and so lies above it.
    const Ref<Node> clothes = player->AddChild(EnumName(PoolObjectType::tshirtParent));
    Pool::instance->Get(PoolObjectType::Tshirt).SetParent(*clothes);
    hands.Take(clothes);

    MovePlayerTo(left->Position());
    left->TaskReady();
    ASSERT_TRUE(Completes(left));
    Run(1);
    // A bundle sent back to the pool would be destroyed, and this reference would then be empty.
    ASSERT_TRUE(clothes);
    ASSERT_EQ(hands.StoredCount(), 1);
    EXPECT_EQ(hands.storedObjects[0], clothes);
    // With the roll gone from below, the clothes move down to the lowest level.
    EXPECT_EQ(clothes->Parent(), hands.SpawnPoints->Child(0));
    EXPECT_FALSE(roll->IsActiveInHierarchy());
    EXPECT_TRUE(helper->storage->IsStorageMax());
}

class CleanerTest : public ShopFloorTest {
public:
    CleanerTest() {
        SupplyTableware(*Pool::instance);
        BuildMall([this](Node& shop) {
            area = AddArea<TestArea>(shop, OwnershipType::Pizza);
            cleaner = AddCleaner(shop, AddBin(shop, {3.5f, 0, 3}));
            // The cleaner sleeps until a test switches it on, so that dishes can be laid out
            // first.
            cleaner->node().SetActive(false);
            AddTable(shop, {.at = {-2, 0, 1}, .cleaner = cleaner});
            AddTable(shop, {.at = {2, 0, -2}, .color = paint::kBlue, .cleaner = cleaner});
            chairs = shop.GetAllInChildren<Chair>();
        });
        waitPoint = cleaner->Position();
    }

    // Dirties the chair with a pooled tray and answers with the chair's own dirtyTray, the node
    // that tests follow to the bin or into the player's hands.
    static Ref<Node> Soil(Ref<Chair> chair) {
        chair->SetChairDirty(Pool::instance->Get(PoolObjectType::Tray));
        return chair->dirtyTray;
    }

    Ref<Area> area;
    Ref<CleanerHelper> cleaner;
    std::vector<Ref<Chair>> chairs;
    Vec3 waitPoint;
};

TEST_F(CleanerTest, OnceHiredItCarriesEveryDishToTheBin) {
    const std::vector dishes{Soil(chairs[0]), Soil(chairs[1]), Soil(chairs[2])};
    // Three of the four chairs are dirty, which leaves the last as the one to offer.
    EXPECT_EQ(Chair::GetAvailableChair(area), chairs[3]);

    cleaner->node().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !cleaner->storage->IsEmpty(); }));
    Run(0.6);
    Shot("cleaner_carrying");
    // A chair is free as soon as its dish is lifted, so the last dish may still be on its way. The
    // seconds after this let it reach the bin.
    ASSERT_TRUE(RunUntil([&] { return Chair::AvailableChairCount(area) == 4; }));
    Run(4);
    for (const Ref<Node> dish : dishes) EXPECT_FALSE(dish->IsActiveInHierarchy());
    EXPECT_TRUE(IsNear(cleaner, waitPoint));
    EXPECT_FALSE(cleaner->animator->GetBool("isCarry"));
}

TEST_F(CleanerTest, ItTurnsBackWhenThePlayerTakesTheDishInPlaceOfOtherGoods) {
    Ref<Chair> reported;
    Chair::OnCleanedByPlayer->Add(listener, [&](Chair& chair) { reported = chair; });
    // The player's hands already hold a tray, which has to make way for the dish.
    PlayerStorage::instance->Take(Pool::instance->Get(PoolObjectType::Tray));
    cleaner->node().SetActive(true);
    const Ref<Node> dish = Soil(chairs[0]);
    // Gives the cleaner time to set off, so that the player takes the dish from under its nose.
    Run(0.4);

    MovePlayerTo(chairs[0]->Position() - kForward * 0.8f);
    Run(1);
    EXPECT_THAT(PlayerStorage::instance->storedObjects, testing::ElementsAre(dish));
    EXPECT_EQ(reported, chairs[0]);
    EXPECT_TRUE(chairs[0]->IsAvailable());
    EXPECT_TRUE(IsNear(cleaner, waitPoint));
}

TEST_F(CleanerTest, APlayerWithAFullStackLeavesTheDish) {
    for (const Ref<Chair> chair : chairs) {
        Soil(chair);
        // Hands each dish over directly, without any walking. The stack is full before the last
        // chair's turn, so that chair keeps its dish.
        chair->TrayToPlayer();
    }
    EXPECT_TRUE(PlayerStorage::instance->IsStorageMax());
    EXPECT_TRUE(chairs.back()->isDirty);
    MovePlayerTo({0, 0, -4});
    Run(0.5);
    Shot("player_with_dishes");
}

}  // namespace
}  // namespace mall
