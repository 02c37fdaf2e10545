// The game's one door to haptic feedback. Everything here is silent unless the haptics switch is on.
// It outlasts its scene, so add it once for each run.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"
#include "sdk/device.h"

namespace mall {

class ZavVibration final : public Component {
public:
    static inline Ref<ZavVibration> instance;
    static Ref<ZavVibration> Instance() { return instance; }

    bool enableDebugLogs = true;

    void VibrateLight() { Play("Light", sdk::HapticPreset::LightImpact); }
    void VibrateMedium() { Play("Medium", sdk::HapticPreset::MediumImpact); }
    void VibrateSoft() { Play("Soft", sdk::HapticPreset::SoftImpact); }
    void VibrateSuccess() { Play("Success", sdk::HapticPreset::Success); }
    void VibrateFailure() { Play("Failure", sdk::HapticPreset::Failure); }
    void VibrateSelection() { Play("Selection", sdk::HapticPreset::Selection); }

    void MoneyCollectFirst() {
        Play("MoneyCollectFirst", {.amplitude = 0.2125f, .frequency = 0.23f, .seconds = 0.061f});
    }
    void MoneyCollectSecond() {
        Play("MoneyCollectSecond", {.amplitude = 2.11f, .frequency = 0.57f, .seconds = 0.045f});
    }
    void MoneySpend() { Play("MoneySpend", {.amplitude = 0.17f, .frequency = 0.48f, .seconds = 0.0378f}); }

    // Pulses, `repeatTime` apart, until `isOver` holds or its owner is gone; the condition may therefore capture the
    // owner. A request made while another is running is dropped.
    void StartVibration(Ref<Object> owner, std::function<bool()> isOver, float repeatTime);
    bool IsVibrationStarted() const { return vibrationStarted_; }

    void OnCreate() override;
    void Start() override;

private:
    struct Buzz {
        float amplitude, frequency, seconds;
    };

    void Play(std::string_view name, sdk::HapticPreset preset) const;
    void Play(std::string_view name, Buzz buzz) const;
    Routine RepeatVibrationRoutine(Ref<Object> owner, std::function<bool()> isOver, float repeatTime);
    Routine Haptic(Buzz buzz);
    void Debug(std::string_view line) const;

    bool vibrationStarted_ = false;
};

}  // namespace mall
