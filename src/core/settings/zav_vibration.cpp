/*
 * Plays single haptic effects and one repeating pulse at a time, each checked against the haptics
 * switch when it is requested. Presets and custom buzzes go straight to the motor, while a
 * repeating pulse runs as a routine that holds vibrationStarted_ until it ends.
 */
#include "core/settings/zav_vibration.h"

#include "core/settings/game_settings.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"

namespace mall {

namespace {

constexpr float kOutputLevel = 0.25f;

// Without a GameSettings instance haptics count as off.
bool AreHapticsOn() { return GameSettings::instance && GameSettings::instance->IsVibrationActive(); }

sdk::IHaptics& Motor() { return sdk::Get<sdk::IHaptics>(); }

}  // namespace

void ZavVibration::OnCreate() {
    instance = this;
    Scene::KeepAcrossLoads(node());
    Debug("ZavVibration initialized (Awake)");
}

void ZavVibration::Start() {
    Motor().SetOutputLevel(kOutputLevel);
    Debug(Format("Haptic output level set to {0}", kOutputLevel));
}

void ZavVibration::Play(std::string_view name, sdk::HapticPreset preset) const {
    if (!AreHapticsOn()) return;
    Motor().PlayPreset(preset);
    Debug(Format("{0} vibration triggered", name));
}

void ZavVibration::Play(std::string_view name, Buzz buzz) const {
    if (!AreHapticsOn()) return;
    Motor().PlayConstant(buzz.amplitude, buzz.frequency, buzz.seconds);
    Debug(Format("{0} vibration triggered", name));
}

void ZavVibration::StartVibration(Ref<Object> owner, std::function<bool()> isOver, float repeatTime) {
    if (vibrationStarted_ || !AreHapticsOn()) return;
    Debug("StartVibration started");
    StartRoutine(RepeatVibrationRoutine(owner, std::move(isOver), repeatTime));
}

Routine ZavVibration::RepeatVibrationRoutine(Ref<Object> owner, std::function<bool()> isOver, float repeatTime) {
    constexpr Buzz kPulse{.amplitude = 0.03f, .frequency = 0.17f, .seconds = 0.045f};
    vibrationStarted_ = true;
    // Clears the flag however the routine ends; if it stayed set, StartVibration would drop every
    // later request.
    const Finally allowAnother([this] { vibrationStarted_ = false; });
    // The owner is tested first, so isOver never runs once the owner it may have captured is gone.
    while (owner && !isOver()) {
        co_await Haptic(kPulse);
        // The gap begins after the pulse has ended: with a repeatTime of 0.2, pulses start about
        // 0.245 seconds apart.
        co_await WaitSeconds(repeatTime);
    }
    Debug("RepeatVibration stopped");
}

Routine ZavVibration::Haptic(Buzz buzz) {
    Debug(Format("Haptic constant played with duration: {0}", buzz.seconds));
    Motor().PlayConstant(buzz.amplitude, buzz.frequency, buzz.seconds);
    co_await WaitSeconds(buzz.seconds);
}

void ZavVibration::Debug(std::string_view line) const {
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    if (enableDebugLogs) Log::Info("[ZavVibration] {}", line);
}

}  // namespace mall
