/*
 * Compares the revenue of a loaded rewarded ad with a threshold and reports the outcome to
 * analytics. The delayed check first gives remote config time to arrive, then reads the threshold
 * and decides. Several loads may be waiting at once; decided_ is tested before and after the wait,
 * so the first to reach a verdict settles it for all.
 */
#include "kit/ads/mediation/potential_iap_user.h"

#include "engine/routines/waits.h"
#include "engine/time.h"
#include "kit/analytics/analytics_service.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"

namespace mall::kit {
namespace {

// Without a remote config service there is nothing to wait for, and the check goes on in the same
// frame.
bool FetchIsOutstanding() {
    const IRemoteConfigService* remoteConfig = ZavServiceProvider::Find<IRemoteConfigService>();
    return remoteConfig && !remoteConfig->IsFetched();
}

}  // namespace

Job PotentialIapUser::CheckEcpmThresholdWithDelay(double loadRevenue, Waiting waiting) {
    if (decided_) co_return;

    const bool logged = waiting == Waiting::Logged;
    if (logged && FetchIsOutstanding()) {
        KitLog::Info("Waiting for remote config to fetch before checking eCPM threshold...");
    }
    // Counts unscaled time, because a fullscreen ad sets the time scale to 0 and scaled time would
    // then never reach the limit.
    for (float waited = 0; waited < RemoteConfigWaitTimeout && FetchIsOutstanding(); waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    if (logged && FetchIsOutstanding()) {
        KitLog::Info("Remote config not fetched after {0}s, using local config", RemoteConfigWaitTimeout);
    }
    CheckEcpmThreshold(loadRevenue);
}

// Despite its name, the threshold is in dollars per impression.
void PotentialIapUser::CheckEcpmThreshold(double loadRevenue) {
    IRemoteConfigService* remoteConfig = ZavServiceProvider::Find<IRemoteConfigService>();
    const float threshold =
        remoteConfig ? static_cast<float>(remoteConfig->GetDouble("rewardedBidEcpmThreshold", configuredThreshold_))
                     : configuredThreshold_;
    // A threshold of 0 or less leaves decided_ false, so a later load can still bring a verdict if
    // the remote value has changed by then.
    if (decided_ || threshold <= 0) return;
    decided_ = true;

    // Equality counts as likely to pay: 0.25 against a threshold of 0.25 gives "true", 0.24 gives
    // "false".
    const bool likelyToPay = loadRevenue >= threshold;
    const char* verdict = likelyToPay ? "true" : "false";
    KitLog::Info("Rewarded eCPM {0} {1} threshold {2}, setting potential_iap_user={3}", loadRevenue,
                 likelyToPay ? "above" : "below", threshold, verdict);
    if (IAnalyticsService* analytics = ZavServiceProvider::Find<IAnalyticsService>())
        analytics->SetUserProperty("potential_iap_user", verdict);

    // Remote values aimed at such players can then still arrive in this launch.
    if (likelyToPay && remoteConfig) remoteConfig->FetchConfig(nullptr);
}

}  // namespace mall::kit
