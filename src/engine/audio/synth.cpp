/*
 * Renders a score into 16-bit samples. Each note gets a buffer of its own, filled by its partials
 * and then its breath, which is shaped by envelope and volume and added to a shared mix. Only the
 * finished mix is squeezed into 16 bits, so overlapping notes may add up beyond 1 until then.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace mall {
namespace {

constexpr float kSampleSeconds = 1.0f / kSampleRate;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kHighestHertz = 0.45f * kSampleRate;

std::size_t SampleCount(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// Twelve semitones double the frequency: pitch 81 gives 880 Hz.
float Hertz(float pitch) { return 440 * std::exp2((pitch - 69) / 12); }

// The factor by which the note's frequency grows from one sample to the next.
double GlidePerSample(const Note& note) { return std::exp2(double{note.glide} / 12 / (note.seconds * kSampleRate)); }

// Two parabolas, refined once: within 0.1% of a sine for a phase in [0, 1), and several times cheaper.
float Sine(float phase) {
    // At phase 0.125, x and y are both 0.75, and the refinement brings the result to 0.708, where
    // a sine is 0.707.
    const float x = 1 - 2 * phase;
    const float y = 4 * x * (1 - std::abs(x));
    return y + 0.225f * y * (std::abs(y) - 1);
}

void AddPartial(const Note& note, const Partial& partial, std::span<float> wave) {
    const float hertz = Hertz(note.pitch) * partial.ratio;
    // Tests the highest frequency the glide reaches, since a partial above half the sample rate
    // would fold back as a false lower tone.
    if (partial.level == 0 || hertz * std::exp2(std::max(note.glide, 0.0f) / 12) > kHighestHertz) return;

    const double glide = GlidePerSample(note);
    const float decay = std::exp(-partial.decayPerSecond * kSampleSeconds);
    constexpr float kInaudible = 1e-4f;
    // A double, as the glide factor is so close to 1 that a float would lose much of it.
    double step = hertz * kSampleSeconds;
    float phase = 0;
    float level = partial.level;
    for (float& sample : wave) {
        sample += level * Sine(phase);
        phase += static_cast<float>(step);
        if (phase >= 1) phase -= 1;
        step *= glide;
        level *= decay;
        if (level < kInaudible) break;
    }
}

// White noise through a resonant band-pass filter that follows the pitch.
void AddBreath(const Note& note, std::span<float> wave) {
    if (note.instrument.breath == 0) return;

    constexpr float kDamping = 0.4f;
    const double glide = GlidePerSample(note);
    double tuning = kTurn * Hertz(note.pitch) * kSampleSeconds;
    // The fixed seed makes each note's noise the same on every run.
    std::uint32_t seed = 1;
    float low = 0;
    float band = 0;
    for (float& sample : wave) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits, divided by 2^23 and less 1, give a value from -1 up to just below 1.
        const float noise = static_cast<float>(seed >> 8) / (1 << 23) - 1;
        // The filter's feedback can run away at high tunings; the cap holds it at about 5093 Hz.
        const float stableTuning = std::min(static_cast<float>(tuning), 1.0f);
        low += stableTuning * band;
        band += stableTuning * (noise - low - kDamping * band);
        sample += note.instrument.breath * band;
        tuning *= glide;
    }
}

// Takes the lower of rise and fall, so a note too short for both peaks below full level, then
// smooths it: 0.25 becomes 0.156.
float Envelope(const Note& note, float time) {
    const float rise = time / note.instrument.attackSeconds;
    const float fall = (note.seconds - time) / note.instrument.releaseSeconds;
    const float level = std::clamp(std::min(rise, fall), 0.0f, 1.0f);
    return level * level * (3 - 2 * level);
}

void MixNote(const Note& note, std::span<float> mix) {
    std::vector<float> wave(SampleCount(note.seconds));
    for (const Partial& partial : note.instrument.partials) AddPartial(note, partial, wave);
    AddBreath(note, wave);

    // In a loop of 2 s, a note of 1 s starting at 1.5 s puts its second half at the start of the
    // mix.
    std::size_t at = SampleCount(note.start) % mix.size();
    for (std::size_t i = 0; i < wave.size(); ++i) {
        mix[at] += wave[i] * note.volume * Envelope(note, static_cast<float>(i) * kSampleSeconds);
        if (++at == mix.size()) at = 0;
    }
}

std::int16_t Quantize(float sample) {
    // Bends towards 1 without reaching it: a sample of 1 becomes 0.707, stored as 23169.
    const float rounded = sample / std::sqrt(1 + sample * sample);
    return static_cast<std::int16_t>(rounded * std::numeric_limits<std::int16_t>::max());
}

}  // namespace

float Score::Seconds() const {
    if (loopSeconds > 0) return loopSeconds;
    float end = 0;
    for (const Note& note : notes) end = std::max(end, note.start + note.seconds);
    return end;
}

std::vector<std::int16_t> Synthesize(const Score& score) {
    std::vector<float> mix(SampleCount(score.Seconds()));
    // MixNote takes a remainder by the mix's size, which must not be 0.
    if (mix.empty()) return {};
    for (const Note& note : score.notes) MixNote(note, mix);

    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), Quantize);
    return samples;
}

}  // namespace mall
