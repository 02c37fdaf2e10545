// The kit's ads contract. One service is chosen at launch and lives for the whole run; reach it as ZavKit::Ads().
//
// Every show request calls its callback exactly once, perhaps inside the call, perhaps long after: a callback holds
// Refs, never a bare `this` that it does not test. The time scale is 0 from an ad's display until its hide.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "kit/ads/ad_signals.h"
#include "kit/runtime/zav_service.h"

namespace mall::kit {

// One paid impression.
struct AdRevenue {
    std::string AdFormat;  // the SDK's label: "INTER", "REWARDED", "BANNER"...
    std::string NetworkName;
    std::string AdUnitId;
    std::string Placement;
    double Revenue = 0;  // for this impression, not per thousand
    std::string Currency = "USD";
    std::optional<std::string> RevenuePrecision;
    std::string NetworkPlacement;
};

class IAdsService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "IAdsService";

    // Either callback may be empty.
    virtual void ShowInterstitial(std::function<void()> onAdClosed) = 0;
    virtual bool IsInterstitialReady() const = 0;
    // `placement` is the game's name for the spot, such as "booster".
    virtual void ShowRewarded(std::function<void(bool rewardEarned)> onComplete, const std::string& placement) = 0;
    virtual bool IsRewardedReady() const = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual bool IsAppOpenAdReady() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // The app-tracking permission has changed; the question about it is settled.
    virtual void UpdateATTConsent() = 0;
    virtual void StartAfterATT() = 0;

    virtual void TrackSignal(AdSignalEvent signal) = 0;
    virtual void TrackSignal(AdSignalEvent signal, int value) = 0;
    // Positive is earned, negative spent. Summed up and sent later.
    virtual void TrackResourceChange(ZavResourceType resourceType, int delta) = 0;

    // In US dollars; 0 before the first.
    virtual double LastInterstitialRevenue() const = 0;
    virtual double LastRewardedRevenue() const = 0;
    virtual double LastBannerRevenue() const = 0;
    virtual std::string LastRewardedPlacement() const = 0;

    Event<const AdRevenue&> OnAdRevenue;
    // "Displayed" is an ad coming on screen; "shown" is an impression that counts, because it has paid.
    Event<> OnInterstitialShown;
    Event<> OnInterstitialDisplayed;
    Event<> OnRewardedShown;
    // Also when an interstitial stood in for the rewarded ad.
    Event<> OnRewardedGranted;
    Event<> OnRewardedDisplayed;
    // Before the request's own callback.
    Event<> OnRewardedClosed;
    Event<> OnBannerShown;
};

class IAdCountryCodeSource {
public:
    virtual ~IAdCountryCodeSource() = default;

    // Empty until the mediation SDK knows it.
    virtual std::string CountryCode() const = 0;
};

}  // namespace mall::kit
