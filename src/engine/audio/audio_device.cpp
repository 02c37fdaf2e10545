#include "engine/audio/audio_device.h"

#include "engine/app.h"
#include "engine/math.h"
#include "engine/per_run.h"

namespace mall {
namespace {

PerRun<std::unique_ptr<AudioDevice>> installed;
PerRun<float> listenerVolume{1.0f};

}  // namespace

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    *installed = std::move(device);
    if (const auto current = Current()) {
        current->SetMasterVolume(*listenerVolume);
        App::OnPause().Add(current, &AudioDevice::SetPaused);
    }
}

Ref<AudioDevice> AudioDevice::Current() { return installed->get(); }

float AudioListener::Volume() { return *listenerVolume; }

void AudioListener::SetVolume(float volume) {
    *listenerVolume = Clamp01(volume);
    if (const auto device = AudioDevice::Current()) device->SetMasterVolume(*listenerVolume);
}

}  // namespace mall
