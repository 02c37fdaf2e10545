// The music, sound and haptics switches, and the screen that covers a map while it restores itself. One for each map.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/node.h"

namespace mall {

class Button;

class GameSettings final : public Component {
public:
    enum class ActivationStatus { Deactivated, Activated };

    // From its first frame on.
    static inline Ref<GameSettings> instance;
    static Ref<GameSettings> Instance() { return instance; }

    // Shown from creation until the map says that every ownership has finished its start check.
    Ref<Node> fakeLoading;
    std::function<bool()> isAllOwnershipsChecked;
    // A button's first child has two children: its off look, then its on look.
    Ref<Button> musicButton, soundButton, hapticButton;
    bool enableDebugLogs = true;

    bool IsMusicActive() const { return music_.IsOn(); }
    bool IsSoundActive() const { return sound_.IsOn(); }
    bool IsVibrationActive() const { return haptic_.IsOn(); }

    // Each flips its switch and stores it.
    void SetMusicStatus();
    void SetSoundStatus() { Toggle(sound_); }
    void SetHapticStatus() { Toggle(haptic_); }

    static ActivationStatus GetOppositeStatus(ActivationStatus status);

    // Covers the map for good: for the way out of it.
    void EnableFakeLoading();
    // Stops game time, or lets it run.
    void GameTime(ActivationStatus status);

    void OnValidate() override;
    void OnCreate() override { EnableFakeLoading(); }
    void Start() override;

private:
    struct Switch {
        std::string_view name;
        Ref<Button> GameSettings::* button;
        ActivationStatus status = ActivationStatus::Deactivated;

        bool IsOn() const { return status != ActivationStatus::Deactivated; }
    };

    void BindButtons();
    void LoadSettings();
    void Toggle(Switch& setting);
    void Show(const Switch& setting) const;
    Routine HideFakeLoadingWhenReady();
    void Debug(std::string_view line) const;

    Switch music_{"Music", &GameSettings::musicButton};
    Switch sound_{"Sound", &GameSettings::soundButton};
    Switch haptic_{"Haptic", &GameSettings::hapticButton};
};

// Picks the frame rate and the quality level that the device can keep up.
struct QualitySettings {
    static void SetDeviceQuality();
    static void SetLowQualitySettings();
    static void SetDefaultQualitySettings();
};

}  // namespace mall
