// A small additive synthesiser: a sound is a list of notes, each played on an instrument made of decaying partials.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mall {

// Every sound is mono, 16 bits, at this many samples a second.
inline constexpr int kSampleRate = 32000;

struct Partial {
    float ratio = 1;  // Of the note's frequency.
    float level = 0;
    float decayPerSecond = 0;
};

struct Instrument {
    std::array<Partial, 3> partials;
    float breath = 0;  // Level of the noise that is filtered around the note's pitch.
    float attackSeconds = 0.004f;
    float releaseSeconds = 0.03f;  // The fade that ends the note; part of its length.
};

struct Note {
    Instrument instrument;
    float start = 0;
    float seconds = 0;
    float pitch = 69;  // In semitones; 60 is middle C, 69 is 440 Hz.
    float volume = 1;
    float glide = 0;  // Semitones by which the pitch moves over the note.
};

struct Score {
    std::vector<Note> notes;
    // When set, the sound is exactly this long, and what rings past its end sounds at its start: a seamless loop.
    float loopSeconds = 0;

    float Seconds() const;
};

// Always gives the same samples for the same score. Loud passages are rounded off, never clipped.
std::vector<std::int16_t> Synthesize(const Score& score);

}  // namespace mall
