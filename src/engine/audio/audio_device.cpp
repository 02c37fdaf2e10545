/*
 * Holds the run's audio device and subscribes it to the app's pause event.
 */
#include "engine/audio/audio_device.h"

#include "engine/app.h"
#include "engine/per_run.h"

namespace mall {
namespace {

PerRun<std::unique_ptr<AudioDevice>> installed;

}  // namespace

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    *installed = std::move(device);
    // After a null install there is no device to subscribe.
    if (const auto current = Current()) App::OnPause().Add(current, &AudioDevice::SetPaused);
}

Ref<AudioDevice> AudioDevice::Current() { return installed->get(); }

}  // namespace mall
