/*
 * Writes the background tune as a score of sixteen bars. Music walks through kBars and AddBar
 * turns each into bass, chords, melody and shaker, all timed in steps of an eighth note. Every bar
 * is equally long, so the length of the score so far is also the start of the next bar.
 */
#include <array>

#include "content/sounds/instruments.h"
#include "content/sounds/sounds.h"

namespace mall::sounds {
namespace {

constexpr int kStepsPerBar = 8;
constexpr float kStepSeconds = 0.3f;  // An eighth note at 100 beats a minute.
// Added to every odd step, so the eighths alternate between 0.335 and 0.265 seconds.
constexpr float kSwingSeconds = 0.035f;
// Works as a mark for silence because no note in the tables has pitch 0.
constexpr float kRest = 0;

struct Harmony {
    float root;
    std::array<float, 3> chord;
};

// No chord contains its own root, which is left to the bass. The upper notes all stay between kF3
// and kF4, so the harmony changes without large leaps.
constexpr Harmony kCMajor{kC3, {kG3, kB3, kE4}};
constexpr Harmony kDMinor{kD3, {kA3, kC4, kF4}};
constexpr Harmony kEMinor{kE3, {kG3, kB3, kD4}};
constexpr Harmony kFMajor{kF2, {kA3, kC4, kE4}};
constexpr Harmony kGSeventh{kG2, {kF3, kB3, kD4}};
constexpr Harmony kAMinor{kA2, {kG3, kC4, kE4}};

struct Bar {
    Harmony harmony;
    std::array<float, kStepsPerBar> melody;
};

// clang-format off
constexpr Bar kBars[] = {
    {kCMajor,   {kE5,   kRest, kG5,   kRest, kRest, kE5,   kD5,   kC5}},
    {kAMinor,   {kRest, kRest, kA4,   kC5,   kE5,   kRest, kRest, kRest}},
    {kDMinor,   {kF5,   kRest, kA5,   kRest, kRest, kF5,   kE5,   kD5}},
    {kGSeventh, {kRest, kRest, kB4,   kD5,   kG5,   kRest, kRest, kRest}},
    {kCMajor,   {kE5,   kRest, kG5,   kRest, kRest, kE5,   kG5,   kA5}},
    {kAMinor,   {kRest, kRest, kG5,   kE5,   kC5,   kRest, kRest, kRest}},
    {kDMinor,   {kD5,   kRest, kF5,   kE5,   kD5,   kRest, kA4,   kRest}},
    {kGSeventh, {kB4,   kRest, kD5,   kRest, kRest, kRest, kRest, kRest}},
    {kFMajor,   {kA5,   kRest, kRest, kG5,   kA5,   kRest, kC6,   kRest}},
    {kEMinor,   {kB5,   kRest, kRest, kG5,   kE5,   kRest, kRest, kRest}},
    {kDMinor,   {kF5,   kRest, kRest, kE5,   kF5,   kRest, kA5,   kRest}},
    {kCMajor,   {kG5,   kRest, kRest, kE5,   kC5,   kRest, kRest, kRest}},
    {kFMajor,   {kRest, kA4,   kC5,   kE5,   kRest, kC5,   kRest, kRest}},
    {kAMinor,   {kRest, kC5,   kE5,   kG5,   kRest, kE5,   kRest, kRest}},
    {kDMinor,   {kF5,   kRest, kE5,   kRest, kD5,   kRest, kC5,   kRest}},
    {kGSeventh, {kD5,   kRest, kRest, kRest, kRest, kRest, kG4,   kB4}},
};
// clang-format on

void AddBar(Score& score, const Bar& bar, float start) {
    const auto add = [&](const Instrument& instrument, int step, float steps, float pitch, float volume) {
        // Step 3, for example, starts 0.9 + 0.035 = 0.935 seconds into the bar.
        const float time = start + static_cast<float>(step) * kStepSeconds + (step % 2 == 1 ? kSwingSeconds : 0);
        score.notes.push_back({instrument, time, steps * kStepSeconds, pitch, volume});
    };

    // In semitones, so it can be added to any root: kA2, 45, gives 52, which is kE3.
    constexpr float kFifth = 7;
    add(kBass, 0, 3, bar.harmony.root, 0.06f);
    add(kBass, 4, 3, bar.harmony.root + kFifth, 0.045f);
    for (const float pitch : bar.harmony.chord) {
        add(kKeys, 0, 2.5f, pitch, 0.02f);
        // Starts on an odd step and so gets the swing. The first chord has ended by then, at 0.75.
        add(kKeys, 3, 4, pitch, 0.016f);
    }
    for (int step = 0; step < kStepsPerBar; ++step) {
        if (bar.melody[step] != kRest) add(kMarimba, step, 2, bar.melody[step], 0.055f);
        // Louder on steps 2 and 6, the second and fourth beats of the bar.
        add(kShaker, step, 0.2f, kC7 + 12, step % 4 == 2 ? 0.014f : 0.006f);
    }
}

}  // namespace

AudioClipPtr Music() {
    Score score;
    for (const Bar& bar : kBars) {
        // The loop length doubles as the write position, so it must grow only after the bar is
        // added. Sixteen bars of 2.4 seconds make 38.4.
        AddBar(score, bar, score.loopSeconds);
        score.loopSeconds += kStepsPerBar * kStepSeconds;
    }
    return std::make_shared<AudioClip>(std::move(score));
}

}  // namespace mall::sounds
