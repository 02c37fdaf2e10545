/*
 * Bakes walkable meshes from box colliders and walks agents over them, checking where they end up,
 * how they get there and what they report on the way. A test lays its floor and blocks first, then
 * bakes, then adds agents, since the mesh is made from what stands in the scene at the bake.
 * Destinations are taken up as frames run, so the tests step the engine or run it until an agent
 * is done, mostly within a time limit. One test bakes in a child process, where memory is meant to
 * run out.
 */
#include <cstdio>
#include <cstdlib>
#include <new>

#include <gmock/gmock.h>

#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

class NavigationTest : public EngineTest {
protected:
    static BoxCollider& Block(Vec3 center, Vec3 size, NavRole role = NavRole::Obstacle) {
        auto& block = Scene::Root().AddChild("Block", center).Add<BoxCollider>(size);
        block.navigation = role;
        return block;
    }

    // The box is 0.2 thick and sunk by half of that, so its top lies exactly at the centre's
    // height. The size's y runs along z.
    static void Floor(Vec3 center = {}, Vec2 size = {20, 20}) {
        Block(center - kUp * 0.1f, {size.x, 0.2f, size.y}, NavRole::Floor);
    }

    // Across the floor at z = 0, with a doorway in the middle.
    static void WallWithDoorway(float width) {
        // Each half is 10 long with its inner end at width / 2 from the middle: for 1.2 they start
        // at -0.6 and 0.6. A width of 0 closes the wall.
        for (const float side : {-1.0f, 1.0f}) Block({side * (5 + width / 2), 1, 0}, {10, 2, 0.05f});
    }

    static void Bake() { NavMesh::Bake(Scene::Root()); }

    static Ref<NavAgent> Agent(Vec3 at) { return Scene::Root().AddChild("Agent", at).Add<NavAgent>(); }

    // Both are needed: just after SetDestination the path is pending and HasPath is still false,
    // which alone would look like an arrival.
    static bool IsDone(Ref<NavAgent> agent) { return !agent->IsPathPending() && !agent->HasPath(); }

    void ExpectWalk(Ref<NavAgent> agent, Vec3 goal) {
        ASSERT_TRUE(agent->SetDestination(goal));
        ASSERT_TRUE(RunUntil([&] { return IsDone(agent); }));
        EXPECT_LT(Distance(agent->Position(), goal), 0.01f);
    }

    // Two crowds swap sides through one narrow doorway, all heading for a few shared spots.
    std::vector<Vec3> RushTheDoorway() {
        Floor();
        WallWithDoorway(1.2f);
        Bake();
        std::vector<Ref<NavAgent>> agents;
        for (int i = 0; i < 80; ++i) {
            const float side = i % 2 == 0 ? 1 : -1;
            // Rows of 20 from x = -4 to 3.6, at 3 to 6 from the wall, even agents on one side and
            // odd ones on the other. Each heads for x = 0, 0.5 or 1 on the far side, so 80 agents
            // share six spots.
            agents.push_back(Agent({i % 20 * 0.4f - 4, 0, side * static_cast<float>(3 + i / 20)}));
            agents.back()->SetDestination({i % 3 * 0.5f, 0, -side * 5});
        }
        Run(2);
        // Taken in the thick of the crossing, for comparing runs: at the end everyone stands on a
        // shared spot, whichever way they came.
        std::vector<Vec3> midway;
        for (const auto agent : agents) midway.push_back(agent->Position());

        EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(agents, IsDone); }, 12));
        for (const auto agent : agents) EXPECT_LT(Distance(agent->Position(), agent->Destination()), 0.01f);
        return midway;
    }
};

TEST_F(NavigationTest, AgentReportsItsWalkFromPendingToArrival) {
    Floor();
    WallWithDoorway(2);
    Bake();
    const auto agent = Agent({-6, 0, -3});
    ASSERT_TRUE(agent->SetDestination({-6, 0, 3}));
    EXPECT_TRUE(agent->IsPathPending());
    EXPECT_FALSE(agent->HasPath());

    Step();
    EXPECT_TRUE(agent->HasPath());
    // The goal is only 6 away through the wall. By the doorway it is two legs of about 6.3 each.
    EXPECT_NEAR(agent->RemainingDistance(), 12.6f, 0.6f);
    Run(1);
    EXPECT_NEAR(Length(agent->Velocity()), agent->speed, 0.3f);
    EXPECT_GT(glm::dot(agent->node().Forward(), Normalized(agent->Velocity())), 0.95f);

    ASSERT_TRUE(RunUntil([&] { return IsDone(agent); }, 3.5));
    EXPECT_LT(Distance(agent->Position(), {-6, 0, 3}), 1e-3f);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(agent->Velocity(), Vec3{});

    agent->stoppingDistance = 2;
    agent->SetDestination({4, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return IsDone(agent); }));
    EXPECT_NEAR(agent->Position().x, 2, 0.1f);
}

