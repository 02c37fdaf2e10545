// The game's sound effects and its music. Clips cost next to nothing until they are first heard.
#pragma once

#include "core/kinds/sound_types.h"
#include "engine/audio/audio_clip.h"

namespace mall::sounds {

// None is meant to loop. They are balanced against each other and the music at a source volume of 1.
AudioClipPtr Effect(SoundTypes type);

// A quiet tune that loops without a seam.
AudioClipPtr Music();

}  // namespace mall::sounds
