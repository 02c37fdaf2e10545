/*
 * Turns chained calls into a list of tracks, each either timed keys or a sine wave, and samples
 * them as offsets from rest. The keyed calls end in AddKeys, which closes loops and fills in
 * missing times; Sample relies on that, since it searches keys by time.
 */
#include "engine/animation/clip.h"

#include <algorithm>

namespace mall {
namespace {

using Kind = Clip::Channel::Kind;

bool IsTimed(const Keyframe& key) { return key.time != Keyframe::kUntimed; }

void SpreadTimes(std::vector<Keyframe>& keys) {
    // With both ends timed, each untimed key has a timed neighbour on either side. A lone key gets
    // 0 here and is then left alone by the next line.
    if (!IsTimed(keys.front())) keys.front().time = 0;
    if (!IsTimed(keys.back())) keys.back().time = 1;
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (IsTimed(*key)) continue;
        const auto next = std::find_if(key, keys.end(), IsTimed);
        // Keys already filled in count as timed. Two untimed keys between 0 and 0.9 become 0.3, a
        // third of the way, then 0.6, half of what is left.
        key->time = Lerp((key - 1)->time, next->time, 1.0f / static_cast<float>(next - key + 1));
    }
}

}  // namespace

// Expects keys in rising time order, and holds the first or last value outside them.
Vec3 Clip::Track::Sample(float time) const {
    if (keys.empty()) return amplitude * std::sin(2 * kPi * (time * cycles + phase));

    // Of two keys at the same time the later one wins, which makes a jump and never a division by
    // a zero gap.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return next->value;
    const Keyframe& last = *(next - 1);
    if (next == keys.end()) return last.value;
    return LerpUnclamped(last.value, next->value, Eased(ease, InverseLerp(last.time, next->time, time)));
}

Clip& Clip::Turn(std::string joint, Keys keys, Ease ease) {
    return AddKeys({std::move(joint), Kind::Turn}, keys, ease);
}

Clip& Clip::Move(std::string joint, Keys keys, Ease ease) {
    return AddKeys({std::move(joint), Kind::Move}, keys, ease);
}

Clip& Clip::Scale(std::string joint, Keys keys, Ease ease) {
    // Kept as growth, so that tracks add up and zero is the rest pose.
    std::vector<Keyframe> growth = keys;
    // A factor of 1.5 is stored as 0.5.
    for (Keyframe& key : growth) key.value -= 1.0f;
    return AddKeys({std::move(joint), Kind::Scale}, std::move(growth), ease);
}

Clip& Clip::BlendShape(std::string joint, int index, Keys keys, Ease ease) {
    return AddKeys({std::move(joint), Kind::BlendShape, index}, keys, ease);
}

Clip& Clip::Drive(std::string joint, Driver driver, Keys keys, Ease ease) {
    return AddKeys({std::move(joint), Kind::Custom, 0, driver}, keys, ease);
}

Clip& Clip::Swing(std::string joint, Vec3 degrees, float cycles, float phase) {
    return AddWave({std::move(joint), Kind::Turn}, degrees, cycles, phase);
}

Clip& Clip::Bob(std::string joint, Vec3 offset, float cycles, float phase) {
    return AddWave({std::move(joint), Kind::Move}, offset, cycles, phase);
}

Clip& Clip::Pulse(std::string joint, Vec3 growth, float cycles, float phase) {
    // Already growth, so nothing is subtracted: 0.1 swings between 0.9 and 1.1 times the rest
    // scale.
    return AddWave({std::move(joint), Kind::Scale}, growth, cycles, phase);
}

Clip& Clip::Spin(std::string joint, Vec3 degrees) {
    // The explicit key at 1 stops AddKeys from adding a way back to 0 in a looping clip.
    return Turn(std::move(joint), {At(0, Vec3()), At(1, degrees)}, Ease::Linear);
}

Clip& Clip::Event(float time, std::string name) {
    cues_.push_back({time, std::move(name)});
    return *this;
}

Clip& Clip::AddKeys(Channel channel, std::vector<Keyframe> keys, Ease ease) {
    // A track without keys would be sampled as a wave.
    if (keys.empty()) return *this;
    // Must come before the times are spread: two untimed keys A and B in a loop become A at 0, B
    // at 0.5 and A at 1.
    if (looping_ && keys.size() > 1 && keys.back().time != 1) keys.push_back(At(1, keys.front()));
    SpreadTimes(keys);
    tracks_.push_back({.channel = std::move(channel), .keys = std::move(keys), .ease = ease});
    return *this;
}

Clip& Clip::AddWave(Channel channel, Vec3 amplitude, float cycles, float phase) {
    tracks_.push_back({.channel = std::move(channel), .amplitude = amplitude, .cycles = cycles, .phase = phase});
    return *this;
}

}  // namespace mall
