/*
 * Steps the state machines of the animators in a shared list, and in a separate pass turns their
 * playbacks into joint transforms. AdvanceAll drops the disabled ones, then for each layer takes
 * at most one transition, moves the playbacks on and raises the current clip's cues. PoseAll
 * starts from zero offsets, lets each layer blend its playbacks over the layers below, and writes
 * the sums onto the rest transforms captured at the first posing. The scratch poses are common to
 * all animators, so one pose must be finished before the next is begun.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "engine/time.h"

namespace mall {
namespace {

using ChannelKind = Clip::Channel::Kind;
using ParameterKind = AnimatorGraph::Parameter::Kind;
constexpr int kNone = AnimatorGraph::kNone;
constexpr float kShortestClipSeconds = 0.001f;

// Entries come from OnEnable and leave only in the sweep of AdvanceAll, so a disabled or destroyed
// animator can linger here and both loops check for it.
PerRun<std::vector<Ref<Animator>>> running;

// Scratch space, shared so that posing allocates nothing: one offset from rest for each channel.
PerRun<std::vector<Vec3>> workingPose;
PerRun<std::vector<Vec3>> lowerLayersPose;

// Takes `weight` of the pose over from the layers below, on the channels that the clip drives.
void Overlay(const AnimatorGraph::Motion& motion, double time, float weight, const std::vector<Vec3>& below,
             std::vector<Vec3>& pose) {
    if (weight <= 0) return;
    const Clip& clip = motion.clip;
    // A looping time wraps, so 2.3 samples at 0.3 and -0.25 at 0.75; any other holds its first or
    // last pose. The wrap is done in double, before narrowing, so a long run loses no precision.
    const auto clipTime = static_cast<float>(clip.IsLooping() ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));

    // Removing the lower pose once per channel, then adding every track, makes tracks on one
    // channel sum up. With 10 below, a weight of 0.25 and tracks of 20 and 4, the result is 10 -
    // 2.5 + 5 + 1 = 13.5.
    for (const int channel : motion.driven) pose[channel] -= below[channel] * weight;
    for (std::size_t track = 0; track < motion.channels.size(); ++track) {
        pose[motion.channels[track]] += clip.Tracks()[track].Sample(clipTime) * weight;
    }
}

}  // namespace

Animator::Animator(AnimatorGraphPtr graph) : graph_(graph ? std::move(graph) : SingleStateGraph("Idle", {})) {
    for (const auto& parameter : graph_->parameters_) values_.push_back(parameter.initial);
    // Each run points into the graph, which graph_ keeps alive. It starts with one playback of
    // state 0, and since Enter always pushes one, `playbacks` is never empty and back() is valid.
    for (const auto& layer : graph_->layers_) layers_.push_back({&layer, layer.weight_, {Playback{}}});
}

void Animator::OnEnable() {
    // The flag outlives OnDisable until the next sweep, so going off and on within a frame does
    // not list the animator twice, which would step it twice.
    if (!std::exchange(listed_, true)) running->push_back(this);
}

void Animator::OnDisable() {
    // With the node still active only the component was switched off, and its playbacks and values
    // stay as they are.
    if (node().IsActiveInHierarchy()) return;
    Rewind();
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Floats keep their last value through a deactivation.
        if (graph_->parameters_[i].kind != ParameterKind::Float) values_[i] = 0;
    }
}

// ---- Parameters and states

bool Animator::HasParameter(AnimatorId id) const { return graph_->FindParameter(id) != kNone; }

void Animator::SetFloat(AnimatorId id, float value) {
    if (const int parameter = graph_->FindParameter(id); parameter != kNone) values_[parameter] = value;
}

float Animator::GetFloat(AnimatorId id) const {
    const int parameter = graph_->FindParameter(id);
    return parameter == kNone ? 0 : values_[parameter];
}

AnimatorState Animator::CurrentState(int layer) const {
    const LayerRun& run = layers_.at(layer);
    const Playback& current = run.playbacks.back();
    const AnimatorGraph::State& state = run.layer->states_[current.state];
    // Length and looping come from the blend as it stands now, so both can change while the state
    // stays the same.
    const Mix mix = MixOf(run, current);
    return {state.name, state.id.hash, static_cast<float>(current.time), mix.Seconds(), mix.Leading().IsLooping()};
}

void Animator::Play(AnimatorId state, int layer, float normalizedTime) { Enter(state, layer, normalizedTime, 0); }

void Animator::CrossFade(AnimatorId state, float seconds, int layer) { Enter(state, layer, 0, seconds); }

void Animator::Rewind() {
    // A default playback has no fade time, so this cuts to state 0.
    for (LayerRun& run : layers_) Enter(run, {});
}

void Animator::Enter(AnimatorId state, int layer, float normalizedTime, float fadeSeconds) {
    LayerRun& run = layers_.at(layer);
    const int index = run.layer->FindState(state);
    if (index == kNone) {
        Log::Warning("[Animator] " + node().Path() + " was asked for a state that it does not have");
        return;
    }
    Enter(run, {.state = index, .time = normalizedTime, .fadeSeconds = fadeSeconds});
}

// The front playback always has a fade of 1: a cut leaves a single full one, and a fade is only
// ever added behind others. PoseLayer relies on this to hand out the layer's whole weight.
void Animator::Enter(LayerRun& run, Playback playback) {
    const bool cut = playback.fadeSeconds <= 0;
    if (cut) run.playbacks.clear();
    playback.fade = cut ? 1 : 0;
    run.playbacks.push_back(playback);
}

// Finds the motions either side of the blend value. With thresholds 0, 2 and 6 and a value of 3,
// `above` is the motion at 6, `first` the one at 2, and the share is 0.25. Outside the range, or
// with a single motion, both pointers name the same motion. The state must have at least one
// motion, sorted by threshold.
Animator::Mix Animator::MixOf(const LayerRun& run, const Playback& playback) const {
    const AnimatorGraph::State& state = run.layer->states_[playback.state];
    const auto& motions = state.motions;
    const float value = state.blendParameter == kNone ? 0 : values_[state.blendParameter];

    const auto above = std::ranges::upper_bound(motions, value, {}, &AnimatorGraph::Motion::threshold);
    const auto& first = above == motions.begin() ? *above : *(above - 1);
    const auto& second = above == motions.end() ? first : *above;
    return {&first, &second, InverseLerp(first.threshold, second.threshold, value)};
}

// ---- Stepping

void Animator::AdvanceAll() {
    // Sweeping before the stepping loop means nothing is erased while that loop counts through the
    // list.
    std::erase_if(*running, [](Ref<Animator> animator) {
        if (animator) animator->listed_ = animator->IsActiveAndEnabled();
        return !animator || !animator->listed_;
    });

    // By index, because a clip's event may enable more animators.
    for (std::size_t i = 0, count = running->size(); i < count; ++i) {
        // An event raised by an earlier animator can have disabled or destroyed this one since the
        // sweep.
        Animator* animator = (*running)[i].Get();
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        animator->Advance(animator->useRealTime ? Time::UnscaledDelta() : Time::Delta());
    }
}

void Animator::Advance(float seconds) {
    for (LayerRun& run : layers_) {
        // Transitions go first, so a state entered now already receives this frame's step. Values
        // are shared by the layers: a trigger used up here is gone for the layers after it.
        TakeTransition(run);
        AdvancePlaybacks(run, seconds * speed);
    }
}

void Animator::AdvancePlaybacks(LayerRun& run, float seconds) {
    // Read after any transition, so a newly entered state starts from 0 and a cue at time 0 is
    // raised.
    const double from = run.playbacks.back().time;
    for (Playback& playback : run.playbacks) {
        const int speedParameter = run.layer->states_[playback.state].speedParameter;
        // Scales only the playing time. Fades below run on `seconds` alone, so a state whose speed
        // is 0 still fades in.
        const float stateSpeed = speedParameter == kNone ? 1 : values_[speedParameter];
        // Time is counted in plays of the blended length, which keeps both clips in step. Clips of
        // 1 s and 0.5 s mixed evenly last 0.75 s, so a step of 0.03 s adds 0.04. The lower bound
        // avoids dividing by zero for a clip of no length.
        playback.time += seconds * stateSpeed / std::max(MixOf(run, playback).Seconds(), kShortestClipSeconds);
        // The absolute value lets a fade complete when `speed` is negative. A fade below 1 comes
        // only from Enter with a positive fadeSeconds, so the division holds.
        if (playback.fade < 1) playback.fade = Clamp01(playback.fade + std::abs(seconds) / playback.fadeSeconds);
    }
    while (run.playbacks.size() > 1 && run.playbacks[1].fade == 1) run.playbacks.erase(run.playbacks.begin());

    const Playback& current = run.playbacks.back();
    // Only the current state's leading clip raises cues; states being faded over are silent. The
    // times go in by value and the clip lives in the graph, so a handler that calls Play does not
    // disturb the loop over the cues.
    RaiseCues(MixOf(run, current).Leading(), from, current.time);
}

void Animator::RaiseCues(const Clip& clip, double from, double to) {
    for (const Clip::Cue& cue : clip.Cues()) {
        // The first repeat of the cue at or after `from`. For a cue at 0.25 and a step from 1.2 to
        // 1.3 that is 0.25 + 1 = 1.25, so it is raised. One step raises a cue at most once,
        // however many loops it spans.
        const double due = clip.IsLooping() ? cue.time + std::ceil(from - cue.time) : cue.time;
        // The end is left out because the next step starts there; including it would raise the cue
        // twice. Nothing is raised when time runs backwards.
        if (from <= due && due < to) onEvent.Raise(cue.name);
    }
}

void Animator::TakeTransition(LayerRun& run) {
    for (const Transition& transition : run.layer->transitions_) {
        if (!IsOpen(transition, run.playbacks.back())) continue;
        // Only the transition that is taken uses up its triggers; those of closed ones stay set.
        for (const auto& condition : transition.conditions_) {
            if (IsTrigger(condition.parameter)) values_[condition.parameter] = 0;
        }
        Enter(run, {.state = transition.to_, .fadeSeconds = transition.fadeSeconds_});
        return;
    }
}

bool Animator::IsTrigger(int parameter) const { return graph_->parameters_[parameter].kind == ParameterKind::Trigger; }

bool Animator::IsOpen(const Transition& transition, const Playback& current) const {
    // A transition from any state skips its own target, which would otherwise restart every frame
    // while the conditions held.
    const bool leadsFromHere =
        transition.from_ == kNone ? transition.to_ != current.state : transition.from_ == current.state;
    // The absolute value lets a state played backwards reach its exit time too.
    if (!leadsFromHere || std::abs(current.time) < transition.exitTime_) return false;
    // Without conditions this is true, so the exit time alone decides. Both comparisons are
    // strict: a value equal to the limit opens neither direction.
    return std::ranges::all_of(transition.conditions_, [this](const auto& condition) {
        const float value = values_[condition.parameter];
        return condition.above ? value > condition.limit : value < condition.limit;
    });
}

// ---- Posing

void Animator::PoseAll(const std::function<bool(Vec3 position)>& mayBeSeen) {
    for (std::size_t i = 0; i < running->size(); ++i) {
        Animator* animator = (*running)[i].Get();
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        if (!mayBeSeen || animator->alwaysPosed || mayBeSeen(animator->Position())) animator->ApplyPose();
    }
}

void Animator::ApplyPose() {
    const auto& channels = graph_->Channels();
    // The graph's channels no longer change, so this binds once, before anything is written, and
    // the joints' transforms at that moment become the rest pose.
    if (bindings_.size() != channels.size()) BindJoints();

    std::vector<Vec3>& pose = *workingPose;
    pose.assign(channels.size(), Vec3());
    for (const LayerRun& run : layers_) PoseLayer(run, pose);
    // Every channel is written, driven or not, so a joint returns to rest once the state that
    // moved it is left.
    for (std::size_t i = 0; i < channels.size(); ++i) WriteChannel(channels[i], bindings_[i], pose[i]);

    // The scratch pose is no longer read from here on, so a handler may pose another animator.
    onIk.Raise();
    ik.Solve();
}

void Animator::BindJoints() {
    for (const Clip::Channel& channel : graph_->Channels()) {
        // A binding is added even when the joint is not found, to keep bindings_ and the channels
        // on the same index.
        Binding& binding =
            bindings_.emplace_back(channel.joint.empty() ? node() : node().FindDescendant(channel.joint));
        if (!binding.joint) continue;
        binding.restVector =
            channel.kind == ChannelKind::Scale ? binding.joint->LocalScale() : binding.joint->LocalPosition();
        binding.restRotation = binding.joint->LocalRotation();
        binding.renderer = binding.joint->Get<MeshRenderer>();
    }
}

void Animator::PoseLayer(const LayerRun& run, std::vector<Vec3>& pose) const {
    // A copy taken before this layer writes, so each playback is weighed against the layers below
    // and not against its siblings.
    const std::vector<Vec3>& below = *lowerLayersPose = pose;

    // Each playback takes its share of what the newer ones have left.
    float unclaimed = run.weight;
    for (auto playback = run.playbacks.rbegin(); playback != run.playbacks.rend(); ++playback) {
        // The newest goes first. In a layer of weight 1, an eased fade of 0.25 takes 0.25 and
        // leaves 0.75 to the older playback.
        const float weight = unclaimed * Eased(Ease::InOutQuad, playback->fade);
        const Mix mix = MixOf(run, *playback);
        Overlay(*mix.first, playback->time, weight * (1 - mix.share), below, pose);
        Overlay(*mix.second, playback->time, weight * mix.share, below, pose);
        unclaimed -= weight;
    }
}

void Animator::WriteChannel(const Clip::Channel& channel, const Binding& binding, Vec3 value) const {
    Node* joint = binding.joint.Get();
    if (!joint) return;
    switch (channel.kind) {
        case ChannelKind::Turn: joint->SetLocalRotation(binding.restRotation * Euler(value)); break;
        case ChannelKind::Move: joint->SetLocalPosition(binding.restVector + value); break;
        // Scale offsets are growth: 0.5 gives 1.5 times the rest scale, and 0 leaves it unchanged.
        case ChannelKind::Scale: joint->SetLocalScale(binding.restVector * (value + 1.0f)); break;
        // Custom drivers and blend shapes have no rest value: they receive the blended number
        // itself, and 0 when nothing drives them.
        case ChannelKind::Custom: channel.driver(*joint, value.x); break;
        case ChannelKind::BlendShape:
            if (binding.renderer) binding.renderer->SetBlendShapeWeight(channel.blendShape, value.x);
            break;
    }
}

}  // namespace mall
