/*
 * Checks how long a source counts as playing, what it asks of the audio device, and the pitch of a
 * synthesized note. A recording device takes the real one's place and lists its calls as text, so
 * one comparison covers both their order and their number.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/time.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

constexpr Instrument kFlute{.partials = {{{1, 1, 0}}}};

AudioClipPtr HalfSecondTone() { return std::make_shared<AudioClip>(Score{{{kFlute, 0, 0.5f}}}); }

struct RecordingDevice : AudioDevice {
    std::vector<std::string> calls;

    Voice Play(AudioClipPtr, float volume, bool loop) override {
        calls.push_back(fmt::format("{} {}", loop ? "loop" : "play", volume));
        return Voice{1};
    }
    void Stop(Voice) override { calls.emplace_back("stop"); }
    void SetPaused(bool paused) override { calls.emplace_back(paused ? "pause" : "resume"); }
};

using AudioTest = EngineTest;

TEST_F(AudioTest, SourcePlaysForItsClipsLengthInRealTimeWithoutADevice) {
    const auto source = Spawn<AudioSource>(HalfSecondTone());
    // Game time stands still, so only real time can end the half-second clip: still playing at
    // 0.4, over by 0.6.
    Time::SetScale(0);
    source->Play();
    Run(0.4);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DeviceFollowsSourceAndApp) {
    AudioDevice::Install(std::make_unique<RecordingDevice>());
    const auto music = Spawn<AudioSource>(HalfSecondTone());
    music->SetEnabled(false);
    music->volume = 0.5f;
    music->loop = music->playOnEnable = true;
    // Played while disabled, this must not reach the device: the list holds a single "loop 0.5",
    // from enabling.
    music->Play();
    music->SetEnabled(true);
    // Twice the clip's length, so only looping keeps it playing.
    Run(1);
    EXPECT_TRUE(music->IsPlaying());

    engine->SetPaused(true);
    engine->SetPaused(false);
    Destroy(music);
    EXPECT_THAT(AudioDevice::Current().As<RecordingDevice>()->calls,
                testing::ElementsAre("loop 0.5", "pause", "resume", "stop"));
}

TEST(Synth, ANoteHasItsPitch) {
    const auto tone = HalfSecondTone();
    const auto samples = tone->Samples();
    int cycles = 0;
    // A cycle falls through zero once, so the falls count the cycles: 220 in half a second is 440
    // Hz.
    for (std::size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] >= 0 && samples[i] < 0;
    EXPECT_NEAR(cycles, 220, 2);
}

}  // namespace
}  // namespace mall
