// The instruments that the effects and the music share, and names for the pitches of C major, the key of them all.
#pragma once

#include "engine/audio/synth.h"

namespace mall::sounds {

inline constexpr Instrument kMarimba{.partials = {{{1, 1, 9}, {4, 0.22f, 32}, {9.9f, 0.04f, 70}}},
                                     .attackSeconds = 0.003f};
inline constexpr Instrument kBell{.partials = {{{1, 1, 6}, {2, 0.25f, 9}, {3.01f, 0.1f, 16}}}, .releaseSeconds = 0.08f};
inline constexpr Instrument kBubble{.partials = {{{1, 1, 22}, {2, 0.12f, 40}}}, .attackSeconds = 0.005f};
inline constexpr Instrument kKeys{
    .partials = {{{1, 1, 1.6f}, {2, 0.22f, 3}, {3, 0.06f, 6}}}, .attackSeconds = 0.012f, .releaseSeconds = 0.2f};
inline constexpr Instrument kBass{
    .partials = {{{1, 1, 2.2f}, {2, 0.4f, 4}, {3, 0.12f, 7}}}, .attackSeconds = 0.012f, .releaseSeconds = 0.1f};
inline constexpr Instrument kWind{.breath = 1, .attackSeconds = 0.2f, .releaseSeconds = 0.3f};
inline constexpr Instrument kShaker{.breath = 0.5f, .attackSeconds = 0.008f, .releaseSeconds = 0.05f};

// clang-format off
inline constexpr float kF2 = 41, kG2 = 43, kA2 = 45;
inline constexpr float kC3 = 48, kD3 = 50, kE3 = 52, kF3 = 53, kG3 = 55, kA3 = 57, kB3 = 59;
inline constexpr float kC4 = 60, kD4 = 62, kE4 = 64, kF4 = 65, kG4 = 67, kA4 = 69, kB4 = 71;
inline constexpr float kC5 = 72, kD5 = 74, kE5 = 76, kF5 = 77, kG5 = 79, kA5 = 81, kB5 = 83;
inline constexpr float kC6 = 84, kD6 = 86, kE6 = 88, kG6 = 91, kA6 = 93, kC7 = 96;
// clang-format on

}  // namespace mall::sounds
