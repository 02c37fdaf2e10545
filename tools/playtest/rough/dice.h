// Chance for those who test the game, apart from the game's own random numbers.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace mall {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : numbers_(seed) {}

    int Below(int limit) { return static_cast<int>(numbers_() % limit); }
    bool OneIn(int odds) { return Below(odds) == 0; }
    double Between(double least, double most) { return std::uniform_real_distribution(least, most)(numbers_); }
    // Each order of magnitude is as likely as the next.
    double Spread(double least, double most) { return least * std::pow(most / least, Between(0, 1)); }

    const auto& Pick(const auto& choices) { return choices[Below(static_cast<int>(std::size(choices)))]; }

private:
    std::mt19937_64 numbers_;
};

}  // namespace mall
