/*
 * Walks the player over a bare floor and measures where the feet end up, which events are raised
 * and what is left behind. Each test calls Begin first, because that creates the floor and the
 * player, and adds its own obstacles afterwards. Steer keeps the finger down while Walk also lifts
 * it. The expected distances follow from a walking speed of about 5 units a second.
 */
#include <random>

#include "core/pool.h"
#include "engine/animation/animator.h"
#include "player/joystick.h"
#include "player_test.h"

namespace mall {
namespace {

class MovementTest : public PlayerTest {
public:
    void Begin(const prefabs::PlayerOptions& options = {}) {
        Build([&](Node& root) { AddFloorAndPlayer(root, options); });
        Run(0.2);
    }

    // Adds a collider with no model, so it blocks but is not drawn. The node is returned so that
    // the caller can tilt or turn it.
    Node& AddSolid(Vec3 at, Vec3 size) {
        Node& solid = Scene::Root().AddChild("Solid", at);
        solid.Add<BoxCollider>(size);
        return solid;
    }

    // Lets a second of game time pass and returns the straight line between start and end, so a
    // detour reads shorter than the path walked.
    float DistanceInASecond() {
        const Vec3 from = Feet();
        Run(1);
        return Distance(from, Feet());
    }
};

TEST_F(MovementTest, AnswersAtOnceAndWalksAtFullSpeedOnAnyDeflection) {
    Begin();
    // A fifth of the full deflection must still give the whole speed.
    Steer({0.2f, 0});
    Step(2);
    EXPECT_TRUE(player.movement->isWalking);
    Run(0.4);
    EXPECT_NEAR(DistanceInASecond(), 5.05f, 0.11f);
    EXPECT_GT(Feet().x, 6);

    LetGo();
    EXPECT_FALSE(player.movement->isWalking);
    EXPECT_LT(DistanceInASecond(), 0.001f);
    EXPECT_NEAR(Feet().y, kGround, 0.03f);
}

TEST_F(MovementTest, SlidesAlongAWallAndClimbsARamp) {
    Begin();
    AddSolid({0, kGround + 1, 2.5f}, {12, 2, 1});
    Walk({0.7f, 0.7f}, 1.4);
    // The wall is 1 deep around z 2.5, so its face is at 2; the player's centre stops 0.35 short
    // of it.
    EXPECT_NEAR(Feet().z, 1.65f, 0.05f);
    EXPECT_GT(Feet().x, 3.5f);

    player.node->SetPosition({20, kGround, -8});
    // The ramp is centred at floor height, so its lower half is buried and the climb starts near z
    // 0. Of the 13 units walked from z -8 about 5 are left for it, a rise of roughly 2.3.
    AddSolid({20, kGround, 0}, {4, 0.2f, 16}).SetLocalEulerAngles({-25, 0, 0});
    Walk({0, 1}, 2.6);
    EXPECT_GT(Feet().y, kGround + 1.5f);
    // Standing on the slope without steering must not let the player slide down.
    EXPECT_LT(DistanceInASecond(), 0.01f);
}

TEST_F(MovementTest, NeverSinksOrSticksInAClutteredRoom) {
    Begin();
    // A fixed seed and a plain remainder give the same room and the same legs on every run; the
    // standard distributions may differ between libraries.
    std::mt19937 dice(7);
    const auto roll = [&](int sides) { return static_cast<float>(dice() % sides); };
    for (const float side : {-9.0f, 9.0f}) {
        AddSolid({side, kGround, 0}, {0.2f, 3, 19});
        AddSolid({0, kGround, side}, {19, 3, 0.2f});
    }
    // The grid leaves the middle free for the player: the nearest box centres are 2.8 away, and a
    // box reaches at most 1.6 from its centre.
    for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        for (const float z : {-6.0f, -2.0f, 2.0f, 6.0f}) {
            AddSolid({x, kGround, z}, {1 + roll(3), 2, 1}).SetLocalEulerAngles({0, roll(180), 0});
        }
    }

