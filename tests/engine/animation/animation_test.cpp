/*
 * Tests the animator on a chest with one drawer, and the spline follower on short paths. Running
 * the engine moves the animator's states and events on, while the drawer is moved by posing, which
 * the tests call for themselves. The expected positions are the drawer's resting place plus the
 * clip's offset, mixed by layer weight.
 */
#include "engine/animation/animator.h"
#include "engine/animation/spline.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

void BuildDrawer(AnimatorGraph& graph) {
    graph.Triggers({"Pull"});
    auto& base = graph.AddLayer();
    base.Add("Shut");
    base.Add("Open", Clip::Once(1).Move("Drawer", {0, {4, 0, 0}}, Ease::Linear).Event(0.5f, "Half"));
    base.Go("Shut", "Open").If("Pull").Fade(0);
    // Has no condition: the drawer shuts by itself when the one-second clip is over.
    base.Go("Open", "Shut").After();
    // Starts at weight 0, so it adds nothing until a test raises it.
    graph.AddLayer(0).Add("Held", Clip::Loop(1).Move("Drawer", {{10, 0, 0}}));
}

struct AnimatorTest : EngineTest {
    Node& chest = Scene::Root().AddChild("Chest");
    Node& drawer = chest.AddChild("Drawer", Vec3{1, 0, 0});
    Animator& animator = chest.Add<Animator>(CachedGraph("drawer", BuildDrawer));
};

TEST_F(AnimatorTest, RunsItsStatesAndEventsWithoutPosing) {
    int events = 0;
    animator.onEvent.Add(listener, [&](std::string_view) { ++events; });
    animator.SetTrigger("Pull");
    Run(0.75);
    EXPECT_TRUE(animator.IsInState("Open"));
    // Turns every place down, so nothing is posed and the drawer stays at 1, though the states run
    // on.
    Animator::PoseAll([](Vec3) { return false; });
    EXPECT_EQ(drawer.LocalPosition().x, 1);
    Run(0.5);
    EXPECT_TRUE(animator.IsInState("Shut"));
    EXPECT_EQ(events, 1);
}

TEST_F(AnimatorTest, ScrubsAndMixesLayers) {
    // Holds the clip at its half while time runs: 1 + 0.5 * 4 = 3.
    animator.speed = 0;
    animator.Play("Open", 0, 0.5f);
    Run(1);
    Animator::PoseAll();
    EXPECT_FLOAT_EQ(drawer.LocalPosition().x, 3);
    // The second layer alone would put the drawer at 1 + 10 = 11; half way there from 3 is 7.
    animator.SetLayerWeight(1, 0.5f);
    Animator::PoseAll();
    EXPECT_FLOAT_EQ(drawer.LocalPosition().x, 7);
}

TEST_F(AnimatorTest, DisablingFreezesItAndDeactivatingStartsItAfresh) {
    animator.Play("Open");
    animator.SetEnabled(false);
    Run(2);
    animator.SetEnabled(true);
    Step(30);
    EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5, 1e-3);
    // Left pending on purpose. If it outlived the restart, it would open the drawer again at the
    // next step.
    animator.SetTrigger("Pull");
    chest.SetActive(false);
    chest.SetActive(true);
    Step();
    EXPECT_TRUE(animator.IsInState("Shut"));
}

TEST_F(AnimatorTest, ALimbPointsAtItsGoal) {
    Node& tip = drawer.AddChild("Tip", Vec3{0, -1, 0});
    // The goal is five units from the root and the limb is one long, so the tip can only point at
    // it, ending at z 1.
    animator.ik[IkGoal::LeftHand] = {.root = drawer, .tip = tip, .position = {1, 0, 5}, .positionWeight = 1};
    animator.ApplyPose();
    EXPECT_LT(Distance(tip.Position(), {1, 0, 1}), 1e-3);
}

using SplineTest = EngineTest;

TEST_F(SplineTest, APercentIsAShareOfTheLengthHoweverThePointsAreSpaced) {
    const Ref<SplineFollower> cart = Spawn<SplineFollower>();
    // Half of the length of 10 is x 5, where half of the points would be x 1.
    cart->spline = Spawn<Spline>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    cart->direction = SplineDirection::Backward;
    cart->SetPercent(0.5f);
    EXPECT_NEAR(cart->Position().x, 5, 0.01);
    EXPECT_NEAR(cart->node().Forward().x, -1, 1e-3);

    // The closing side leads from the last point back to the first, so the end of the path is the
    // origin.
    const Spline loop({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, Spline::Ends::Closed);
    EXPECT_LT(Distance(loop.EvaluateLocal(1).position, {}), 1e-3);
}

}  // namespace
}  // namespace mall
