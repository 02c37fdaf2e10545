/*
 * Runs small scenes through the engine and compares the order of component callbacks with an
 * expected list. Probes append a line per callback to the one trace that the fixture owns, and a
 * reaction hung on a callback lets a test destroy, reparent or throw from inside it. Tests build
 * nodes, step the engine, then read the trace, emptying it where earlier lines would get in the
 * way. The later tests use the same fixture for poses, events and relaunching.
 */
#include <map>
#include <stdexcept>

#include "engine/per_run.h"
#include "engine/random.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// Writes down its callbacks, and can be told to do something in one of them.
struct Probe : Component {
    explicit Probe(Trace* sharedTrace) : trace(sharedTrace) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // The line is written before the reaction runs, so a callback that destroys its node or throws
    // is still in the trace.
    void Note(const std::string& callback) {
        trace->push_back(node().name + " " + callback);
        if (reactions.contains(callback)) reactions[callback]();
    }

    Trace* trace;
    // Keyed by the words passed to Note, such as "update"; a reaction under another key never
    // runs.
    std::map<std::string, std::function<void()>> reactions;
};

// A type of its own, because the execution order is set per class.
struct EarlyProbe : Probe {
    using Probe::Probe;
};

struct Scenes : EngineTest {
    Probe& AddProbe(Node& parent, std::string name) { return parent.AddChild(std::move(name)).Add<Probe>(&trace); }
    // Hands over the lines so far and leaves the trace empty, so the next expectation sees only
    // what comes after.
    Trace Taken() { return std::exchange(trace, {}); }