TEST_F(NavigationTest, UnreachableGoalLeavesTheAgentStandingNearItOnAPartialPath) {
    Floor();
    WallWithDoorway(0);
    Bake();
    const auto agent = Agent({2, 0, -6});
    ASSERT_TRUE(agent->SetDestination({2, 0, 6}));
    // A fixed time, as the agent would never count as done: it stands still at the wall but keeps
    // its partial path.
    Run(4);
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Velocity(), Vec3{});
    EXPECT_LT(Distance(agent->Position(), {2, 0, -0.5f}), 0.3f);

    agent->ResetPath();
    // The floor ends at x = 10, so no mesh is near this goal. That is refused at once, unlike a
    // goal that is on the mesh but cut off.
    EXPECT_FALSE(agent->SetDestination({50, 0, 0}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent->SetPath(agent->CalculatePath({50, 0, 0})));
}

TEST_F(NavigationTest, MeshIsThatOfTheFinishedMall) {
    Floor();
    // The bake counts an inactive block as an obstacle too, so the mesh need not change when the
    // shop appears. The block reaches 2 from its middle, as far as the samples below search.
    Block({5, 2, 5}, Vec3(4)).node().SetActive(false);
    Block({-5, 1, 5}, Vec3(2), NavRole::Ignored);
    Block({-5, 1, -5}, Vec3(2)).isTrigger = true;
    Block({5, 0.05f, -5}, {3, 0.1f, 3});
    Bake();
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 2)) << "inside a shop that is not bought yet";
    EXPECT_FALSE(NavMesh::SamplePosition({5, 4, 5}, 2)) << "on its roof";
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 5}, 0.01f)) << "a barrier that will go";
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, -5}, 0.01f)) << "a trigger";
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.1f, -5}, 0.11f)) << "a mat";
    EXPECT_THROW(NavMesh::Bake(Scene::Root().AddChild("Empty")), WiringError);
}

