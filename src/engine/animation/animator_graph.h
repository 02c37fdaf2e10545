// What animators of one kind share: parameters, and layers of states joined by transitions.
//
//     AnimatorGraphPtr MixerGraph() {
//         return CachedGraph("mixer", [](AnimatorGraph& graph) {
//             graph.Bools({"IsWorking"});
//             auto& layer = graph.AddLayer();
//             layer.Add("Rest");
//             layer.Add("Mix", Clip::Loop(0.4f).Spin("Whisk", {0, 360, 0}));
//             layer.While("IsWorking", "Rest", "Mix");
//         });
//     }
//
// A layer starts in its first state. Higher layers override the joints that their current clip moves. Naming a state
// or a parameter that has not been added throws.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"

namespace mall {

// Names a parameter or a state, by its text or by the hash of it.
struct AnimatorId {
    constexpr AnimatorId(int nameHash) : hash(nameHash) {}
    constexpr AnimatorId(std::string_view name) : hash(Hash(name)) {}
    constexpr AnimatorId(const char* name) : hash(Hash(name)) {}
    AnimatorId(const std::string& name) : hash(Hash(name)) {}

    // FNV-1a.
    static constexpr int Hash(std::string_view name) {
        std::uint32_t bits = 2166136261u;
        for (const char letter : name) bits = (bits ^ static_cast<unsigned char>(letter)) * 16777619u;
        return static_cast<int>(bits);
    }

    constexpr bool operator==(const AnimatorId&) const = default;

    int hash;
};

class AnimatorGraph {
public:
    static constexpr int kNone = -1;
    static constexpr float kDefaultFadeSeconds = 0.15f;

    struct Parameter {
        enum class Kind { Bool, Float, Trigger };

        AnimatorId id;
        Kind kind;
        float initial = 0;
    };

    // One clip of a state, which it plays alone when the blend parameter equals `threshold`.
    struct Motion {
        float threshold = 0;
        Clip clip;
        std::vector<int> channels;  // for each track, its place in Channels()
        std::vector<int> driven;    // the same without repeats
    };

    struct State {
        std::string name;
        AnimatorId id;
        std::vector<Motion> motions;  // by rising threshold
        int blendParameter = kNone;
        int speedParameter = kNone;
    };

    // Taken when all its conditions hold. A trigger is a condition that is used up by the transition.
    class Transition {
    public:
        Transition(const AnimatorGraph& graph, int from, int to) : graph_(graph), from_(from), to_(to) {}

        Transition& If(std::string_view boolOrTrigger) { return IfAbove(boolOrTrigger, 0.5f); }
        Transition& IfNot(std::string_view boolParameter) { return IfBelow(boolParameter, 0.5f); }
        Transition& IfAbove(std::string_view parameter, float limit);
        Transition& IfBelow(std::string_view parameter, float limit);
        // Not before the state has played this many times over.
        Transition& After(float normalizedTime = 1);
        Transition& Fade(float seconds);

    private:
        friend class Animator;

        struct Condition {
            int parameter;
            float limit;
            bool above;
        };

        const AnimatorGraph& graph_;
        int from_;  // kNone: any other state
        int to_;
        std::vector<Condition> conditions_;
        float exitTime_ = 0;
        float fadeSeconds_ = kDefaultFadeSeconds;
    };

    class Layer {
    public:
        Layer(AnimatorGraph& graph, float weight) : graph_(graph), weight_(weight) {}

        void Add(std::string state, Clip clip = {});
        // Mixes the two clips whose thresholds lie either side of a float parameter.
        void AddBlend(std::string state, std::string_view parameter, std::vector<Motion> motions);
        // Multiplies the state's speed by a float parameter.
        void SpeedBy(std::string_view state, std::string_view parameter);

        // Transitions are tried in the order they were added, one a frame.
        Transition& Go(std::string_view from, std::string_view to);
        Transition& GoFromAny(std::string_view to);
        // There and back, as a bool goes on and off.
        void While(std::string_view boolParameter, std::string_view offState, std::string_view onState);

        int FindState(AnimatorId id) const;

    private:
        friend class Animator;

        void AddState(std::string state, int blendParameter, std::vector<Motion> motions);
        int StateNamed(std::string_view name) const;

        AnimatorGraph& graph_;
        float weight_;
        std::vector<State> states_;
        std::deque<Transition> transitions_;
    };

    AnimatorGraph() = default;
    AnimatorGraph(const AnimatorGraph&) = delete;
    AnimatorGraph& operator=(const AnimatorGraph&) = delete;

    void Bools(std::initializer_list<std::string_view> names);
    void Triggers(std::initializer_list<std::string_view> names);
    void Float(std::string_view name, float initial = 0);
    Layer& AddLayer(float weight = 1) { return layers_.emplace_back(*this, weight); }

    int FindParameter(AnimatorId id) const;
    // Every property that some clip drives.
    const std::vector<Clip::Channel>& Channels() const { return channels_; }

private:
    friend class Animator;

    int ParameterNamed(std::string_view name) const;
    int ChannelFor(const Clip::Channel& channel);

    std::vector<Parameter> parameters_;
    std::deque<Layer> layers_;
    std::vector<Clip::Channel> channels_;
};

using AnimatorGraphPtr = std::shared_ptr<const AnimatorGraph>;

// Runs `build` the first time a key is asked for in a run, and hands out the same graph from then on.
AnimatorGraphPtr CachedGraph(const std::string& key, const std::function<void(AnimatorGraph&)>& build);

// A graph of one state: a machine that runs, or is scrubbed, through a single clip.
AnimatorGraphPtr SingleStateGraph(std::string state, Clip clip);

}  // namespace mall