    for (int leg = 0; leg < 150; ++leg) {
        const Vec3 heading = Euler(0, roll(360), 0) * kForward;
        const Vec3 from = Feet();
        Walk({heading.x, heading.z}, 0.9);
        const Vec3 there = Feet();
        Walk({-heading.x, -heading.z}, 0.4);
        // Both halves of the leg are added up, because a player pressed into a corner may not get
        // out, yet must then be able to turn back.
        ASSERT_GT(Distance(from, there) + Distance(there, Feet()), 0.3f) << "stuck on leg " << leg;
        ASSERT_NEAR(Feet().y, kGround, 0.03f);
        ASSERT_LT(std::max(std::abs(Feet().x), std::abs(Feet().z)), 9);
    }
}

TEST_F(MovementTest, ComesBackAfterAFall) {
    Begin();
    // The floor reaches 30 units from the middle, so this is well past its edge and the player
    // falls.
    player.node->SetPosition({kFloorSide, kGround, 0});
    Run(2);
    // Without a respawn point the player returns to where it was first placed.
    EXPECT_LT(Distance(Feet(), kUp * kGround), 0.05f);

    player.movement->respawnPoint = Scene::Root().AddChild("Marker", Vec3{4, kGround, 4});
    player.node->SetPosition({kFloorSide, kGround, 0});
    Run(2);
    EXPECT_LT(Distance(Feet(), {4, kGround, 4}), 0.05f);
}

TEST_F(MovementTest, ABlockEndsTheWalkWithoutAStop) {
    Begin();
    std::string heard;
    player.movement->OnMove.Add(listener, [&] { heard += "move "; });
    player.movement->OnStop.Add(listener, [&] { heard += "stop "; });
    player.movement->MoveBlockedEvent.Add(listener, [&] { heard += "blocked "; });
    player.movement->MoveReleasedEvent.Add(listener, [&] { heard += "released "; });
    Steer({1, 0});
    Run(0.2);

    player.movement->IsAdsShowing = true;
    Run(0.1);
    EXPECT_FALSE(player.movement->playerAnimator->GetBool("isWalking"));
    EXPECT_EQ(DistanceInASecond(), 0);

    player.movement->IsAdsShowing = false;
    // The finger from Steer is still down, so the joystick is cleared before the next frame can
    // start a second walk and add another "move" to the record.
    player.movement->joystick->Reset();
    Run(0.1);
    EXPECT_EQ(heard, "move blocked released ");
}

TEST_F(MovementTest, StartingAndStoppingInATriggerIsOneVisit) {
    struct Visits : Component {
        int entered = 0, left = 0;
        void OnTriggerEnter(Collider&) override { ++entered; }
        void OnTriggerExit(Collider&) override { ++left; }
    };
    Begin();
    const auto visits = Spawn<Visits>();
    visits->node().Add<BoxCollider>(Vec3(12)).isTrigger = true;
    // Each walk covers about 1.5 units, short against a box 12 wide, so the player never leaves
    // it. A collider that was switched or rebuilt on starting or stopping would show up as extra
    // visits.
    Walk({1, 0}, 0.3);
    Walk({-1, 0}, 0.3);
    EXPECT_EQ(visits->entered, 1);
    EXPECT_EQ(visits->left, 0);
}

TEST_F(MovementTest, FootprintsFadeBackIntoThePoolAndTheWingLeavesNone) {
    Begin({.footprints = true});
    const Node& laid = *Pool::instance->Taken;
    Walk({1, 0}, 0.9);
    // Counted before the prints have had time to fade; they are children of this node while they
    // are in use.
    EXPECT_EQ(laid.ChildCount(), 4);
    Run(2.6);
    EXPECT_EQ(laid.ChildCount(), 0);

    player.wingController->SetActive(true);
    Steer({1, 0});
    Run(0.2);
    EXPECT_NEAR(DistanceInASecond(), 5.05f * 1.3f, 0.14f);
    // The winged walk lasted longer than the one that left four prints, so zero is not a matter of
    // too little time.
    EXPECT_EQ(laid.ChildCount(), 0);
}

TEST_F(MovementTest, ASnappedJoystickHasEightDirections) {
    Begin();
    Joystick& joystick = *player.movement->joystick;
    joystick.snapX = joystick.snapY = true;
    // 0.3 against 1 is about 17 degrees off the axis and falls onto it; 0.5 against 1 is about 27
    // degrees and becomes a diagonal. Eight equal sectors part at 22.5.
    const std::pair<Vec2, Vec2> cases[] = {{{0.3f, 1}, {0, 1}}, {{-0.5f, 1}, {-1, 1}}, {{1, -0.3f}, {1, 0}}};
    for (const auto& [deflection, axes] : cases) {
        Steer(deflection);
        EXPECT_EQ(Vec2(joystick.Horizontal(), joystick.Vertical()), axes);
        LetGo();
    }
}

}  // namespace
}  // namespace mall
