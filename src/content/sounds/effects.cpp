/*
 * Makes each sound effect from a few synthesised notes, with no recordings. Effect asks
 * EffectScore for the notes of a type; that picks one or more runs, and Play spreads them out into
 * a single score, which becomes a new clip. Times are in seconds from the start of the clip, and
 * pitches count semitones, with kC4 at 60.
 */
#include <initializer_list>

#include "content/sounds/instruments.h"
#include "content/sounds/sounds.h"

namespace mall::sounds {
namespace {

// Notes of one kind, evenly spaced in time. With no gap they are a chord.
struct Run {
    Instrument instrument;
    // The list does not own its numbers, which live only as long as the expression that wrote
    // them. A Run is therefore for passing straight to Play, not for keeping.
    std::initializer_list<float> pitches;
    float start = 0;
    // The time from the start of one note to the start of the next, whatever their length.
    float gap = 0;
    // The length of each note. When it is longer than the gap, the notes overlap.
    float ring = 0.2f;
    float volume = 0.25f;
    float glide = 0;
};

// Runs are laid over each other, not joined end to end, as each counts from its own start.
// Money_Collect has one run with a gap of 0.055, so its notes start at 0, 0.055, 0.11 and 0.165,
// and the last ends at 0.285.
Score Play(std::initializer_list<Run> runs) {
    Score score;
    for (const Run& run : runs) {
        float start = run.start;
        for (const float pitch : run.pitches) {
            // The values go in by position: instrument, start, length, pitch, volume, glide. A
            // change to the order of the note's fields must be followed here.
            score.notes.push_back({run.instrument, start, run.ring, pitch, run.volume, run.glide});
            start += run.gap;
        }
    }
    // The loop length is left as the score sets it; only the music fills it in.
    return score;
}

// There is no default case, so a compiler that checks switches over enums can point out a new type
// that has no sound yet.
Score EffectScore(SoundTypes type) {
    switch (type) {
        case SoundTypes::TestSound: return Play({{.instrument = kMarimba, .pitches = {kA4}, .ring = 0.3f}});
        case SoundTypes::Camera_Whoosh:
            return Play({{.instrument = kWind, .pitches = {kC5}, .ring = 0.55f, .volume = 0.2f, .glide = 14}});
        case SoundTypes::Button_Click:
            return Play({{.instrument = kBubble, .pitches = {kE5}, .ring = 0.07f, .volume = 0.3f, .glide = 5}});
        case SoundTypes::Money_Collect:
            return Play({{.instrument = kBell,
                          .pitches = {kC6, kE6, kD6, kG6},
                          .gap = 0.055f,
                          .ring = 0.12f,
                          .volume = 0.14f}});
        case SoundTypes::Level_Up:
            // The last marimba note starts at 0.27 and rings until 0.57, so the bells, from 0.38,
            // come in over it.
            return Play({{.instrument = kMarimba, .pitches = {kC5, kE5, kG5, kC6}, .gap = 0.09f, .ring = 0.3f},
                         {.instrument = kBell,
                          .pitches = {kG5, kC6, kE6},
                          .start = 0.38f,
                          .gap = 0.015f,
                          .ring = 0.7f,
                          .volume = 0.13f}});
        case SoundTypes::Spend_Long:
            // Fourteen notes that mostly leap up and step back. The last starts at 13 * 0.075 =
            // 0.975, so the effect lasts just over a second.
            return Play({{.instrument = kBubble,
                          .pitches = {kC5, kE5, kD5, kG5, kE5, kA5, kG5, kC6, kA5, kD6, kC6, kE6, kD6, kG6},
                          .gap = 0.075f,
                          .ring = 0.08f,
                          .volume = 0.17f}});
        case SoundTypes::Ownership_Buy:
            return Play({{.instrument = kBubble, .pitches = {kC4}, .ring = 0.14f, .volume = 0.4f, .glide = 12},
                         {.instrument = kBell,
                          .pitches = {kG5, kC6, kE6},
                          .start = 0.1f,
                          .gap = 0.07f,
                          .ring = 0.5f,
                          .volume = 0.16f}});
        case SoundTypes::Taskbar_Fill:
            // Eight notes, with the last starting at 0.84 and ending at 0.98. Each rings 0.02 past
            // the start of the next, so the line has no holes.
            return Play({{.instrument = kMarimba,
                          .pitches = {kC4, kD4, kE4, kG4, kA4, kC5, kD5, kE5},
                          .gap = 0.12f,
                          .ring = 0.14f,
                          .volume = 0.13f}});
        case SoundTypes::Task_Cashier:
            return Play({{.instrument = kShaker, .pitches = {kC7, kC7}, .gap = 0.05f, .ring = 0.06f, .volume = 0.14f},
                         {.instrument = kBell,
                          .pitches = {kE6, kA6},
                          .start = 0.09f,
                          .gap = 0.06f,
                          .ring = 0.4f,
                          .volume = 0.14f}});
        case SoundTypes::Task_Done:
            return Play({{.instrument = kMarimba, .pitches = {kG5, kC6}, .gap = 0.08f, .ring = 0.25f}});
        case SoundTypes::Star_Appear:
            return Play(
                {{.instrument = kBell, .pitches = {kE6, kG6, kC7}, .gap = 0.045f, .ring = 0.22f, .volume = 0.11f}});
        case SoundTypes::Exp_Fill:
            return Play({{.instrument = kBubble,
                          .pitches = {kG5, kA5, kC6, kD6, kE6},
                          .gap = 0.05f,
                          .ring = 0.1f,
                          .volume = 0.16f,
                          .glide = 1}});
        case SoundTypes::Big_Success:
            // The keys have no gap and sound as one chord at 0.62, together with the first bell.
            // The last marimba note starts at 0.5 and still rings beneath them.
            return Play(
                {{.instrument = kMarimba, .pitches = {kG4, kC5, kE5, kG5, kE5, kG5}, .gap = 0.1f, .ring = 0.3f},
                 {.instrument = kKeys, .pitches = {kC4, kG4, kC5, kE5}, .start = 0.62f, .ring = 0.9f, .volume = 0.09f},
                 {.instrument = kBell,
                  .pitches = {kC6, kE6, kG6, kC7},
                  .start = 0.62f,
                  .gap = 0.08f,
                  .ring = 0.6f,
                  .volume = 0.11f}});
        case SoundTypes::Shop_Panel:
            return Play({{.instrument = kBell, .pitches = {kE5, kC6}, .gap = 0.1f, .ring = 0.4f, .volume = 0.18f}});
        case SoundTypes::Pickup_Item:
            return Play({{.instrument = kBubble, .pitches = {kG4}, .ring = 0.09f, .volume = 0.35f, .glide = 12}});
    }
    // Reached only by a value that no case names, which gives a score without notes.
    return {};
}

}  // namespace

// Each call makes a new clip and nothing is kept here, so a caller that plays a sound often should
// hold on to it.
AudioClipPtr Effect(SoundTypes type) { return std::make_shared<AudioClip>(EffectScore(type)); }

}  // namespace mall::sounds
