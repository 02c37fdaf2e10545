// Plays an AnimatorGraph on the nodes below its own.
//
// The state machine is game logic: it runs every frame, with or without a window. Posing the joints is only looks,
// and happens when a picture is drawn. The current state is the new one from the moment a fade begins.
//
// Disabling the component freezes it. Deactivating its node also returns it to its first states and clears its
// bools and triggers, so a pooled figure comes back fresh. A parameter it does not have reads as 0 and ignores writes.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/animation/ik.h"
#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

class MeshRenderer;

struct AnimatorState {
    std::string_view name;
    int nameHash = 0;
    // Times played: goes on past 1, whether or not the state loops.
    float normalizedTime = 0;
    float seconds = 0;
    bool loop = false;

    bool IsName(AnimatorId id) const { return id.hash == nameHash; }
};

class Animator : public Component {
public:
    float speed = 1;
    bool useRealTime = false;
    // For a panel, or a ride that reaches far from its node: where the node is says nothing about being seen.
    bool alwaysPosed = false;
    // Bends the finished pose towards its goals.
    IkRig ik;

    // With the name of a clip's event.
    Event<std::string_view> onEvent;
    // Raised before each posing, for setting the goals of `ik`.
    Event<> onIk;

    // Without a graph it has one empty state.
    explicit Animator(AnimatorGraphPtr graph = {});

    bool HasParameter(AnimatorId id) const;
    void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
    bool GetBool(AnimatorId id) const { return GetFloat(id) != 0; }
    void SetFloat(AnimatorId id, float value);
    float GetFloat(AnimatorId id) const;
    // Stays set until a transition uses it.
    void SetTrigger(AnimatorId id) { SetBool(id, true); }
    void ResetTrigger(AnimatorId id) { SetBool(id, false); }

    // A layer that does not exist throws std::out_of_range; a state that does not is a warning in the log.
    AnimatorState CurrentState(int layer = 0) const;
    bool IsInState(AnimatorId state, int layer = 0) const { return CurrentState(layer).IsName(state); }
    // Cuts to a point of the state. With `speed` at 0 this scrubs it.
    void Play(AnimatorId state, int layer = 0, float normalizedTime = 0);
    void CrossFade(AnimatorId state, float seconds, int layer = 0);
    // Back to the start of every layer's first state.
    void Rewind();

    float GetLayerWeight(int layer) const { return layers_.at(layer).weight; }
    void SetLayerWeight(int layer, float weight) { layers_.at(layer).weight = Clamp01(weight); }

    // Puts the joints where the state machine says they are.
    void ApplyPose();

    // The engine steps every enabled animator each frame; whoever draws poses them first.
    static void AdvanceAll();
    static void PoseAll(const std::function<bool(Vec3 position)>& mayBeSeen = {});

    void OnEnable() override;
    void OnDisable() override;

private:
    using Transition = AnimatorGraph::Transition;

    struct Playback {
        int state = 0;
        double time = 0;  // normalized
        float fade = 1;   // its share against the playbacks before it
        float fadeSeconds = 0;
    };

    struct LayerRun {
        const AnimatorGraph::Layer* layer = nullptr;
        float weight = 1;
        std::vector<Playback> playbacks;  // the last is current, the rest are being faded over
    };

    // The one or two clips that a state plays now.
    struct Mix {
        const AnimatorGraph::Motion* first;
        const AnimatorGraph::Motion* second;
        float share;  // of the second

        const Clip& Leading() const { return (share < 0.5f ? first : second)->clip; }
        float Seconds() const { return Lerp(first->clip.Seconds(), second->clip.Seconds(), share); }
    };

    struct Binding {
        Ref<Node> joint;
        Vec3 restVector;
        Quat restRotation;
        Ref<MeshRenderer> renderer;  // for a blend shape
    };

    void Advance(float seconds);
    void AdvancePlaybacks(LayerRun& run, float seconds);
    void RaiseCues(const Clip& clip, double from, double to);
    void TakeTransition(LayerRun& run);
    bool IsTrigger(int parameter) const;
    bool IsOpen(const Transition& transition, const Playback& current) const;
    void Enter(AnimatorId state, int layer, float normalizedTime, float fadeSeconds);
    static void Enter(LayerRun& run, Playback playback);
    Mix MixOf(const LayerRun& run, const Playback& playback) const;

    void BindJoints();
    void PoseLayer(const LayerRun& run, std::vector<Vec3>& pose) const;
    void WriteChannel(const Clip::Channel& channel, const Binding& binding, Vec3 value) const;

    AnimatorGraphPtr graph_;
    std::vector<float> values_;  // of the graph's parameters
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;  // of the graph's channels, once first posed
    bool listed_ = false;
};

}  // namespace mall