// Recast tells of memory it could not have only as a step that failed, as it tells of a mesh with too many corners.
TEST_F(NavigationTest, AMeshThereIsNoMemoryForRunsOutOfMemoryRatherThanBeingTooLarge) {
    // Where memory runs out, the allocator gives nothing back, as it does under a limit on the process's memory.
    const char* usualOptions = std::getenv("ASAN_OPTIONS");
    // A copy, because setenv may invalidate the text getenv returned. Afterwards the pointer only
    // tells whether the variable was set.
    const std::string usual = usualOptions ? usualOptions : "";
    setenv("ASAN_OPTIONS", (usual + ":allocator_may_return_null=1").c_str(), 1);
    // This style starts the test program afresh for the child, so that the sanitizer reads the
    // changed options; a plain fork would keep those the parent started with.
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const auto bakeAFineFloor = [] {
        Floor();
        try {
            NavMesh::Bake(Scene::Root(), {.cellSize = 1e-5f});  // 2,000,000 cells a side
        } catch (const std::bad_alloc&) {
            std::_Exit(0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::_Exit(1);
        }
        // Each outcome has its own status: 0 for running out of memory, 1 for another error, 2 for
        // a bake that went through. _Exit ends the child without running exit handlers.
        std::_Exit(2);
    };
    EXPECT_EXIT(bakeAFineFloor(), testing::ExitedWithCode(0), "");
    usualOptions ? setenv("ASAN_OPTIONS", usual.c_str(), 1) : unsetenv("ASAN_OPTIONS");
}

TEST_F(NavigationTest, AgentTakesTheRampToTheFloorAboveWithItsFeetOnIt) {
    Floor({}, {20, 30});
    Floor({0, 4, 9}, {20, 12});
    Node& ramp = Scene::Root().AddChild("Ramp", {6, 0, -5});
    ramp.LookAt({6, 4, 3});
    const float length = std::hypot(4.0f, 8.0f);
    // The node sits at the ramp's foot and looks up the slope. The box starts there and is sunk by
    // half its thickness, so its top runs along the line from foot to head.
    ramp.Add<BoxCollider>(Vec3{2, 0.2f, length}, Vec3{0, -0.1f, length / 2}).navigation = NavRole::Floor;
    Bake();

    const auto agent = Agent({-5, 0, 9});
    agent->SetDestination({-5, 4, 9});
    float worstGap = 0;
    ASSERT_TRUE(RunUntil([&] {
        const Vec3 at = agent->Position();
        // The ramp climbs 4 over 8 from z = -5, so at z = -1 the feet belong at 2, and from z = 3
        // on at 4. Heights up to 0.3 are left out: on the ground floor under the upper one the
        // formula would not hold.
        if (at.y > 0.3f) worstGap = std::max(worstGap, std::abs(at.y - std::min(4.0f, (at.z + 5) / 2)));
        return IsDone(agent);
    }));
    EXPECT_LT(Distance(agent->Position(), {-5, 4, 9}), 0.01f);
    EXPECT_LT(worstGap, 0.2f);
    ExpectWalk(agent, {-5, 0, 9});
}

TEST_F(NavigationTest, AgentReachesASeatOffTheMeshBetweenNeighboursAndLeavesItWithoutAJump) {
    Floor();
    Block({0, 0.5f, 0}, {4, 1, 2});
    Bake();
    // Only 0.05 from the block's front at z = -1, closer than the mesh comes to an obstacle. The
    // neighbours sit 0.4 to either side and must not be pushed away.
    const Vec3 seat{0, 0, -1.05f};
    const auto neighbour = Agent(seat + kRight * 0.4f);
    Agent(seat - kRight * 0.4f);
    const auto agent = Agent({3, 0, 6});
    ExpectWalk(agent, seat);
    EXPECT_LT(Distance(neighbour->Position(), seat + kRight * 0.4f), 1e-3f);

    agent->SetDestination({0, 0, -8});
    Step();
    EXPECT_LT(Distance(agent->Position(), seat), 0.1f);
}

TEST_F(NavigationTest, AgentCanBeDisabledCarriedWarpedAndDestroyedInMidWalk) {
    Floor();
    Bake();
    const auto agent = Agent({});
    agent->SetDestination({8, 0, 0});
    Step(10);
    agent->SetEnabled(false);
    EXPECT_TRUE(IsDone(agent));
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    agent->node().SetPosition({-5, 0.6f, 5});
    Step(10);
    // While disabled, the agent leaves its node alone, even 0.6 above the floor. Enabling it sets
    // it back down on the mesh.
    EXPECT_EQ(agent->Position(), Vec3(-5, 0.6f, 5));
    agent->SetEnabled(true);
    EXPECT_NEAR(agent->Position().y, 0, 1e-3f);

    agent->SetDestination({8, 0, 0});
    Step(10);
    agent->node().SetPosition({7, 0, 0});
    // The walk goes on from where the node was put, 1 from the goal. From the old place, half a
    // second would not do.
    EXPECT_TRUE(RunUntil([&] { return IsDone(agent); }, 0.5));

    agent->SetDestination({-8, 0, 0});
    Step(10);
    EXPECT_TRUE(agent->Warp({0, 1, -7}));
    Step(10);
    // Warping also drops the destination; otherwise these ten steps would have carried the agent
    // off towards x = -8.
    EXPECT_LT(Distance(agent->Position(), {0, 0, -7}), 1e-3f);

    agent->SetDestination({-8, 0, 0});
    Step();
    // A new mesh ends the walks begun on the old one, but the agent can be sent off again at once.
    Bake();
    EXPECT_TRUE(IsDone(agent));
    ExpectWalk(agent, {0, 0, 0});

    agent->SetDestination({-8, 0, 0});
    Step();
    Destroy(agent->node());
    Step(2);
}

TEST_F(NavigationTest, AgentsWaitAtTimeScaleZeroAndKeepUpWithLongFrames) {
    Floor();
    WallWithDoorway(1.2f);
    Bake();
    const auto agent = Agent({-3, 0, -3});
    agent->SetDestination({-3, 0, 3});
    Time::SetScale(0);
    Step(5);
    EXPECT_LT(Distance(agent->Position(), {-3, 0, -3}), 1e-3f);
    Time::SetScale(1);
    // The longest steps a frame may take must still lead through the doorway and stop at the goal
    // without overshooting.
    for (int frame = 0; frame < 10; ++frame) engine->Frame(Time::kLongestFrame);
    EXPECT_LT(Distance(agent->Position(), {-3, 0, 3}), 1e-3f);
}

TEST_F(NavigationTest, AgentsThatMeetHeadOnStepAside) {
    Floor();
    Bake();
    const auto east = Agent({-6, 0, 0});
    const auto west = Agent({6, 0, 0});
    east->SetDestination({6, 0, 0});
    west->SetDestination({-6, 0, 0});
    float closest = 12;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Measured in every frame, as the agents are far apart again by the end. Walking
            // straight through each other would bring this close to 0.
            closest = std::min(closest, Distance(east->Position(), west->Position()));
            return IsDone(east) && IsDone(west);
        },
        4.5));
    EXPECT_GT(closest, 0.5f);
}

TEST_F(NavigationTest, CrowdsNeverJamAndWalkTheSameWayInEveryRun) {
    const auto first = RushTheDoorway();
    Relaunch();
    // Compared exactly, not nearly: after a relaunch the same crowd must repeat each position to
    // the last bit, so nothing that differs between runs may steer it.
    EXPECT_EQ(RushTheDoorway(), first);
}

}  // namespace
}  // namespace mall
