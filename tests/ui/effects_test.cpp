/*
 * Tries out small visual and input components on nodes built for the purpose. A test prepares a
 * node, adds the component, lets some frames pass and reads back the scale, position, sorting
 * order or look. Several tests switch an effect off halfway, because the authored state must come
 * back and a half-played one must not be taken for it.
 */
#include "core/kinds/layers.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "support/engine/engine_test.h"
#include "ui/buttons/button_collider.h"
#include "ui/effects/flourishes.h"
#include "ui/effects/material_effects.h"
#include "ui/effects/particle_manager.h"
#include "ui/effects/particle_players.h"
#include "ui/effects/placers.h"
#include "ui/effects/rotators.h"
#include "ui/effects/surface_tiling.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

// The base is constructed before the members, so the scene is there when `subject` is added to its
// root.
struct Effects : EngineTest {
    // Adds a component to the subject, set up before it wakes.
    template <class T>
    T& Give(const std::function<void(T&)>& setUp = [](T&) {}) {
        Build([&](Node&) { setUp(subject.Add<T>()); });
        return *subject.Get<T>();
    }

    // No frame runs in between, so a component sees only the two switches and gets no time to
    // recover.
    void SwitchOffAndOn() {
        subject.SetActive(false);
        subject.SetActive(true);
    }
    float Scale() const { return subject.LocalScale().x; }

    Node& subject = Scene::Root().AddChild("Subject");
};

TEST_F(Effects, TilingFollowsTheScaleAndAPaletteIsTakenOnlyWhole) {
    const MeshRenderer& renderer = subject.Add<MeshRenderer>();
    auto& surface = Give<MaterialMultiColorModifier>();
    subject.SetLocalScale({3, 1, -2});
    surface.paletteData = "1,0,0,1 | 0,1,0,1 | 0,0,1e0,1 | 0.5,0,0,1";
    Step();
    // Scale x 3 and z -2 give 30 and 20: ten to the unit, with the sign dropped and y left out.
    EXPECT_EQ(renderer.CurrentLook().tiling, Vec2(30, 20));
    EXPECT_EQ(renderer.CurrentLook().color3, (Color{0, 0, 1, 1}));

    // Three colours in place of four, a colour with three numbers, and a text that is no number.
    // The first two begin with sound colours, so a palette taken over piece by piece would show in
    // color1.
    for (const char* broken : {"0,0,0,0|0,0,0,0|0,0,0,0", "0,0,0,0|0,0,0,0|0,0,0|0,0,0,0", "x,0,0,0|||"}) {
        surface.paletteData = broken;
        Step();
        EXPECT_EQ(renderer.CurrentLook().color1, (Color{1, 0, 0, 1})) << broken;
    }
    surface.CopyPaletteToString();
    // Written from the colours in force and not from the last broken text; the 1e0 read above
    // comes out as a plain 1.
    EXPECT_EQ(surface.paletteData, "1,0,0,1 | 0,1,0,1 | 0,0,1,1 | 0.5,0,0,1");
}

TEST_F(Effects, ABurstTakesTheFloorOfWhatItIsForAndElseGoesHome) {
    using enum ParticleManager::ParticleType;
    Ref<ParticleManager> effects;
    Ref<ParticleSystem> confetti;
    Build([&](Node& root) {
        root.AddChild("Floors").Add<FloorDetector>().floorHeights = {3};
        Node& burst = root.AddChild("Confetti");
        burst.AddChild("Streamers").Add<ParticleSystem>();
        confetti = burst.Add<ParticleSystem>();
        effects = root.AddChild("Effects").Add<ParticleManager>();
        effects->particleDictionary = {{CleanParticle, root.AddChild("Sparkles").Add<ParticleSystem>()},
                                       {TaskCompleteParticle, confetti}};
    });
    // The first renderer that is on a floor's layer decides, hidden or not.
    Node& upstairs = subject.AddChild("Till");
    upstairs.Add<MeshRenderer>();
    Node& shelf = upstairs.AddChild("Shelf");
    shelf.layer = kSecondFloorLayer;
    shelf.Add<MeshRenderer>();
    shelf.SetActive(false);

    const Node& burst = confetti->node();
    // The floor alternates, so each round has to undo the layer that the one before has set.
    for (const auto& [source, layer] : {std::pair{Ref<Node>(upstairs), kSecondFloorLayer},
                                        {Ref<Node>(subject.AddChild("Bare")), kDefaultLayer},
                                        {Ref<Node>(upstairs), kSecondFloorLayer},
                                        {Ref<Node>(), kDefaultLayer}}) {
        // The height of 3.5 is above the floor at 3 in all four rounds. The default layer expected
        // without a source thus shows that the height does not decide.
        const Vec3 place{1, 3.5f, static_cast<float>(layer)};
        effects->PlayParticle(place, TaskCompleteParticle, source);
        EXPECT_EQ(burst.Position(), place);
        EXPECT_EQ(burst.layer, layer);
        // The streamers are a node of their own and would stay on the old layer if only the parent
        // were changed.
        EXPECT_EQ(burst.Child(0).layer, layer);
    }
}

