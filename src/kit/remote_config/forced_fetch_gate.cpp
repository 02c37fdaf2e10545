/*
 * Works out how long a forced refetch must still wait from the last marked start, and looks up
 * retry delays by failure count.
 */
#include "kit/remote_config/forced_fetch_gate.h"

#include <algorithm>
#include <utility>

#include "engine/per_run.h"

namespace mall::kit {
namespace {

PerRun<ForcedFetchGate> shared;

}  // namespace

ForcedFetchGate& ForcedFetchGate::Shared() { return *shared; }
void ForcedFetchGate::ResetShared() { *shared = ForcedFetchGate(); }

float ForcedFetchGate::RetryDelay(int failures) {
    // One failure gives 30 and three give 600; 0 or 4 gives kNoRetry.
    return failures >= 1 && failures <= std::ssize(kRetryBackoffSeconds) ? kRetryBackoffSeconds[failures - 1]
                                                                         : kNoRetry;
}

ForcedFetchGate::ForcedFetchGate(std::function<double()> clock, double minIntervalSeconds)
    : clock_(clock ? std::move(clock) : ZavClock::UnixNow), minIntervalSeconds_(std::max(0.0, minIntervalSeconds)) {}

double ForcedFetchGate::SecondsUntilAllowed() const {
    // With an interval of 60 and a start at 1000, a clock at 1045 leaves 15. Without a start there
    // is no wait.
    return lastStart_ ? std::max(0.0, *lastStart_ + minIntervalSeconds_ - clock_()) : 0;
}

}  // namespace mall::kit
