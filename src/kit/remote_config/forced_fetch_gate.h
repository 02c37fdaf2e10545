// The rate limit and retry table for modules that force a refetch of remote config.
//
// A caller asks SecondsUntilAllowed and waits that long; at 0 it calls MarkStarted and fetches. After a failure it
// waits for the larger of RetryDelay and SecondsUntilAllowed.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "kit/runtime/zav_clock.h"

namespace mall::kit {

class ForcedFetchGate {
public:
    static constexpr double kDefaultMinIntervalSeconds = 60;
    static constexpr std::array<float, 3> kRetryBackoffSeconds = {30, 120, 600};
    static constexpr float kNoRetry = -1;

    // The gate of this run: a refetch forced by one module holds back the others.
    static ForcedFetchGate& Shared();
    static void ResetShared();

    // Seconds to wait after that many failures in a row, or kNoRetry.
    static float RetryDelay(int failures);

    ForcedFetchGate() : ForcedFetchGate(ZavClock::UnixNow, kDefaultMinIntervalSeconds) {}
    ForcedFetchGate(std::function<double()> clock, double minIntervalSeconds);

    double MinIntervalSeconds() const { return minIntervalSeconds_; }
    double SecondsUntilAllowed() const;
    void MarkStarted() { lastStart_ = clock_(); }
    void Reset() { lastStart_.reset(); }

private:
    std::function<double()> clock_;
    double minIntervalSeconds_;
    std::optional<double> lastStart_;
};

}  // namespace mall::kit
