/*
 * Keeps three on/off switches in step with their buttons and the saved game, lifts the loading
 * cover once ownerships are checked, and fits graphics quality to the device. Start loads the
 * switches; from then on a press goes through Toggle, which flips the state, shows it and stores
 * it. Sound and haptics are looked up here at the moment they play, whereas music has to be pushed
 * to SoundManager after each change.
 */
#include "core/settings/game_settings.h"

#include "core/save_manager.h"
#include "core/settings/sound_manager.h"
#include "core/static_routines.h"
#include "engine/graphics/quality.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/time.h"
#include "engine/widgets/controls.h"
#include "sdk/device.h"

namespace mall {

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kLowFrameRate = 30;

// A device that has no more than this of either, or has that chip, is a weak one.
constexpr int kWeakMemoryMb = 3000;
constexpr int kWeakProcessorCount = 4;
constexpr std::string_view kWeakGraphicsChip = "mali-g52";

void ApplyMusicSetting() {
    if (SoundManager::instance) SoundManager::instance->SetBackgroundMusic();
}

}  // namespace

void GameSettings::OnValidate() {
    Require(!fakeLoading || isAllOwnershipsChecked, "the loading cover needs isAllOwnershipsChecked to lift it");
    for (const Ref<Button> button : {musicButton, soundButton, hapticButton}) {
        Require(!button || (button->node().ChildCount() > 0 && button->node().Child(0).ChildCount() >= 2),
                "the first child of a switch must hold an off look and an on look");
    }
}

void GameSettings::Start() {
    // Must precede LoadSettings: that ends by having SoundManager read the music switch through
    // this pointer, and a null pointer there means music off.
    instance = this;
    BindButtons();
    LoadSettings();
    if (fakeLoading) StartRoutine(HideFakeLoadingWhenReady());
    QualitySettings::SetDeviceQuality();
    Debug("Settings are loaded");
}

void GameSettings::BindButtons() {
    if (musicButton) musicButton->onClick.Add(this, &GameSettings::SetMusicStatus);
    if (soundButton) soundButton->onClick.Add(this, &GameSettings::SetSoundStatus);
    if (hapticButton) hapticButton->onClick.Add(this, &GameSettings::SetHapticStatus);
    Debug("Button listeners added");
}

void GameSettings::LoadSettings() {
    const auto switches = {&music_, &haptic_, &sound_};
    // One key answers for all three switches, because the first run stores them together.
    if (SaveManager::HasSettingsStatus(haptic_.name)) {
        for (Switch* setting : switches) {
            // The saved number is the enumerator's value, so reordering ActivationStatus would
            // change what existing saves mean.
            setting->status = static_cast<ActivationStatus>(SaveManager::LoadSettingsStatus(setting->name));
            Show(*setting);
        }
        Debug(Format("Settings loaded - Music: {0}, Sound: {1}, Haptic: {2}", music_.status, sound_.status,
                     haptic_.status));
    } else {
        Debug("First time opening game, initializing default settings");
        // Every switch begins as Deactivated, so a single flip turns it on and stores 1.
        for (Switch* setting : switches) Toggle(*setting);
    }
    // SoundManager may have started earlier and, finding no settings yet, left the music disabled.
    ApplyMusicSetting();
}

void GameSettings::SetMusicStatus() {
    Toggle(music_);
    ApplyMusicSetting();
}

void GameSettings::Toggle(Switch& setting) {
    setting.status = GetOppositeStatus(setting.status);
    Show(setting);
    SaveManager::SaveSettingsStatus(setting.name, static_cast<int>(setting.status));
    Debug(Format("{0} toggled to: {1}", setting.name, setting.status));
}

// A switch without a button still works and is stored; it just has no looks to change.
void GameSettings::Show(const Switch& setting) const {
    const Ref<Button> button = this->*setting.button;
    if (!button) return;
    const Node& looks = button->node().Child(0);
    looks.Child(0).SetActive(!setting.IsOn());
    looks.Child(1).SetActive(setting.IsOn());
}

GameSettings::ActivationStatus GameSettings::GetOppositeStatus(ActivationStatus status) {
    return status == ActivationStatus::Activated ? ActivationStatus::Deactivated : ActivationStatus::Activated;
}

void GameSettings::EnableFakeLoading() {
    if (!fakeLoading) return;
    fakeLoading->SetActive(true);
    Debug("Fake loading enabled");
}

Routine GameSettings::HideFakeLoadingWhenReady() {
    Debug("Waiting for ownerships to be checked...");
    co_await NextFrame();  // ownerships whose first frame comes after this one's have yet to register
    co_await CoroutineUtils::WaitUntilBool(isAllOwnershipsChecked);
    // Needs no null check, since Start launches this routine only when there is a cover.
    fakeLoading->SetActive(false);
    Debug("All ownerships checked. GC done. Fake loading disabled.");
}

void GameSettings::GameTime(ActivationStatus status) {
    // The enumerators double as the scale: Deactivated gives 0 and Activated gives 1.
    Time::SetScale(static_cast<float>(status));
    Debug(Format("Time scale set to: {0}", Time::Scale()));
}

void GameSettings::Debug(std::string_view line) const {
    if (enableDebugLogs) Log::Info("[GameSettings] {}", line);
}

void QualitySettings::SetDeviceQuality() {
    const sdk::DeviceFacts device = sdk::Get<sdk::IDevice>().Facts();
    // Any one match is enough. With 8000 MB but 4 processors a device is weak; with 3001 MB and 5
    // processors it is not, unless its graphics name contains the chip's, in any letter case.
    const bool isWeak = device.memoryMb <= kWeakMemoryMb || device.processorCount <= kWeakProcessorCount ||
                        ContainsIgnoreCase(device.graphicsDeviceName, kWeakGraphicsChip);
    if (isWeak) {
        SetLowQualitySettings();
    } else {
        SetDefaultQualitySettings();
    }
}

void QualitySettings::SetLowQualitySettings() {
    // Replaces the whole settings object, so a field not named here returns to its default. The
    // counterpart below changes the frame rate alone and leaves the level as it was.
    Quality::Current() = {.level = Quality::kLowest, .targetFrameRate = kLowFrameRate};
}

void QualitySettings::SetDefaultQualitySettings() { Quality::Current().targetFrameRate = kDefaultFrameRate; }

}  // namespace mall
