#pragma once

#include <cstdint>

#include "engine/math.h"

namespace mall {

// A small seeded generator (PCG32) that gives the same numbers on every machine.
// Whatever is only drawn (particles, scenery) keeps one of its own, so that looks never change the game.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0);

    std::uint32_t Next();
    // 0 to 1, both included.
    float Value();
    // min <= result < max; min when the two are equal.
    int Range(int min, int max);
    // Both ends included.
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::uint64_t state_;
};

// The game's shared generator, seeded from the app's settings.
class Random {
public:
    static Rng& Shared();

    static float Value() { return Shared().Value(); }
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
};

}  // namespace mall
