/*
 * Turns one 64-bit state into whole numbers, floats and points, all drawn through Next, so the
 * same seed and the same calls give the same results. The shared generator takes its seed from the
 * app's settings.
 */
#include "engine/random.h"

#include <bit>

#include "engine/app.h"
#include "engine/per_run.h"

namespace mall {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005;
constexpr std::uint64_t kIncrement = 1442695040888963407;
// A float holds 24 bits exactly, so the largest draw divides to exactly 1.
constexpr int kFloatBits = 24;

struct SeededRng : Rng {
    SeededRng() : Rng(App::Settings().seed) {}
};

PerRun<SeededRng> shared;

}  // namespace

Rng::Rng(std::uint64_t seed) : state_(seed + kIncrement) { Next(); }

std::uint32_t Rng::Next() {
    const std::uint64_t bits = state_;
    state_ = bits * kMultiplier + kIncrement;
    return std::rotr(static_cast<std::uint32_t>((bits >> 18 ^ bits) >> 27), static_cast<int>(bits >> 59));
}

float Rng::Value() { return static_cast<float>(Next() >> (32 - kFloatBits)) / ((1 << kFloatBits) - 1); }

// Scales 32 random bits by the span and keeps the high half. Range(5, 2) has a span of -3 and
// offsets 0 to 2, giving 5, 4 or 3.
int Rng::Range(int min, int max) {
    const std::int64_t span = std::int64_t{max} - min;
    const auto offset = static_cast<std::int64_t>(Next() * static_cast<std::uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

float Rng::Range(float min, float max) { return LerpUnclamped(min, max, Value()); }

// Redraws until the point falls inside, so the number of draws used varies.
Vec2 Rng::InsideUnitCircle() {
    while (true) {
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 Rng::InsideUnitSphere() {
    while (true) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (LengthSquared(point) <= 1) return point;
    }
}

Rng& Random::Shared() { return *shared; }

}  // namespace mall