    Trace trace;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(Distance(actual, expected), 1e-3f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(Scenes, WhatIsBuiltTogetherWakesInPassesAndInClassOrder) {
    // Order -1 puts b ahead of a in each pass, although a is built first.
    engine->SetExecutionOrder<EarlyProbe>(-1);
    Build([&](Node& root) {
        AddProbe(root, "a");
        root.AddChild("b").Add<EarlyProbe>(&trace);
        AddProbe(root, "asleep").node().SetActive(false);
    });
    Step();
    EXPECT_THAT(Taken(), ElementsAre("b create", "a create", "b enable", "a enable", "b start", "a start", "b update",
                                     "a update"));

    // Never woken, the node had no "create", so its end brings no "destroy" either.
    Destroy(Scene::FindNode("asleep"));
    EXPECT_THAT(Taken(), IsEmpty());
}

TEST_F(Scenes, AComponentMayDestroyItsNodeFromAnyCallback) {
    for (const std::string callback : {"create", "enable", "start", "update", "disable", "destroy"}) {
        Ref<Probe> probe;
        Build([&](Node& root) {
            probe = AddProbe(root, "a");
            probe->reactions[callback] = [node = Ref(probe->node())] { Destroy(node); };
        });
        Step(2);
        // The reactions to "disable" and "destroy" need a destruction from outside to set them
        // off; for the earlier callbacks the probe may be gone by now.
        if (probe) Destroy(probe);
        Destroy(Scene::FindNode("a"));

        const Trace seen = Taken();
        EXPECT_EQ(seen.back(), "a destroy") << callback;
        EXPECT_EQ(std::ranges::count(seen, "a destroy"), 1) << callback;
        // Compared with each other and not with 1, since a node destroyed in "create" need not
        // have been enabled.
        EXPECT_EQ(std::ranges::count(seen, "a enable"), std::ranges::count(seen, "a disable")) << callback;
    }
}

TEST_F(Scenes, UnloadingDisablesEverythingBeforeAnyRefDies) {
    const Ref<Probe> first = AddProbe(Scene::Root(), "a");
    const Ref<Probe> second = AddProbe(Scene::Root(), "b");
    const Ref<Probe> kept = AddProbe(first->node(), "kept");
    Scene::KeepAcrossLoads(kept->node());
    // Disabled, the kept probe adds no "update" to the lines expected below.
    kept->SetEnabled(false);
    second->reactions["destroy"] = [=] {
        first->node().SetParent(second->node());
        Destroy(first->node());
        EXPECT_TRUE(first);
    };
    Step();
    Taken();

    // The load takes effect within the next step: first is still alive here, and a and b update
    // once more before they are disabled.
    Scene::Load(engine->AddScene("Next", [&](Node& root) { AddProbe(root, "c"); }));
    EXPECT_TRUE(first);
    Step();
    EXPECT_THAT(Taken(), ElementsAre("a update", "b update", "a disable", "b disable", "a destroy", "b destroy",
                                     "c create", "c enable"));
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
    EXPECT_THROW(first->Position(), DestroyedReference);
}

TEST_F(Scenes, ABackgroundLoadWaitsToBeLetIn) {
    const auto load = Scene::LoadAsync(engine->AddScene("Next", [](Node&) {}));
    load->allowSceneActivation = false;
    Step(10);
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_EQ(Scene::ActiveIndex(), -1);

    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(Scene::ActiveName(), "Next");
}

TEST_F(Scenes, AnExceptionEndsOnlyItsCallbackAndCountsWhileTheLogIsOff) {
    Log::SetEnabled(false);
    AddProbe(Scene::Root(), "a").reactions["update"] = [] { throw std::runtime_error("boom"); };
    AddProbe(Scene::Root(), "b");
    Step(2);
    EXPECT_EQ(std::ranges::count(trace, "b update"), 2);
    // One throw from a in each of the two steps.
    ExpectUncaughtErrors(2);
}

TEST_F(Scenes, AWiringMistakeNamesItsObjectAndWakesNothing) {
    struct Till : Component {
        void OnValidate() override { Require(drawer, "has no drawer"); }
        Ref<Node> drawer;
    };
    const auto build = [&] {
        // Shop's own probe is sound, yet it must not wake either: one mistake below it stops the
        // whole build.
        Build([&](Node& root) { AddProbe(root, "Shop").node().AddChild("Counter").Add<Till>(); });
    };
    EXPECT_THAT(build, testing::ThrowsMessage<WiringError>(HasSubstr("Shop/Counter (Till): has no drawer")));
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(Scenes, ACopyRunsThePrefabAgainAndKeepsNameAndActivity) {
    Node& original = Scene::Root().AddChild("Bill", {1, 2, 3}, [&](Node& node) { AddProbe(node, "part"); });
    original.SetActive(false);
    Taken();

    Node& copy = original.Clone();
    // The copy is inactive like its original, so its part wakes only once it is activated.
    EXPECT_THAT(trace, IsEmpty());
    copy.SetActive(true);
    EXPECT_THAT(trace, ElementsAre("part create", "part enable"));
    EXPECT_EQ(copy.Find("part")->Path(), "Bill/part");
    ExpectNear(copy.Position(), {1, 2, 3});
}

TEST_F(Scenes, PosesAreLeftHandedAndSurviveReparenting) {
    Node& parent = Scene::Root().AddChild("Parent", {10, 0, 0}).SetLocalEulerAngles({0, 90, 0}).SetLocalScale(2);
    Node& child = parent.AddChild("Child", {0, 0, 1});
    // The quarter turn about y swings the child's offset from z to x and the scale doubles it: 10
    // + 2 * 1 = 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), kRight);

    child.SetParent(nullptr);
    ExpectNear(child.LocalPosition(), {12, 0, 0});
    child.SetParent(parent);
    ExpectNear(child.LocalPosition(), {0, 0, 1});
    ExpectNear(child.LocalScale(), Vec3(1));

    // 300 must come back as 300, not -60; at a pitch of 90 yaw and roll turn about the same axis,
    // and the whole turn is expected in yaw.
    for (const Vec3& angles : {Vec3{30, 200, 10}, Vec3{300, 0, 0}, Vec3{90, 45, 0}}) {
        ExpectNear(ToEuler(Euler(angles)), angles);
    }
    ExpectNear(LookRotation({1, -1, 0}) * kForward, Normalized({1, -1, 0}));
}

TEST_F(Scenes, AnEventMayBeChangedOrLoseItsOwnersWhileRaised) {
    Event<int> event;
    Node& doomed = Scene::Root().AddChild("Doomed");
    Subscription removed;
    event.Add(listener, [&](int value) {
        trace.push_back("first " + std::to_string(value));
        removed.Remove();
        Destroy(doomed);
        // Every raise adds one more handler, which waits for the next raise: the one added in
        // raise 1 runs in raise 2, the one added in raise 2 not at all, hence a single "added".
        event.Add(listener, [&] { trace.push_back("added"); });
    });
    removed = event.Add(listener, [&] { trace.push_back("removed"); });
    event.Add(doomed, [&] { trace.push_back("orphan"); });

    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(trace, ElementsAre("first 1", "first 2", "added"));
}

TEST_F(Scenes, AnUnloadedSceneTakesTheHandlersOfItsObjectsAlong) {
    Event<> outlivesScenes;
    Node& unloaded = Scene::Root().AddChild("Unloaded");
    Node& kept = Scene::Root().AddChild("Kept");
    Scene::KeepAcrossLoads(kept);
    outlivesScenes.Add(unloaded, [&] { trace.push_back("unloaded"); });
    outlivesScenes.Add(kept, [&] { trace.push_back("kept"); });

    Scene::Load(engine->AddScene("Next", [](Node&) {}));
    Step();
    outlivesScenes.Raise();
    EXPECT_THAT(trace, ElementsAre("kept"));
}

TEST_F(Scenes, ARelaunchStartsFromTheSameSlate) {
    static PerRun<int> launches{7};
    // Makes it 8, so that the 7 after the relaunch can only come from a reset.
    ++*launches;
    const int firstRoll = Random::Range(0, 1'000'000);
    Run(1);

    Relaunch();
    EXPECT_EQ(*launches, 7);
    EXPECT_EQ(Time::Now(), 0);
    EXPECT_EQ(Random::Range(0, 1'000'000), firstRoll);
}

}  // namespace
}  // namespace mall
