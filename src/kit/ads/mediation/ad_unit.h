// One configured ad unit, which keeps trying to load until it has an ad.
#pragma once

#include <string>
#include <string_view>

#include "engine/routines/routine.h"
#include "kit/ads/ads_service.h"
#include "sdk/ad_sdk.h"

namespace mall::kit {

class AdUnit : public Object {
public:
    // Game time, so nothing is retried behind an ad.
    static constexpr float kLoadRetrySeconds = 3;

    AdUnit(sdk::IAdSdk& sdk, sdk::AdFormat format, std::string id);

    sdk::IAdSdk& sdk;
    const sdk::AdFormat format;
    const std::string id;

    // "Interstitial", for log lines.
    std::string_view Title() const;
    sdk::AdCallbacks& Callbacks() const { return sdk.Callbacks(format); }

    // A blank id switches the format off.
    bool IsConfigured() const;
    bool WarnIfNotConfigured() const;

    void Load() { sdk.Load(format, id); }
    bool IsReady() const { return IsConfigured() && sdk.IsReady(format, id); }

    void OnLoadFailed(const sdk::AdError& error);

private:
    Job RetryLoad();
};

AdRevenue CreateAdRevenue(const sdk::AdInfo& ad);

}  // namespace mall::kit
