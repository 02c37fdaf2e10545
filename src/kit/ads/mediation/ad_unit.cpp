/*
 * Words the log lines for one ad unit, repeats its failed loads, and builds the revenue record
 * that listeners receive. A failure passed to OnLoadFailed starts RetryLoad, which waits and calls
 * Load again. If that load fails and is reported too, the cycle goes round once more, with no
 * limit on attempts.
 */
#include "kit/ads/mediation/ad_unit.h"

#include <utility>

#include "engine/routines/waits.h"
#include "engine/text/strings.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {

AdUnit::AdUnit(sdk::IAdSdk& sdk, sdk::AdFormat format, std::string id) : sdk(sdk), format(format), id(std::move(id)) {}

std::string_view AdUnit::Title() const {
    switch (format) {
        case sdk::AdFormat::Interstitial: return "Interstitial";
        case sdk::AdFormat::Rewarded: return "Rewarded";
        case sdk::AdFormat::Banner: return "Banner";
        case sdk::AdFormat::AppOpen: break;
    }
    return "App Open";
}

bool AdUnit::IsConfigured() const { return !IsBlank(id); }

bool AdUnit::WarnIfNotConfigured() const {
    if (IsConfigured()) return false;
    KitLog::Warning("{0} disabled: no ad unit id", Title());
    return true;
}

void AdUnit::OnLoadFailed(const sdk::AdError& error) {
    KitLog::Warning("{0} load failed: {1}", Title(), error.message);
    RetryLoad();
}

Job AdUnit::RetryLoad() {
    co_await WaitSeconds(kLoadRetrySeconds);
    Load();
}

// A missing revenue becomes 0 here, so a caller that must tell the two apart has to look at
// ad.revenue itself.
AdRevenue CreateAdRevenue(const sdk::AdInfo& ad) {
    return {
        .AdFormat = ad.formatLabel,
        .NetworkName = ad.networkName,
        .AdUnitId = ad.unitId,
        .Placement = ad.placement,
        .Revenue = ad.revenue.value_or(0),
        .RevenuePrecision = ad.revenuePrecision,
        .NetworkPlacement = ad.networkPlacement,
    };
}

}  // namespace mall::kit
