/*
 * Judges playing by an end time on the real clock, and passes the sound to a device if there is
 * one.
 */
#include "engine/audio/audio_source.h"

#include <limits>

#include "engine/time.h"

namespace mall {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    Stop();
    // A loop's end is infinity, so it counts as playing until Stop sets it to 0.
    endTime_ = loop ? std::numeric_limits<double>::infinity() : Time::Real() + clip->Seconds();
    if (const auto device = AudioDevice::Current()) voice_ = device->Play(clip, volume, loop);
}

void AudioSource::Stop() {
    endTime_ = 0;
    const auto voice = std::exchange(voice_, AudioDevice::Voice::None);
    if (const auto device = AudioDevice::Current(); device && voice != AudioDevice::Voice::None) device->Stop(voice);
}

bool AudioSource::IsPlaying() const { return Time::Real() < endTime_; }

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

}  // namespace mall
