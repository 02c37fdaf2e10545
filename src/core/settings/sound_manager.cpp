/*
 * Starts and stops effects by kind and switches the music loop, asking GameSettings for the
 * current switches on each request; until that has an instance, both stay silent.
 */
#include "core/settings/sound_manager.h"

#include "core/settings/game_settings.h"
#include "engine/audio/audio_source.h"

namespace mall {

void SoundManager::PlaySound(SoundTypes soundType) {
    const bool isSoundOn = GameSettings::instance && GameSettings::instance->IsSoundActive();
    const Ref<AudioSource> source = SourceOf(soundType);
    if (isSoundOn && source && !source->IsPlaying()) source->Play();
}

// Ignores the sound switch, so an effect can be stopped even after sounds are turned off.
void SoundManager::StopSound(SoundTypes soundType) {
    if (const Ref<AudioSource> source = SourceOf(soundType)) source->Stop();
}

void SoundManager::SetBackgroundMusic() {
    if (backgroundMusic) backgroundMusic->SetEnabled(GameSettings::instance && GameSettings::instance->IsMusicActive());
}

Ref<AudioSource> SoundManager::SourceOf(SoundTypes soundType) const {
    const auto entry = audioDictionary.find(soundType);
    return entry == audioDictionary.end() ? nullptr : entry->second;
}

}  // namespace mall
