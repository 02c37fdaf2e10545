/*
 * Builds the graphs that animators play, turning names into indexes as each piece is added, so
 * that playing needs no lookup by text. A parameter or state must therefore be added before a
 * transition, blend or speed names it; otherwise Required throws. Adding a state also registers
 * what its clips drive in one channel list for the whole graph, which is how clips in different
 * states and layers blend on the same joint property. Finished graphs can be kept under a key and
 * shared.
 */
#include "engine/animation/animator_graph.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/per_run.h"

namespace mall {
namespace {

PerRun<std::map<std::string, AnimatorGraphPtr>> cachedGraphs;

template <class Item>
int IndexOf(const std::vector<Item>& items, AnimatorId id) {
    // Compares hashes and takes the first match, so a name added twice always resolves to the
    // earlier item.
    const auto match = std::ranges::find(items, id, &Item::id);
    return match == items.end() ? AnimatorGraph::kNone : static_cast<int>(match - items.begin());
}

int Required(int index, std::string_view name) {
    if (index == AnimatorGraph::kNone) throw std::invalid_argument("The animator graph has no " + std::string(name));
    return index;
}

}  // namespace

using Transition = AnimatorGraph::Transition;

Transition& Transition::IfAbove(std::string_view parameter, float limit) {
    conditions_.push_back({graph_.ParameterNamed(parameter), limit, true});
    return *this;
}

Transition& Transition::IfBelow(std::string_view parameter, float limit) {
    conditions_.push_back({graph_.ParameterNamed(parameter), limit, false});
    return *this;
}

Transition& Transition::After(float normalizedTime) {
    exitTime_ = normalizedTime;
    return *this;
}

Transition& Transition::Fade(float seconds) {
    fadeSeconds_ = seconds;
    return *this;
}

// ---- Layer

void AnimatorGraph::Layer::Add(std::string state, Clip clip) {
    AddState(std::move(state), kNone, {{0, std::move(clip)}});
}

void AnimatorGraph::Layer::AddBlend(std::string state, std::string_view parameter, std::vector<Motion> motions) {
    // Animator::MixOf searches by threshold and needs this order, whatever order the caller used.
    std::ranges::sort(motions, {}, &Motion::threshold);
    AddState(std::move(state), graph_.ParameterNamed(parameter), std::move(motions));
}

void AnimatorGraph::Layer::AddState(std::string state, int blendParameter, std::vector<Motion> motions) {
    for (Motion& motion : motions) {
        for (const Clip::Track& track : motion.clip.Tracks()) {
            // Tracks on channels 3, 5 and 3 give `channels` {3, 5, 3} and `driven` {3, 5}. The
            // repeat matters when sampling, but the pose below must be taken away only once per
            // channel.
            const int channel = graph_.ChannelFor(track.channel);
            motion.channels.push_back(channel);
            if (std::ranges::count(motion.driven, channel) == 0) motion.driven.push_back(channel);
        }
    }
    // Hashed before the name is moved into the state, which would leave nothing to hash.
    const AnimatorId id(state);
    states_.push_back({std::move(state), id, std::move(motions), blendParameter});
}

void AnimatorGraph::Layer::SpeedBy(std::string_view state, std::string_view parameter) {
    // The parameter is a plain factor, so one that starts at 0 holds the state still until it is
    // set.
    states_[StateNamed(state)].speedParameter = graph_.ParameterNamed(parameter);
}

Transition& AnimatorGraph::Layer::Go(std::string_view from, std::string_view to) {
    // The returned reference stays valid as more transitions are added, because a deque does not
    // move its elements when it grows at the end.
    return transitions_.emplace_back(graph_, StateNamed(from), StateNamed(to));
}

Transition& AnimatorGraph::Layer::GoFromAny(std::string_view to) {
    // kNone as the origin matches every state except the target itself.
    return transitions_.emplace_back(graph_, kNone, StateNamed(to));
}

void AnimatorGraph::Layer::While(std::string_view boolParameter, std::string_view offState, std::string_view onState) {
    // The two conditions are above 0.5 and below 0.5, so a bool of 1 or 0 opens exactly one of
    // them and the pair cannot flip back and forth.
    Go(offState, onState).If(boolParameter);
    Go(onState, offState).IfNot(boolParameter);
}

int AnimatorGraph::Layer::FindState(AnimatorId id) const { return IndexOf(states_, id); }

int AnimatorGraph::Layer::StateNamed(std::string_view name) const { return Required(FindState(name), name); }

// ---- Graph

void AnimatorGraph::Bools(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) parameters_.push_back({name, Parameter::Kind::Bool});
}

void AnimatorGraph::Triggers(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) parameters_.push_back({name, Parameter::Kind::Trigger});
}

void AnimatorGraph::Float(std::string_view name, float initial) {
    parameters_.push_back({name, Parameter::Kind::Float, initial});
}

int AnimatorGraph::FindParameter(AnimatorId id) const { return IndexOf(parameters_, id); }

int AnimatorGraph::ParameterNamed(std::string_view name) const { return Required(FindParameter(name), name); }

// Channels are equal only if joint, kind, blend shape index and driver all match. Two clips that
// turn "Lid" share one index, while moving "Lid" takes another. Entries are never removed, so
// indexes handed out stay valid.
int AnimatorGraph::ChannelFor(const Clip::Channel& channel) {
    const auto index = std::ranges::find(channels_, channel) - channels_.begin();
    // When nothing matched, `index` equals the old size, which is where the new channel lands.
    if (index == std::ssize(channels_)) channels_.push_back(channel);
    return static_cast<int>(index);
}

AnimatorGraphPtr CachedGraph(const std::string& key, const std::function<void(AnimatorGraph&)>& build) {
    // A map keeps references to its entries valid on insertion, so `build` may itself ask for a
    // graph under another key.
    AnimatorGraphPtr& cached = (*cachedGraphs)[key];
    if (!cached) {
        auto graph = std::make_shared<AnimatorGraph>();
        build(*graph);
        // Stored only once `build` has returned. If it throws, the entry stays empty and the next
        // request builds again.
        cached = std::move(graph);
    }
    return cached;
}

AnimatorGraphPtr SingleStateGraph(std::string state, Clip clip) {
    // Created in its final place, since the layer keeps a reference to the graph.
    auto graph = std::make_shared<AnimatorGraph>();
    graph->AddLayer().Add(std::move(state), std::move(clip));
    return graph;
}

}  // namespace mall
