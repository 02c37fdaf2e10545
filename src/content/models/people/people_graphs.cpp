/*
 * Builds the state machines that decide which clip a person plays. Each public function gives
 * CachedGraph a key and a builder, which declares the parameters, fills a body layer with states
 * and transitions, and then lays further layers for hands or arms over it. The helpers for
 * walking, actions and held poses lead back to kIdle, and AddWalking also names "Walk", so a body
 * layer that uses them needs states of those names. Game rules steer the result by setting the
 * parameters; the transitions do the rest.
 */
#include "content/models/people/people_graphs.h"

#include "content/models/people/people_clips.h"

namespace mall::models {
namespace {

using Layer = AnimatorGraph::Layer;

// people_graphs.h lists this name for callers, so the two have to change together.
constexpr const char* kIdle = "Idle Blend Tree";
constexpr float kSettleSeconds = 0.3f;

// A state that lasts while its bool is on.
struct HeldPose {
    const char* flag;
    const char* state;
    Clip clip;
};

// An earlier pose wins over a later one.
void AddHeldPoses(AnimatorGraph& graph, Layer& body, const std::vector<HeldPose>& poses) {
    for (auto pose = poses.begin(); pose != poses.end(); ++pose) {
        graph.Bools({pose->flag});
        body.Add(pose->state, pose->clip);
        // A pose can start from whatever state is running, provided that each earlier flag is off.
        // With popcorn and drink both on, Drink is barred and Popcorn shows; once popcorn goes
        // off, Drink may start.
        auto& entry = body.GoFromAny(pose->state).If(pose->flag).Fade(kSettleSeconds);
        for (auto earlier = poses.begin(); earlier != pose; ++earlier) entry.IfNot(earlier->flag);
        body.Go(pose->state, kIdle).IfNot(pose->flag).Fade(kSettleSeconds);
    }
}

// The rules say isWalking; isStepping covers the few steps before and after.
void AddWalking(AnimatorGraph& graph, Layer& body) {
    graph.Bools({"isWalking", "isStepping"});
    body.Go(kIdle, "Walk").If("isWalking");
    // Two transitions make an "or", while two conditions on one transition make an "and": either
    // flag starts the walk, and both must be off to end it.
    body.Go(kIdle, "Walk").If("isStepping");
    body.Go("Walk", kIdle).IfNot("isWalking").IfNot("isStepping");
}

// A state that a trigger starts and that ends after playing `times` over.
void AddAction(AnimatorGraph& graph, Layer& body, const char* trigger, const char* state, Clip clip, float times = 1) {
    graph.Triggers({trigger});
    body.Add(state, std::move(clip));
    body.GoFromAny(state).If(trigger);
    // The count is in plays of the clip: ToiletTurn passes 3, so it shuffles three times before
    // fading to idle.
    body.Go(state, kIdle).After(times).Fade(kSettleSeconds);
}

void AddToiletVisit(AnimatorGraph& graph, Layer& body) {
    graph.Triggers({"toiletSit"});
    body.Add("ToiletSit", clips::Sit());
    body.GoFromAny("ToiletSit").If("toiletSit");
    // Sitting has no timed return to idle, unlike an action. It lasts until isWalking is on and
    // the clip has played once, or until another trigger or pose takes over.
    body.Go("ToiletSit", "Walk").If("isWalking").After(1);
    AddAction(graph, body, "toiletBegun", "ToiletTurn", clips::Shuffle(), 3);
    AddAction(graph, body, "toiletGetup", "ToiletGetUp", clips::Shuffle());
}

void AddShoppingLayer(AnimatorGraph& graph) {
    graph.Float("handSpeed", 1);
    graph.Float("Happiness");
    Layer& hands = graph.AddLayer();
    hands.AddBlend("Empty", "Happiness", {{0, {}}, {1, clips::Beam()}});

    const std::pair<const char*, Clip> holds[] = {
        {"CustomerCarryPant", clips::CarryOverForearm()}, {"CustomerCarryBag", clips::CarryAtSide()},
        {"CustomerCarryBox", clips::CarryInBothArms()},   {"CustomerCarryCap", clips::HoldUp()},
        {"CustomerCarrySocks", clips::HoldUp()},
    };
    for (const auto& [state, clip] : holds) {
        // These states get no transitions, so no parameter leads to them; a caller has to
        // cross-fade to one by name, and back to Empty.
        hands.Add(state, clip);
        hands.SpeedBy(state, "handSpeed");
    }
}

void AddCarryLayer(AnimatorGraph& graph) {
    graph.Bools({"isCarry"});
    Layer& arms = graph.AddLayer();
    arms.Add("Free");
    arms.Add("Carry", clips::CarryInBothArms());
    arms.While("isCarry", "Free", "Carry");
}

// Both states come from one clip maker, called with 0 for standing still and 1 for moving. Each
// ride needs a key of its own, because the graph is cached under it.
AnimatorGraphPtr RiderGraph(const std::string& key, Clip (*ride)(float vigour)) {
    return CachedGraph(key, [&](AnimatorGraph& graph) {
        graph.Bools({"drive", "isMove"});
        Layer& body = graph.AddLayer();
        body.Add("Parked", ride(0));
        body.Add("Moving", ride(1));
        body.Go("Parked", "Moving").If("drive");
        body.Go("Parked", "Moving").If("isMove");
        body.Go("Moving", "Parked").IfNot("drive").IfNot("isMove");
        AddCarryLayer(graph);
    });
}

}  // namespace

AnimatorGraphPtr CustomerGraph() {
    return CachedGraph("people/customer", [](AnimatorGraph& graph) {
        graph.Bools({"isFemale"});
        graph.Float("IdleBlend");
        Layer& body = graph.AddLayer();
        body.AddBlend(kIdle, "IdleBlend",
                      {{0, clips::Breathe()},
                       {1, clips::LookAround()},
                       {2, clips::TapFoot()},
                       {3, clips::RockOnHeels()},
                       {4, clips::Hum()}});
        // The bool serves as the blend position: off gives Walk(0), on gives Walk(1).
        body.AddBlend("Walk", "isFemale", {{0, clips::Walk(0)}, {1, clips::Walk(1)}});
        AddWalking(graph, body);

        AddAction(graph, body, "Eat", "Eat", clips::Eat());
        AddAction(graph, body, "Cheer", "CheerAnim", clips::Cheer());
        AddToiletVisit(graph, body);
        AddHeldPoses(graph, body,
                     {{"massage", "MassagePose", clips::Lie()},
                      {"rollerCoaster", "RollerCoaster", clips::HandsUp()},
                      {"aquaPark", "AquaPark", clips::Slide()},
                      {"isRiding", "Ride", clips::Drive(1)},
                      {"popcorn", "Popcorn", clips::Snack()},
                      {"drink", "Drink", clips::Drink()},
                      {"sitting", "Sit", clips::Sit()},
                      {"atm", "Atm", clips::PressButtons()}});

        // The shopping layer must come before the carry layer, since people_graphs.h promises the
        // CustomerCarry states on layer 1.
        AddShoppingLayer(graph);
        AddCarryLayer(graph);
    });
}

AnimatorGraphPtr StaffGraph() {
    return CachedGraph("people/staff", [](AnimatorGraph& graph) {
        Layer& body = graph.AddLayer();
        body.Add(kIdle, clips::RockOnHeels());
        body.Add("Walk", clips::Walk(0));
        AddWalking(graph, body);

        graph.Bools({"isWorking"});
        body.Add("Work", clips::Work());
        // Without the isWalking condition, a worker who sets off with isWorking still on would be
        // pulled from Walk straight back into Work.
        body.GoFromAny("Work").If("isWorking").IfNot("isWalking").Fade(kSettleSeconds);
        body.Go("Work", "Walk").If("isWalking");
        body.Go("Work", kIdle).IfNot("isWorking").Fade(kSettleSeconds);
        AddCarryLayer(graph);
    });
}

AnimatorGraphPtr PlayerGraph() {
    return CachedGraph("people/player", [](AnimatorGraph& graph) {
        graph.Bools({"isWalking", "wingActive"});
        graph.Float("genderWalk", 1);
        Layer& body = graph.AddLayer();
        body.AddBlend(kIdle, "wingActive", {{0, clips::Breathe()}, {1, clips::Hover()}});
        // The scale runs against that of Run's sway: genderWalk 1, the default, plays the straight
        // stride Run(0), and 0 plays Run(1).
        body.AddBlend("Run", "genderWalk", {{0, clips::Run(1)}, {1, clips::Run(0)}});
        body.Add("Fly", clips::Fly());

        AddAction(graph, body, "Cheer", "CheerAnim", clips::Cheer());
        // Lets a player who moves off cut the cheer short at half its length; AddAction's own exit
        // waits for the whole clip.
        body.Go("CheerAnim", "Run").If("isWalking").After(0.5f);
        body.Go(kIdle, "Fly").If("isWalking").If("wingActive");
        // Covers wings that become active in the middle of a run; the transition above covers a
        // start from idle.
        body.Go("Run", "Fly").If("wingActive");
        body.Go("Fly", kIdle).IfNot("isWalking");
        body.While("isWalking", kIdle, "Run");
        AddCarryLayer(graph);
    });
}

AnimatorGraphPtr DriverGraph() { return RiderGraph("people/driver", clips::Drive); }

AnimatorGraphPtr SkaterGraph() { return RiderGraph("people/skater", clips::Skate); }

}  // namespace mall::models
