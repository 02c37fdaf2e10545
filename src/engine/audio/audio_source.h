// Plays one clip at a time, on real time. Disabling it stops the sound.
#pragma once

#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace mall {

class AudioSource : public Component {
public:
    // Read when it starts to play.
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;

    explicit AudioSource(AudioClipPtr sound = {}) : clip(std::move(sound)) {}

    // From the beginning. Does nothing while disabled, or without a clip.
    void Play();
    void Stop();
    // Goes by the clip's length, so the answer is the same without a device.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    AudioDevice::Voice voice_ = AudioDevice::Voice::None;
    double endTime_ = 0;
};

}  // namespace mall
