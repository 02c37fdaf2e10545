// Where sounds go to be heard. The engine has no device of its own: the program installs one for the run, or stays
// silent. The game behaves the same either way.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/ref.h"

namespace mall {

class AudioDevice : public Object {
public:
    // Names one playing of a clip.
    enum class Voice : std::uint64_t { None };

    virtual Voice Play(AudioClipPtr clip, float volume, bool loop) = 0;
    // Does nothing for a voice that has ended.
    virtual void Stop(Voice voice) = 0;

    // Acts on every voice.
    virtual void SetPaused(bool paused) = 0;

    // The engine keeps the device until the run ends, and pauses it with the app. Null means silence.
    static void Install(std::unique_ptr<AudioDevice> device);
    static Ref<AudioDevice> Current();
};

}  // namespace mall
