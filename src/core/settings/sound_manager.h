// Plays the effects and the music, as far as the settings allow. One for each map.
#pragma once

#include <map>

#include "core/kinds/sound_types.h"
#include "engine/scene/component.h"

namespace mall {

class AudioSource;

class SoundManager final : public Component {
public:
    static inline Ref<SoundManager> instance;
    static Ref<SoundManager> Instance() { return instance; }

    // A loop that plays whenever it is enabled.
    Ref<AudioSource> backgroundMusic;
    // A kind without a source is silent.
    std::map<SoundTypes, Ref<AudioSource>> audioDictionary;

    // A sound that is still playing is not started again.
    void PlaySound(SoundTypes soundType);
    void StopSound(SoundTypes soundType);
    // Follows the music switch. GameSettings calls it again once the switches are loaded.
    void SetBackgroundMusic();

    void OnCreate() override { instance = this; }
    void Start() override { SetBackgroundMusic(); }

private:
    Ref<AudioSource> SourceOf(SoundTypes soundType) const;
};

}  // namespace mall
