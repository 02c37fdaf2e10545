// Any number of timings in a fixed amount of memory, so that measuring a long run does not make it grow.
#pragma once

#include <array>
#include <cstdint>

namespace mall {

class Durations {
public:
    void Add(double milliseconds);

    // In milliseconds, and 0 while there are none. A percentile is up to 1.1 % too high.
    double Percentile(int percent) const;
    double Mean() const { return count_ ? total_ / static_cast<double>(count_) : 0; }
    double Longest() const { return longest_; }

private:
    static constexpr double kShortest = 0.001;
    static constexpr int kBinsPerDoubling = 64;
    static constexpr int kDoublings = 26;  // up to a minute

    std::array<std::uint32_t, kBinsPerDoubling * kDoublings> bins_{};
    std::int64_t count_ = 0;
    double total_ = 0;
    double longest_ = 0;
};

}  // namespace mall
