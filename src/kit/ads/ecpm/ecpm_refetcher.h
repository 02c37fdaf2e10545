// A user property reaches remote-config audiences only with the next fetch. This forces that fetch, as often as the
// shared gate allows, and tells its owner which changes a fetch has carried. Changes are numbered in generations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/module_context.h"
#include "kit/runtime/lifetime.h"

namespace mall::kit {

class EcpmRefetcher {
public:
    // Every change up to `generation` has reached the server; `via` says how.
    using OnCarried = std::function<void(std::int64_t generation, const std::string& via)>;

    // `context` must outlive the refetcher.
    EcpmRefetcher(const ModuleContext& context, OnCarried onCarried);

    // Returns the change's generation. Nothing is fetched until FlushRefetch.
    std::int64_t MarkChanged(const std::string& reason);
    void FlushRefetch();
    // The same, without waiting for the gate or for a retry.
    void FlushRefetchNow();
    // Somebody's fetch succeeded.
    void NotifyConfigFetched();
    void Reset();

private:
    void StartRefetch(IRemoteConfigService& remoteConfig);
    void Complete(bool ok, std::int64_t carried, const std::string& what);
    void Deliver(std::int64_t carried, const std::string& via);
    void RetryAfterFailure(std::int64_t carried);
    void ScheduleFlush(double seconds);
    void CancelScheduledFlush();

    const ModuleContext& context_;
    OnCarried onCarried_;
    std::int64_t gen_ = 0;
    std::int64_t completedCarried_ = 0;      // the newest generation an own refetch set out with, successful or not
    std::vector<std::string> fetchReasons_;  // a refetch is wanted while there are any
    int failures_ = 0;
    bool ownInFlight_ = false;
    bool flushScheduled_ = false;
    bool skipFloorOnce_ = false;
    Lifetime refetch_;
    Lifetime flush_;
};

}  // namespace mall::kit
