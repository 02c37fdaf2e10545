/*
 * Walks customers through a small mall, round a pizza shop at z = 3, and checks where and how each
 * walk ends. The fixture appends the goal passed with each destination event to arrivals, so a
 * test can tell a walk that arrived from one that was merely stopped. A typical test starts a
 * walk, lets Finish run the simulation past its end, then compares the position and arrivals. The
 * last test leaves the customer alone and times a ride along a spline.
 */
#include "support/game/small_mall_test.h"
#include "world/agents/spline_mover.h"

namespace mall {
namespace {

class WalkingTest : public SmallMallTest {
public:
    WalkingTest() {
        Open([](Node& ground) { AddShop(ground, OwnershipType::Pizza, {0, 0, 3}); });
        walker = CustomerAt({});
        movement = walker->aiMovement;
        movement->OnDestinationReach.Add(listener, [this](Vec3 goal) { arrivals.push_back(goal); });
    }

    // The extra 0.4 gives late events or leftover movement time to show in the caller's checks. A
    // failed ASSERT leaves only this helper, so the calling test still goes on.
    void Finish(const RoutineHandle& walk) {
        ASSERT_TRUE(RunUntil([&] { return !walk.IsRunning(); }));
        Run(0.4);
    }

    float DistanceTo(Vec3 point) const { return Length(Flattened(walker->Position() - point)); }

    Ref<Customer> walker;
    Ref<AIMovement> movement;
    std::vector<Vec3> arrivals;
};

TEST_F(WalkingTest, GoesRoundFurnitureSettlesOnTheSpotAndTurns) {
    const Vec3 goal{0, 0, 6};
    const RoutineHandle walk = walker->WalkTo(goal, goal + kRight);
    // Looks at x as the customer draws level with the shop. The straight line from the origin to
    // the goal keeps x at 0, so 1.2 to one side proves a detour.
    ASSERT_TRUE(RunUntil([&] { return walker->Position().z > 3; }));
    EXPECT_GT(std::abs(walker->Position().x), 1.2f);
    EXPECT_TRUE(movement->IsMoving());

    Finish(walk);
    EXPECT_LT(DistanceTo(goal), 0.001f);
    EXPECT_NEAR(walker->node().EulerAngles().y, 90, 1);
    EXPECT_THAT(arrivals, testing::ElementsAre(goal));
    EXPECT_FALSE(movement->agent->IsEnabled());
}

// The first walk is 2 units long, so this covers its set-off, its travel, its arrival and its settling.
TEST_F(WalkingTest, TheLatestGoalWinsWheneverItIsGiven) {
    const Vec3 second{-5, 0, -2};
    for (int frames = 0; frames < 60; ++frames) {
        movement->agent->Warp({});
        const RoutineHandle earlier = walker->WalkTo({2, 0, 0});
        Step(frames);
        Finish(walker->WalkTo(second));
        ASSERT_LT(DistanceTo(second), 0.001f) << "after " << frames << " frames";
        // Looks only at the newest entry, because with a long enough delay the earlier walk has
        // already added its own goal.
        ASSERT_EQ(arrivals.back(), second);
        ASSERT_FALSE(earlier.IsRunning());
    }
}

TEST_F(WalkingTest, AnUnreachableGoalIsGivenUpOrPushedThroughTo) {
    Finish(walker->WalkTo(kVault));
    EXPECT_GT(DistanceTo(kVault), 1.5f);
    EXPECT_EQ(CountLogged("STUCK STOP"), 1);

    movement->passThroughWhenStuck = true;
    Finish(walker->WalkTo(kVault));
    EXPECT_LT(DistanceTo(kVault), 0.01f);
    EXPECT_EQ(CountLogged("STUCK PASS-THROUGH"), 1);
    // The walk that was given up reports its goal too, so arrivals alone does not prove that the
    // customer got there.
    EXPECT_THAT(arrivals, testing::ElementsAre(kVault, kVault));
}

TEST_F(WalkingTest, AnInterruptedWalkHaltsWithoutArriving) {
    const std::function<void(RoutineHandle)> interruptions[] = {
        [&](RoutineHandle) { movement->StopMoving(); },
        [&](RoutineHandle) { movement->AgentActivation(false); },
        [&](RoutineHandle walk) { walk.Stop(); },
    };
    for (const auto& interrupt : interruptions) {
        movement->agent->Warp({});
        const RoutineHandle walk = walker->WalkTo({-8, 0, 0});
        Run(0.4);
        interrupt(walk);
        // Taken right after the interruption, so any drift while Finish runs breaks the exact
        // comparison.
        const Vec3 stoppedAt = walker->Position();
        Finish(walk);
        EXPECT_EQ(walker->Position(), stoppedAt);
        EXPECT_FALSE(movement->IsMoving());
    }
    EXPECT_THAT(arrivals, testing::IsEmpty());
}

TEST_F(WalkingTest, OneWhoWasPooledInMidStrideWalksAgain) {
    walker->WalkTo({-8, 0, 0});
    Run(0.5);
    walker->SendBack();
    // Refills the pool, then draws customers until this same one is in use again, still carrying
    // whatever its broken-off walk left behind.
    Pool::instance->FillPool(PoolObjectType::Customer, 1);
    while (IsPooled(walker)) CustomerAt({});

    Finish(walker->WalkTo({3, 0, 0}));
    EXPECT_THAT(arrivals, testing::ElementsAre(Vec3{3, 0, 0}));
}

TEST_F(WalkingTest, APredicateEndsTheWalkEarlyAndThePlainWalkGoesAllTheWay) {
    const Vec3 goal{-9, 0, 0};
    Finish(walker->StartRoutine(movement->MoveToPoint(goal, {}, 0.5f, [&] { return walker->Position().x < -2; })));
    EXPECT_NEAR(walker->Position().x, -2, 0.2f);
    // Ending by predicate still counts as an arrival. The basic walk below calls its own callback
    // instead, so the count stays at 1.
    EXPECT_EQ(arrivals.size(), 1U);

    bool ended = false;
    Finish(walker->StartRoutine(movement->MoveToPointBasic(goal, [&] { ended = true; })));
    EXPECT_TRUE(ended);
    EXPECT_LT(DistanceTo(goal), 0.01f);
    EXPECT_EQ(arrivals.size(), 1U);
}

TEST_F(WalkingTest, ASplineMoverTakesItsDurationFromEndToEnd) {
    Node& car = Scene::Root().AddChild("Car");
    car.Add<SplineFollower>().spline = Spawn<Spline>(std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}});
    const Job ride = car.Add<SplineMover>().Move(0, 1, 2, Ease::Linear);
    // Linear over 10 units in 2 seconds: x is 5 after 1 second, and 2.1 seconds is past the end.
    Run(1);
    EXPECT_NEAR(car.Position().x, 5, 0.2f);
    Run(1.1);
    EXPECT_FALSE(ride.IsRunning());
    EXPECT_NEAR(car.Position().x, 10, 0.01f);
}

}  // namespace
}  // namespace mall
