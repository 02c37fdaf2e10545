/*
 * Gathers changes to user properties into as few forced config fetches as possible. A change marks
 * a reason and takes a number; FlushRefetch then starts a fetch, schedules one, or leaves the work
 * to the one already under way. Reasons are cleared only when a delivery covers the newest number,
 * so a change made during a fetch leads to another one.
 */
#include "kit/ads/ecpm/ecpm_refetcher.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {

EcpmRefetcher::EcpmRefetcher(const ModuleContext& context, OnCarried onCarried)
    : context_(context), onCarried_(std::move(onCarried)) {}

std::int64_t EcpmRefetcher::MarkChanged(const std::string& reason) {
    if (std::ranges::count(fetchReasons_, reason) == 0) fetchReasons_.push_back(reason);
    return ++gen_;
}

void EcpmRefetcher::FlushRefetch() {
    if (fetchReasons_.empty() || ownInFlight_ || flushScheduled_) return;

    IRemoteConfigService* remoteConfig = context_.remoteConfig();
    // With no service to wait for, the changes are delivered at once, so that the owner's ready
    // events do not stay pending.
    if (!remoteConfig) return Deliver(gen_, "no_remote_config");
    const double wait = skipFloorOnce_ ? 0 : context_.gate.SecondsUntilAllowed();
    if (wait > 0) return ScheduleFlush(wait);
    StartRefetch(*remoteConfig);
}

void EcpmRefetcher::FlushRefetchNow() {
    skipFloorOnce_ = true;
    // FlushRefetch does nothing while a flush is scheduled, so the schedule has to go first.
    CancelScheduledFlush();
    FlushRefetch();
}

// Only what an own refetch set out with counts: somebody else's fetch may have left before a newer change.
void EcpmRefetcher::NotifyConfigFetched() {
    if (!ownInFlight_) Deliver(completedCarried_, "fetch");
}

void EcpmRefetcher::Reset() {
    // Cuts off the callback of a fetch still under way. The generation counter keeps its value, so
    // later changes never reuse a number.
    refetch_.Revoke();
    CancelScheduledFlush();
    fetchReasons_.clear();
    completedCarried_ = 0;
    failures_ = 0;
    ownInFlight_ = false;
    skipFloorOnce_ = false;
    context_.gate.Reset();
}

void EcpmRefetcher::StartRefetch(IRemoteConfigService& remoteConfig) {
    // Set before the call, because a callback run inside FetchConfig clears it again.
    ownInFlight_ = true;
    skipFloorOnce_ = false;
    context_.gate.MarkStarted();
    try {
        remoteConfig.FetchConfig(refetch_.Guard(
            [this, carried = gen_, what = Join("+", fetchReasons_)](bool ok) { Complete(ok, carried, what); }));
    } catch (const std::exception& error) {
        ownInFlight_ = false;
        Log::Exception(error);
    }
}

void EcpmRefetcher::Complete(bool ok, std::int64_t carried, const std::string& what) {
    ownInFlight_ = false;
    // Recorded even on failure, so that a later successful fetch by somebody else can deliver
    // these changes.
    completedCarried_ = std::max(completedCarried_, carried);
    KitLog::Info("Remote config refetched after eCPM {0} (success: {1})", what, ok);
    if (!ok) return RetryAfterFailure(carried);

    failures_ = 0;
    Deliver(carried, "refetch");
    FlushRefetch();
}

void EcpmRefetcher::Deliver(std::int64_t carried, const std::string& via) {
    onCarried_(carried, via);
    if (carried >= gen_) fetchReasons_.clear();
}

void EcpmRefetcher::RetryAfterFailure(std::int64_t carried) {
    const double delay = ForcedFetchGate::RetryDelay(++failures_);
    if (delay != ForcedFetchGate::kNoRetry) {
        KitLog::Info("eCPM: refetch failed; retry {0}/{1} in {2:0} s", failures_,
                     ForcedFetchGate::kRetryBackoffSeconds.size(), delay);
        ScheduleFlush(std::max(delay, context_.gate.SecondsUntilAllowed()));
    } else if (carried < gen_) {
        // Retries are used up. Only a change marked since this fetch left starts another one now;
        // otherwise the reasons wait for the next flush.
        FlushRefetch();
    }
}

void EcpmRefetcher::ScheduleFlush(double seconds) {
    if (std::exchange(flushScheduled_, true)) return;
    context_.After(seconds, flush_.Guard([this] {
        flushScheduled_ = false;
        FlushRefetch();
    }));
}

void EcpmRefetcher::CancelScheduledFlush() {
    flush_.Revoke();
    flushScheduled_ = false;
}

}  // namespace mall::kit
