/*
 * Passes the events of the ads service on to analytics, attribution, Facebook, TikTok and the eCPM
 * tracker. RouteAdEvents subscribes the handlers; revenue and interstitial events go through the
 * shared main thread queue, while rewarded and banner events are handled inside the callback.
 * Services are looked up at each event, so one that is absent is passed over without holding up
 * the others.
 */
#include "kit/facade/ad_routing.h"

#include "kit/analytics/analytics_service.h"
#include "kit/facade/kit_state.h"
#include "kit/facebook/facebook_service.h"
#include "kit/runtime/zav_main_thread_queue.h"

namespace mall::kit {
namespace {

// Whichever service served the ad, this SDK is underneath.
constexpr auto kRevenueSource = "applovin_max_sdk";

void OnAdRevenuePaid(const AdRevenue& rev, Driver driver) {
    if (EcpmTracker* ecpm = ZavKit::Ecpm()) Guarded([&] { ecpm->Record(rev.AdFormat, rev.Revenue, rev.Currency); });
    if (auto* analytics = driver.Lookup<IAnalyticsService>()) {
        analytics->LogAdImpression(rev.AdFormat, rev.NetworkName, rev.AdUnitId, rev.Revenue);
    }
    if (auto* attribution = driver.Lookup<IAttributionService>()) {
        // The source is the fixed SDK name; the network that served the ad travels as an argument
        // of its own.
        attribution->TrackAdRevenue(kRevenueSource, rev.Revenue, rev.Currency, rev.NetworkName, rev.AdUnitId,
                                    rev.Placement);
    }
    if (auto* facebook = driver.Lookup<IFacebookService>()) facebook->LogAdImpression(rev.Revenue, rev.AdFormat);
    ZavKit::ForwardAdRevenueToTikTok(rev);

    // A facade driver logs this only in debug mode, any other driver always.
    if (KitLog::DebugEnabled() || !driver.IsFacade()) {
        KitLog::Info("Ad revenue dispatched: {0} ${1:F6} from {2}", rev.AdFormat, rev.Revenue, rev.NetworkName);
    }
}

void OnInterstitialShown(double revenue, const std::string& token, Driver driver) {
    // Read when the queued work runs, so these are the map, prestige and level of that moment; the
    // revenue was taken earlier, in the callback.
    const auto& [map, prestige, level] = KitState::Current().context;
    if (auto* analytics = driver.Lookup<IAnalyticsService>())
        analytics->LogInterstitialAd(map, prestige, level, revenue);
    driver.Narrate("interShow event fired: map={0}, prestige={1}, level={2}, revenue={3:F6}", map, prestige, level,
                   revenue);
    // Fired whether or not analytics is there.
    driver.FireAdjustToken(token, "inter_all");
}

void LogRewardedShow(double revenue, const std::string& placement, Driver driver) {
    const auto& [map, prestige, level] = KitState::Current().context;
    if (auto* analytics = driver.Lookup<IAnalyticsService>()) {
        analytics->LogRewardedAd(map, prestige, level, placement, revenue);
    }
    driver.Narrate("rewardedShow event fired: map={0}, prestige={1}, level={2}, placement={3}, revenue={4:F6}", map,
                   prestige, level, placement, revenue);
}

void OnRewardedGranted(const IAdsService& ads, const std::string& token, Driver driver) {
    const std::string placement = ads.LastRewardedPlacement();
    // Suppression covers just the analytics event, which would otherwise be counted twice for a
    // placement the game reports itself. The token below is fired in both cases.
    if (KitState::Current().suppressedAutoRewardedShow.contains(placement)) {
        driver.Narrate("rewardedShow auto-fire suppressed for placement={0} (game fires its own)", placement);
    } else {
        LogRewardedShow(ads.LastRewardedRevenue(), placement, driver);
    }
    driver.FireAdjustToken(token, "rv_all");
}

void OnBannerShown(const IAdsService& ads) {
    const auto& [map, prestige, level] = KitState::Current().context;
    // Takes no driver, so it asks the service provider directly.
    if (auto* analytics = ZavServiceProvider::Find<IAnalyticsService>()) {
        analytics->LogBannerAd(map, prestige, level, ads.LastBannerRevenue());
    }
}

}  // namespace

// The handlers keep a reference to `ads` but copies of the tokens and the driver, so `tokens` may
// go away after this call.
void RouteAdEvents(IAdsService& ads, const AttributionConfig& tokens, Driver driver) {
    ads.OnAdRevenue.Add(ads, [driver](const AdRevenue& rev) {
        // `rev` is copied into the queued work, since the reference may no longer be valid once
        // the callback has returned.
        ZavMainThreadQueue::RunOnShared([rev, driver] { OnAdRevenuePaid(rev, driver); });
    });
    ads.OnInterstitialShown.Add(ads, [&ads, token = tokens.interAllToken, driver] {
        const double revenue = ads.LastInterstitialRevenue();  // now, before another ad can replace it
        ZavMainThreadQueue::RunOnShared([=] { OnInterstitialShown(revenue, token, driver); });
    });
    // Not queued, so the placement and revenue are read inside the callback, while they still
    // belong to this ad.
    ads.OnRewardedGranted.Add(ads,
                              [&ads, token = tokens.rvAllToken, driver] { OnRewardedGranted(ads, token, driver); });
    // With a facade driver, banner impressions are not logged from here.
    if (!driver.IsFacade()) ads.OnBannerShown.Add(ads, [&ads] { OnBannerShown(ads); });
}

}  // namespace mall::kit
