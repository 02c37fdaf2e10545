// Sound through SDL2_mixer.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace mall {

// Null when the machine has no sound device. Give the result to `AudioDevice::Install`.
std::unique_ptr<AudioDevice> OpenMixerDevice();

}  // namespace mall
