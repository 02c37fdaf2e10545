#include "desktop/mixer_device.h"

#include <algorithm>
#include <array>
#include <optional>

#include <SDL.h>
#include <SDL_mixer.h>

namespace mall {
namespace {

constexpr int kChannelCount = 24;
constexpr int kEveryChannel = -1;
constexpr int kBufferSamples = 512;
// Cutting a wave off in mid-swing clicks.
constexpr int kStopFadeMilliseconds = 40;

Uint8 MixerVolume(float volume) { return static_cast<Uint8>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

class MixerDevice final : public AudioDevice {
public:
    MixerDevice() { Mix_AllocateChannels(kChannelCount); }

    ~MixerDevice() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(AudioClipPtr clip, float volume, bool loop) override {
        const int index = Mix_GroupAvailable(kEveryChannel);
        if (index < 0) return Voice::None;

        const auto samples = clip->Samples();
        Channel& channel = channels_[index];
        channel.voice = Voice{++voicesStarted_};
        channel.clip = std::move(clip);
        // The mixer only reads the buffer, though its type does not say so.
        channel.chunk = {.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                         .alen = static_cast<Uint32>(samples.size_bytes()),
                         .volume = MixerVolume(volume)};
        Mix_Volume(index, MIX_MAX_VOLUME);
        Mix_PlayChannel(index, &channel.chunk, loop ? -1 : 0);
        return channel.voice;
    }

    void Stop(Voice voice) override {
        const auto index = ChannelOf(voice);
        if (!index) return;
        // The mixer's own pause flag is a time stamp, which reads as "not paused" when taken in the first
        // millisecond after start-up; so the device remembers for itself whether it paused its channels.
        if (paused_) {
            Mix_HaltChannel(*index);
        } else {
            Mix_FadeOutChannel(*index, kStopFadeMilliseconds);
        }
    }

    void SetPaused(bool paused) override {
        paused_ = paused;
        (paused ? Mix_Pause : Mix_Resume)(kEveryChannel);
    }

private:
    // Holds the clip, because the mixer's thread reads its samples until the channel falls silent.
    struct Channel {
        Voice voice = Voice::None;
        AudioClipPtr clip;
        Mix_Chunk chunk{};
    };

    std::optional<int> ChannelOf(Voice voice) const {
        const auto found = std::ranges::find(channels_, voice, &Channel::voice);
        if (voice == Voice::None || found == channels_.end()) return std::nullopt;
        return static_cast<int>(found - channels_.begin());
    }

    std::array<Channel, kChannelCount> channels_;
    std::uint64_t voicesStarted_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // No change of format is allowed, so SDL converts for the hardware and clips can be played as they are.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerDevice>();
}

}  // namespace mall
