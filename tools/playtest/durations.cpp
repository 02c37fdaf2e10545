/*
 * Sorts timings into bins of equal ratio, and finds a percentile by counting through them from the
 * shortest.
 */
#include "playtest/durations.h"

#include <algorithm>
#include <cmath>

namespace mall {

void Durations::Add(double milliseconds) {
    const double doublings = std::log2(std::max(milliseconds / kShortest, 1.0));
    ++bins_[std::min(static_cast<std::size_t>(doublings * kBinsPerDoubling), bins_.size() - 1)];
    ++count_;
    total_ += milliseconds;
    longest_ = std::max(longest_, milliseconds);
}

double Durations::Percentile(int percent) const {
    std::size_t binsTaken = 0;
    for (std::int64_t seen = 0; seen * 100 < count_ * percent;) seen += bins_.at(binsTaken++);
    // This is the upper edge of the last bin taken, capped because no timing exceeds the longest.
    return std::min(kShortest * std::exp2(static_cast<double>(binsTaken) / kBinsPerDoubling), longest_);
}

}  // namespace mall
