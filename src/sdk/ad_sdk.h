// What both mediation SDKs offer: ads by format and unit id, and callbacks about them.
//
// Callbacks come on the main thread, on a later frame than the call. A show uses up the unit's ad at once. A reward
// comes before the hide, and every display ends in a hide. Beyond that, trust nothing: a callback may be repeated,
// come early or late, or never come.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "sdk/fields.h"
#include "sdk/services.h"

namespace mall::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

struct AdInfo {
    std::string unitId;
    std::string formatLabel;  // "INTER", "REWARDED", "BANNER", "APPOPEN"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::optional<double> revenue;  // US dollars for this one impression
    std::string revenuePrecision;
};

struct AdError {
    std::string unitId;
    std::string code;
    std::string message;
};

struct AdCallbacks {
    Event<const AdInfo&> OnLoaded;
    Event<const AdError&> OnLoadFailed;
    // The SDK has replaced a loaded ad that grew too old; this is the new one.
    Event<const AdInfo&> OnExpiredAdReloaded;
    Event<const AdInfo&> OnDisplayed;
    Event<const AdError&> OnDisplayFailed;
    Event<const AdInfo&> OnClicked;
    Event<const AdInfo&> OnRevenuePaid;
    Event<const AdInfo&> OnRewarded;
    Event<const AdInfo&> OnHidden;
};

class IAdSdk : public Service {
public:
    virtual AdCallbacks& Callbacks(AdFormat format) = 0;

    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    // The placement may be empty.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

    virtual void TrackEvent(const std::string& name, const Fields& parameters) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void ShowMediationDebugger() = 0;
    // Empty when the SDK has not worked it out.
    virtual std::string CountryCode() const = 0;
};

// The first mediation SDK.
class IMediationSdk : public IAdSdk {
public:
    static std::unique_ptr<IMediationSdk> CreateLocal();

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consented) = 0;

    // Answered by OnInitialized.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void HideBanner(const std::string& unitId) = 0;

    Event<> OnInitialized;
};

struct FloorSdkSettings {
    std::string apiKey;
    std::string appId;
    std::string userId;
    std::string mediationSdkKey;
};

// Which side of the price-floor trial the user is on.
struct FloorGroup {
    bool isTrial = false;
    bool isForcedHoldout = false;
};

// The second mediation SDK: it picks price floors per user and serves interstitial and rewarded ads through the first.
class IFloorSdk : public IAdSdk {
public:
    static std::unique_ptr<IFloorSdk> CreateLocal();

    // Has revenue collected on the SDK's own thread, which runs on while an ad covers the game.
    virtual void UseNativeThreadForRevenue() = 0;

    // Answered by OnInitialized. May throw.
    virtual void Initialize(const FloorSdkSettings& settings) = 0;

    Event<std::optional<FloorGroup>> OnInitialized;
};

// The social network's ad network. It bids through the mediation SDKs, and only needs to be started.
class IAudienceNetwork : public Service {
public:
    static std::unique_ptr<IAudienceNetwork> CreateLocal();

    virtual void Initialize() = 0;
};

}  // namespace mall::sdk
