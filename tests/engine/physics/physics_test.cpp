/*
 * Moves one player about a floor and compares triggers, character controller, rigid body and
 * raycasts with positions worked out by hand. The player carries a box, a controller and a body at
 * once, and SetWalking decides which of them is in charge. Walk and StepPhysics advance by physics
 * steps, while tests that call controller.Move directly move the player without any step passing.
 * Trigger events are read from Sensor counters after stepping.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;

// Can sit on either side of a visit, on the volume's node or on the visitor's. onEnter runs in the
// middle of the report, which lets a test change the scene there.
struct Sensor : Component {
    int entered = 0, stayed = 0, left = 0;
    std::function<void()> onEnter;

    void OnTriggerEnter(Collider&) override {
        ++entered;
        if (onEnter) onEnter();
    }
    void OnTriggerStay(Collider&) override { ++stayed; }
    void OnTriggerExit(Collider&) override { ++left; }
};

class PhysicsTest : public EngineTest {
protected:
    // The members declared further down are already built when this body runs, so the controller,
    // box and body can be switched here.
    PhysicsTest() { SetWalking(true); }

    static BoxCollider& Box(Vec3 center, Vec3 size) {
        return Scene::Root().AddChild("Box", center).Add<BoxCollider>(size);
    }

    static Ref<Sensor> Trigger(Vec3 center) {
        BoxCollider& volume = Box(center, Vec3(2));
        volume.isTrigger = true;
        return volume.node().Add<Sensor>();
    }

    // Rising along +Z from z = 2, ten metres long.
    static void Ramp(float degrees) {
        // The box is shifted by half its thickness and half its length, so the node lies on the
        // lower edge of the top face and the slope turns about that edge.
        Node& ramp = Scene::Root().AddChild("Ramp", {0, 0, 2}).SetEulerAngles({-degrees, 0, 0});
        ramp.Add<BoxCollider>(Vec3{4, 0.2f, 10}, Vec3{0, -0.1f, 5});
    }

    // Keeps just one of controller and box enabled. The body is kinematic while walking, so that
    // it does not fall or drift on its own under the controller.
    void SetWalking(bool walking) {
        controller.SetEnabled(walking);
        box.SetEnabled(!walking);
        body.isKinematic = walking;
    }

    // Counts physics steps and not frames, because a frame of a sixtieth is shorter than a step of
    // 0.02 s and some frames contain none. Needs a time scale above zero, or the count would not
    // advance.
    void StepPhysics(int steps = 1) {
        const auto last = Time::PhysicsStepCount() + steps;
        while (Time::PhysicsStepCount() < last) Step();
    }

    void Walk(Vec3 distance) {
        // Ten moves to the metre: 3 m make 30 moves of 0.1 m. A diagonal {4, 0, 4} is 5.66 m long
        // and makes 57 slightly shorter moves, so rounding changes the stride but not the total. A
        // zero distance makes no move.
        const int steps = static_cast<int>(std::lround(Length(distance) * 10));
        for (int i = 0; i < steps; ++i) {
            controller.Move(distance / static_cast<float>(steps));
            StepPhysics();
        }
    }

    // One metre thick and centred at -0.5, so its top is at y = 0 and the player's y reads as
    // height above the floor.
    BoxCollider& floor = Box({0, -0.5f, 0}, {40, 1, 40});
    Node& player = Scene::Root().AddChild("Player");
    // Raised by half its height, which puts the node's position at the player's feet.
    BoxCollider& box = player.Add<BoxCollider>(Vec3{0.7f, 1.6f, 0.7f}, Vec3{0, 0.8f, 0});
    CharacterController& controller = player.Add<CharacterController>();
    RigidBody& body = player.Add<RigidBody>();
};

TEST_F(PhysicsTest, TriggerTellsBothSidesOfAVisitAlsoWhileStandingStill) {
    const auto pad = Trigger({0, 1, 3});
    const Sensor& visitor = player.Add<Sensor>();
    Walk({0, 0, 3});
    SetWalking(false);
    // The volume spans z from 2 to 4 and the player now stands at 3. Taken after the switch to the
    // body, so the ten stays counted next come from a player that does not move.
    const int stayed = pad->stayed;
    StepPhysics(10);
    EXPECT_EQ(pad->stayed, stayed + 10);
    EXPECT_EQ(pad->left, 0);

    SetWalking(true);
    Walk({0, 0, 3});
    EXPECT_THAT((std::array{pad->entered, pad->left, visitor.entered, visitor.left}), testing::Each(1));
}

TEST_F(PhysicsTest, SwappingControllerForBodyReportsNothing) {
    const auto around = Trigger({0, 1, 0});
    // Touches a corner of the box, but not the capsule.
    const auto grazed = Trigger({1.3f, 1, 1.3f});
    for (const bool walking : {true, false, true, false}) {
        SetWalking(walking);
        StepPhysics(3);
    }
    EXPECT_EQ(around->entered, 1);
    EXPECT_EQ(around->left, 0);
    // The volume's nearest corner is at (0.3, 0.3), 0.42 m from the player's axis and so outside a
    // radius of 0.35 m, while the box reaches 0.35 m along both axes. Zero holds with the box
    // enabled too, so the swap does not change the shape that triggers see.
    EXPECT_EQ(grazed->entered, 0);
    EXPECT_LT(Length(player.Position()), 1e-3f);
}

TEST_F(PhysicsTest, TriggerThatIsSwitchedOffAndOnIsEnteredAgain) {
    const auto pad = Trigger({0, 1, 0});
    StepPhysics();
    // No physics step falls between the two calls, yet the visit starts anew. Switching off sends
    // no exit, so left stays at 0.
    pad->node().Get<Collider>()->SetEnabled(false);
    pad->node().Get<Collider>()->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(pad->entered, 2);
    EXPECT_EQ(pad->left, 0);
}

TEST_F(PhysicsTest, TriggerIsFollowedWhenItMovesOrShrinksAway) {
    const auto pad = Trigger({15, 1, 15});
    StepPhysics();
    pad->node().SetPosition({0, 1, 0});
    StepPhysics();
    EXPECT_EQ(pad->entered, 1);
    // Shrinking to nothing ends the visit with an exit, unlike switching the collider off.
    pad->node().SetLocalScale(0);
    StepPhysics();
    EXPECT_EQ(pad->left, 1);
}

TEST_F(PhysicsTest, CallbackMayDestroyTriggersAndVisitor) {
    const auto first = Trigger({0, 1, 0});
    const auto second = Trigger({0, 1, 0});
    const auto third = Trigger({0, 1, 0});
    first->onEnter = [=] { Destroy(second->node()); };
    third->onEnter = [this] { Destroy(player); };
    StepPhysics(2);
    // The player is destroyed in the step in which it enters, so this one stay comes from that
    // same step, after first's enter and before third is told. For third, the stay that would
    // follow its enter is dropped because the visitor is gone.
    EXPECT_EQ(first->stayed, 1);
    EXPECT_EQ(third->entered, 1);
    EXPECT_EQ(third->stayed, 0);
}

TEST_F(PhysicsTest, KinematicBodySetsOffTriggersAndStopsNobody) {
    const auto door = Trigger({0, 1, 5});
    Scene::Root().AddChild("Customer", {0, 0, 5}, [](Node& customer) {
        customer.Add<RigidBody>().isKinematic = true;
        customer.Add<CapsuleCollider>(0.3f, 1.6f);
    });
    StepPhysics();
    // Checked before the player walks through the same volume, so the one entry is the customer's.
    EXPECT_EQ(door->entered, 1);
    Walk({0, 0, 8});
    EXPECT_NEAR(player.Position().z, 8, 1e-3f);
}

TEST_F(PhysicsTest, ControllerSlidesAlongAWallAndNeverTunnels) {
    Box({0, 1, 2}, {20, 2, 0.02f});
    Walk({4, 0, 4});
    // The wall's near face is at 2 - 0.01 = 1.99, and a radius of 0.35 m leaves the centre at
    // 1.64. The sideways part of the walk is kept in full, so x still reaches 4.
    EXPECT_LT(Distance(player.Position(), {4, 0, 1.64f}), 0.01f);
    // One move of 10 m against a wall 0.02 m thick: testing only the end position would miss it.
    controller.Move({0, 0, 10});
    EXPECT_NEAR(player.Position().z, 1.64f, 0.01f);
}

TEST_F(PhysicsTest, ControllerClimbsOnlyLowStepsAndGentleSlopes) {
    struct Case {
        const char* name;
        std::function<void()> build;
        float height;
    };
    // On the 30 degree ramp the surface at z = 6 is 4 * tan 30 = 2.31 m high. The round bottom of
    // the capsule touches it uphill of its axis, which lifts the feet by another 0.35 / cos 30 -
    // 0.35 = 0.05 m, giving 2.36.
    const Case cases[] = {
        {"kerb", [] { Box({0, 0.125f, 6}, {4, 0.25f, 8}); }, 0.25f},
        {"bench", [] { Box({0, 0.25f, 6}, {4, 0.5f, 8}); }, 0},
        {"ramp", [] { Ramp(30); }, 2.36f},
        {"cliff", [] { Ramp(60); }, 0},
    };
    for (const auto& [name, build, height] : cases) {
        SCOPED_TRACE(name);
        build();
        Walk({0, 0, 6});
        EXPECT_NEAR(player.Position().y, height, 0.02f);
        // The feet must be close above something solid, so a player hanging in the air at the
        // right height would fail.
        EXPECT_TRUE(Physics::Raycast({player.Position(), -kUp}, 0.2f));
        Walk({0, 0, -6});
        EXPECT_NEAR(player.Position().y, 0, 1e-3f);
        EXPECT_TRUE(controller.IsGrounded());

        // Each build adds a single node after the floor and the player, so the last child is the
        // obstacle. Where the way was barred, the walk back went past the start, hence the reset
        // of the position.
        Destroy(Scene::Root().Children().back());
        player.SetPosition({});
    }
}

// Pressed head-on against the end of a table, where a step half sideways would be free, it means to pass it; against
// its front, or a wall, it means to stop.
TEST_F(PhysicsTest, ControllerSlipsRoundTheEndOfWhatItMeetsHeadOn) {
    struct Case {
        const char* name;
        float width, x, slipAngle;
        bool passes;
    };
    // A table 1.2 m wide ends at x = 0.6, so the first two cases press with the player's axis
    // right on the edge and the third 0.15 m inside it. The wall reaches to x = 10, far from the
    // player at 2.
    const Case cases[] = {
        {"at the end", 1.2f, 0.6f, 60, true},
        {"at the end, not slipping", 1.2f, 0.6f, 0, false},
        {"a little short of the end", 1.2f, 0.45f, 60, false},
        {"at the middle", 1.2f, 0, 60, false},
        {"at a wall", 20, 2, 60, false},
    };
    for (const auto& [name, width, x, slipAngle, passes] : cases) {
        SCOPED_TRACE(name);
        BoxCollider& table = Box({0, 0.4f, 2}, {width, 0.8f, 0.8f});
        controller.slipAngle = slipAngle;
        player.SetPosition({x, 0, 0});
        // Forty moves of 0.1 m are enough to get past the far side at z = 2.4. Overlap is tested
        // after each move, so slipping may not cut the corner.
        for (int step = 0; step < 40; ++step) {
            controller.Move({0, 0, 0.1f});
            ASSERT_FALSE(Overlap(controller.WorldShape(), table.WorldShape()));
        }
        EXPECT_EQ(player.Position().z > 2.5f, passes);
        // A player that is stopped must not have crept sideways either.
        if (!passes) EXPECT_NEAR(player.Position().x, x, 0.01f);

        Destroy(table.node());
        StepPhysics();
    }
}

// A gap between two boxes that is narrower than the body, by a few centimetres or by one, is closed: walked into at
// any of the player's speeds, the player stops at its mouth and goes into neither side further than a touch; put down
// inside it, the player is not held there but walks out at either end. A gap a centimetre wider than the body is walked
// through.
TEST_F(PhysicsTest, ControllerStopsAtTheMouthOfAGapNarrowerThanItselfAndPassesAWiderOne) {
    constexpr float kMouth = 2, kLength = 2, kTouch = 0.01f;
    controller.slipAngle = 60;
    const float radius = controller.WorldCapsule().radius;
    // Walking, on a booster and with the wing.
    for (const float stride : {0.101f, 0.136f, 0.131f}) {
        for (const float gap : {0.75f, 0.71f, 0.69f, 0.68f, 0.67f, 0.66f, 0.65f, 0.6f, 0.55f}) {
            SCOPED_TRACE(testing::Message() << gap << " m wide, " << stride << " m a step");
            std::vector<Ref<BoxCollider>> sides;
            // Each side is 1 m wide, so the extra 0.5 puts its inner face at half the gap from the
            // middle line.
            for (const float side : {-1.0f, 1.0f})
                sides.push_back(Box({side * (gap / 2 + 0.5f), 0.5f, kMouth + kLength / 2}, {1, 1, kLength}));
            player.SetPosition({});
            for (int step = 0; step < 60; ++step) {
                controller.Move({0, 0, stride});
                for (const auto& side : sides) {
                    // Empty when the shapes are apart, which counts as a depth of 0.
                    const auto contact = Penetrate(controller.WorldCapsule(), side->WorldShape());
                    ASSERT_LE(contact ? contact->depth : 0, kTouch) << "at z " << player.Position().z;
                }
            }
            // A circle resting on two edges has its centre sqrt(r² - gap²/4) in front of them.
            // With r = 0.35 and a gap of 0.6 that is 0.18 m, so the player has to stop by z =
            // 1.82, plus the touch allowed.
            if (gap > 2 * radius) {
                EXPECT_GT(player.Position().z, kMouth + kLength + radius);
            } else {
                // Resting on both edges of the mouth.
                EXPECT_LT(player.Position().z, kMouth - std::sqrt(radius * radius - gap * gap / 4) + kTouch);
                // Put down inside it, as when furniture is bought around the player, it walks out either way.
                for (const float way : {1.0f, -1.0f}) {
                    SCOPED_TRACE(way > 0 ? "put down inside, walking on" : "put down inside, walking back");
                    player.SetPosition({0, 0, kMouth + kLength / 2});
                    for (int step = 0; step < 60; ++step) controller.Move({0, 0, way * stride});
                    // Multiplying by way lets one comparison serve both directions: the player
                    // must end more than 1 + 0.35 m from the middle of the gap, clear of its end.
                    EXPECT_GT(way * (player.Position().z - kMouth - kLength / 2), kLength / 2 + radius);
                }
            }
            for (const auto& side : sides) Destroy(side->node());
            StepPhysics();
        }
    }
}

// A tool that steps the player by hand gets a step's time: a walk that goes at a speed covers a step's way, at the time
// of the last step; and no clock moves for it.
TEST_F(PhysicsTest, MovingByHandAsInAStepTakesAStepsTime) {
    constexpr float kSpeed = 5;
    struct Walker : Component {
        double stepTime = -1;
        void FixedUpdate() override { stepTime = Time::Now(); }
        void Walk() { node().Get<CharacterController>()->Move({0, 0, kSpeed * Time::Delta()}); }
    };
    Walker& walker = player.Add<Walker>();
    // Four frames of a sixtieth: the last step, at 0.06 s, lies behind the frame's time.
    Step(4);
    const float frame = Time::Delta();
    const double now = Time::Now(), real = Time::Real();
    const auto frames = Time::FrameCount(), steps = Time::PhysicsStepCount();
    // If frame and step were equally long, or the last step fell on the frame's time, the checks
    // below could not tell the two clocks apart.
    ASSERT_NE(frame, Time::kPhysicsStep);
    ASSERT_GT(walker.stepTime, 0);
    ASSERT_GT(now, walker.stepTime);
    {
        const Time::AsInPhysicsStep inStep;
        EXPECT_EQ(Time::Delta(), Time::kPhysicsStep);
        EXPECT_EQ(Time::Now(), walker.stepTime);
        walker.Walk();
        EXPECT_NEAR(player.Position().z, kSpeed * Time::kPhysicsStep, 1e-5f);
        {
            const Time::AsInPhysicsStep nested;
        }
        // The end of the nested scope must not bring the frame's time back while the outer one
        // lasts.
        EXPECT_EQ(Time::Delta(), Time::kPhysicsStep);
    }
    EXPECT_EQ(Time::Delta(), frame);
    EXPECT_EQ(Time::Now(), now);
    EXPECT_EQ(Time::Real(), real);
    EXPECT_EQ(Time::FrameCount(), frames);
    EXPECT_EQ(Time::PhysicsStepCount(), steps);
    walker.Walk();
    // The first walk covered 5 * 0.02 = 0.1 m and this one 5 / 60 = 0.083 m, because Delta is the
    // frame's again.
    EXPECT_NEAR(player.Position().z, kSpeed * (Time::kPhysicsStep + frame), 1e-5f);
}

TEST_F(PhysicsTest, ControllerIsPushedOutOfWhatAppearsOnTopOfIt) {
    Box({0.5f, 1.5f, 0}, {2, 3, 6});
    // Even a move of zero resolves overlap. The box's left face is at x = -0.5 and is the nearest
    // way out, so the player ends a radius beyond it, at -0.85.
    controller.Move({});
    EXPECT_LT(Distance(player.Position(), {-0.85f, 0, 0}), 0.01f);
}

TEST_F(PhysicsTest, BodyFallsLandsOnceAndRestsOnARampUnlessItIsSlippery) {
    Ramp(30);
    int landings = 0;
    body.OnCollisionEnter.Add(listener, [&] { ++landings; });
    player.SetPosition({0, 9, 6});
    SetWalking(false);
    Run(3);
    EXPECT_LT(Distance(player.Position(), {0, 2.36f, 6}), 0.02f);
    // Compared exactly: the body has to come to rest, not creep down the slope.
    EXPECT_EQ(body.velocity, Vec3{});
    EXPECT_EQ(landings, 1);

    box.friction = 0;
    Run(3);
    EXPECT_LT(player.Position().y, 0.1f);
}

TEST_F(PhysicsTest, RaysHonourOrderLayersAndTriggers) {
    const Ref<Collider> far = Box({0, 1, 300}, Vec3(2));
    Trigger({0, 1, 4});
    const Ref<Collider> ball = Scene::Root().AddChild("Ball", {0, 1, 8}).Add<SphereCollider>(1);
    far->node().layer = 7;

    const Ray fromInsidePlayer{{0, 1, 0}, kForward};
    std::vector<float> distances;
    for (const RaycastHit& hit : Physics::RaycastAll(fromInsidePlayer)) distances.push_back(hit.distance);
    // The trigger's near face is at 3, the ball's at 8 - 1 = 7 and the far box's at 299. The
    // player's own shape is not among the hits, though the ray starts inside it.
    EXPECT_THAT(distances, ElementsAre(3, 7, 299));
    EXPECT_EQ(Physics::Raycast(fromInsidePlayer, 10, {.ignoreTriggers = true})->collider, ball);
    EXPECT_EQ(Physics::Raycast(fromInsidePlayer, 500, {.layers = LayerBit(7)})->normal, -kForward);
    EXPECT_FALSE(Physics::Raycast(fromInsidePlayer, 2.9f));
    EXPECT_EQ(Physics::Raycast({player.Position(), -kUp}, 0.2f)->collider, floor);
}

TEST_F(PhysicsTest, SmoothedModelMovesTheSameDistanceEveryFrame) {
    struct Walker : Component {
        void FixedUpdate() override { node().Get<CharacterController>()->Move({0, 0, 6 * Time::kPhysicsStep}); }
    };
    player.Add<Walker>();
    const Node& model = player.AddChild("Model").Add<StepSmoother>().node();
    Step(5);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = model.Position().z;
        Step();
        // The controller moves 0.12 m in a step, and about one frame in six has no step.
        // Unsmoothed, the model would move 0.12 m or nothing, where an even share is 0.1 m a
        // frame.
        EXPECT_NEAR(model.Position().z - before, 6 * kFrame, 1e-3f);
    }
}

}  // namespace
}  // namespace mall
