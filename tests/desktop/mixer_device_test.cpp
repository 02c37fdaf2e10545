/*
 * Opens the mixer device on a named SDL audio driver and checks what comes back when there is no
 * such driver or no free channel.
 */
#include "desktop/mixer_device.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace mall {
namespace {

std::unique_ptr<AudioDevice> OpenWithDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto device = OpenMixerDevice();
    unsetenv("SDL_AUDIODRIVER");
    return device;
}

TEST(MixerDevice, IsAbsentWithoutASoundCard) { EXPECT_FALSE(OpenWithDriver("no-such-driver")); }

TEST(MixerDevice, DropsSoundsWhileEveryChannelIsBusy) {
    const auto device = OpenWithDriver("dummy");
    ASSERT_TRUE(device);
    const auto clip = std::make_shared<AudioClip>(Score{.loopSeconds = 1});
    const auto play = [&] { return device->Play(clip, 1, true); };

    const AudioDevice::Voice first = play();
    ASSERT_NE(first, AudioDevice::Voice::None);
    // The clip loops, so no channel frees itself, and 101 plays are taken to be enough to fill
    // them.
    for (int i = 0; i < 100; ++i) play();
    EXPECT_EQ(play(), AudioDevice::Voice::None);

    device->SetPaused(true);
    // Stopping has to free the channel even while the device is paused.
    device->Stop(first);
    EXPECT_NE(play(), AudioDevice::Voice::None);
}

}  // namespace
}  // namespace mall
