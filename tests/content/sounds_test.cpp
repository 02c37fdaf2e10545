/*
 * Checks the length, loudness and ends of the game's sound clips on their raw 16-bit samples.
 */
#include "content/sounds/sounds.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace mall {
namespace {

// Scaled so that 32767 gives 1; -32768 comes out slightly above it.
float Level(std::int16_t sample) { return std::abs(static_cast<float>(sample)) / 32767; }

// Level is the projection, so the sample furthest from zero wins, even a negative one. The clip
// must not be empty.
float Peak(const AudioClip& clip) { return Level(std::ranges::max(clip.Samples(), {}, Level)); }

TEST(Sounds, EveryEffectIsShortSoftAudibleAndFreeOfClicks) {
    for (int type = 0; type <= static_cast<int>(SoundTypes::Pickup_Item); ++type) {
        SCOPED_TRACE(type);
        const auto clip = sounds::Effect(static_cast<SoundTypes>(type));
        ASSERT_FALSE(clip->Samples().empty());
        EXPECT_LT(clip->Seconds(), 1.6f);
        EXPECT_GT(Peak(*clip), 0.05f);
        EXPECT_LT(Peak(*clip), 0.6f);
        // At most 65 of 32767: a larger jump from or to silence is heard as a click.
        EXPECT_LT(Level(clip->Samples().front()), 0.002f);
        EXPECT_LT(Level(clip->Samples().back()), 0.002f);
    }
}

TEST(Sounds, MusicIsQuietAndLoopsWithoutASeam) {
    const auto music = sounds::Music();
    EXPECT_GT(Peak(*music), 0.05f);
    EXPECT_LT(Peak(*music), 0.25f);
    EXPECT_NEAR(music->Samples().back(), music->Samples().front(), 200);
}

}  // namespace
}  // namespace mall