TEST_F(Effects, AScrollingTextureGoesOnFromLoopToLoopAndIsPutBack) {
    const MeshRenderer& renderer = subject.Add<MeshRenderer>();
    Give<EasyMaterialOffsetter>([](auto& scroll) {
        scroll.offsetDirection = {1, 0};
        scroll.speed = 2;
        scroll.playOnEnable = true;
    });
    Run(1.25);
    // Speed 2 for 1.25 seconds makes 2.5. Being above 1, it shows that the offset does not start
    // again at 0 with each loop.
    EXPECT_NEAR(renderer.CurrentLook().offset.x, 2.5f, 0.05f);
    subject.SetActive(false);
    EXPECT_EQ(renderer.CurrentLook().offset, Vec2(0));
}

TEST_F(Effects, BubblesAreLiftedTogetherAndOnlyWhenLow) {
    auto& back = subject.Add<MeshRenderer>();
    auto& front = subject.AddChild("Front").Add<MeshRenderer>();
    front.sortingOrder = 3;
    for (int lift = 0; lift < 2; ++lift) WorldBubbleSorting::Lift(subject);
    // A second lift changes nothing, or the orders would be 20 and 23. The distance of 3 between
    // the two is kept.
    EXPECT_EQ(std::pair(back.sortingOrder, front.sortingOrder), std::pair(10, 13));
}

TEST_F(Effects, APopThatIsInterruptedStillEndsAtTheAuthoredScale) {
    subject.SetLocalScale(0.8f);
    Give<AnimativeElement>();
    Run(0.1);
    // Interrupted while still growing. Taking the scale of this moment for the authored one would
    // end the pop below 0.8.
    SwitchOffAndOn();
    EXPECT_EQ(Scale(), 0);
    Run(0.5);
    EXPECT_EQ(Scale(), 0.8f);
}

TEST_F(Effects, BreathingNeverDriftsHoweverItIsSwitched) {
    subject.SetLocalScale(2);
    Give<BreathScaleMultiplied>([](auto& breath) { breath.delay = 0.2f; });
    // The first and last stops fall within the delay of 0.2 seconds, the middle one within a
    // breath. A scale picked up there would shift all later breaths.
    for (const double seconds : {0.1, 0.7, 0.1}) {
        Run(seconds);
        SwitchOffAndOn();
    }
    Run(1);
    // The peak is a tenth above the resting scale of 2.
    EXPECT_NEAR(Scale(), 2.2f, 0.01f);
    subject.SetActive(false);
    EXPECT_EQ(Scale(), 2);
}

TEST_F(Effects, ATaskBarLeavesItsTaskWhileItShowsAndComesBack) {
    Ref<TaskFillPolish> bar;
    // Set up in the callback, before the node wakes, so that needsDisable already hides the bar at
    // its start.
    Node& holder = subject.AddChild("Bar", [&](Node& node) {
        bar = node.Add<TaskFillPolish>();
        bar->transformToAnimate = node.AddChild("Ring").SetLocalScale(2);
        bar->completeParticleSystem = node.Add<ParticleSystem>();
        bar->needsDisable = true;
    });
    EXPECT_FALSE(holder.IsActiveSelf());

    bar->TaskAppear();
    Run(0.2);
    // While it shows, the bar has no parent. TaskComplete has to bring it back under the subject.
    EXPECT_FALSE(holder.Parent());
    EXPECT_EQ(bar->transformToAnimate->LocalScale().x, 2);

    bar->TaskComplete();
    Run(0.8);
    EXPECT_EQ(holder.Parent(), subject);
    EXPECT_FALSE(holder.IsActiveSelf() || bar->isOnTask);
}

TEST_F(Effects, ASpinnerKeepsItsSpeedAboutAnyAxis) {
    Give<easyRotate>([](auto& spinner) {
        spinner.rotateWay = {1, 1, 1};
        spinner.speed = 120;
    });
    Run(1);
    // A third of a turn about the diagonal carries forward exactly onto right. If the length of
    // {1, 1, 1} counted towards the speed, it would turn by about 208 degrees instead of 120.
    EXPECT_LT(Distance(subject.Forward(), kRight), 0.01f);
}

TEST_F(Effects, ThingsSettleOnTheHighestGroundWithinReach) {
    // The subject stands at 0. The top at 3 is the highest but out of reach, and the one at -0.5
    // is lower than 0.5, so it settles at 0.5 plus the offset of 0.1.
    for (const float top : {-0.5f, 0.5f, 3.0f}) {
        Node& floor = Scene::Root().AddChild("Floor", {0, top - 0.05f, 0}).SetLocalScale({4, 0.1f, 4});
        floor.layer = kGroundLayer;
        floor.Add<BoxCollider>();
    }
    Give<GroundAdjuster>([](auto& adjuster) { adjuster.heightOffset = 0.1f; });
    Run(0.5);
    EXPECT_NEAR(subject.Position().y, 0.6f, 1e-4f);
}

TEST_F(Effects, AWorldButtonIsTappedThroughWhatStandsBeforeIt) {
    Scene::Root().AddChild("Camera", {0, 0, -10}).Add<Camera>();
    // Stands between the camera at -10 and the button at 0, with a collider that a plain ray would
    // hit first.
    Scene::Root().AddChild("Wall", {0, 0, -4}).Add<BoxCollider>();
    subject.Add<BoxCollider>();
    int clicks = 0;
    Give<ButtonCollider>().OnButtonClicked.Add(listener, [&] { ++clicks; });
    // This tap goes beside the button and the next one onto it. One click in all shows that a miss
    // is not counted and that the wall does not block.
    TapAt({20, 20});
    TapAt({270, 480});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mall
