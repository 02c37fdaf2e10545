// Starts the attribution SDK, passes events and ad revenue on to it, and feeds its answers to the tracker it owns.
// Before Initialize, events and revenue are dropped and global parameters are held.
#pragma once

#include <memory>

#include "kit/attribution/attribution_service.h"
#include "kit/config/zav_kit_config.h"
#include "kit/runtime/lifetime.h"

namespace mall::sdk {
struct AttributionSetup;
}

namespace mall::kit {

class AttributionTracker;

class AdjustAttributionService final : public IAttributionService {
public:
    static constexpr int MaxAttConsentWaitingSeconds = 360;

    explicit AdjustAttributionService(AttributionConfig config);
    ~AdjustAttributionService() override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "AdjustAttribution"; }

    void TrackEvent(const std::string& eventToken) override;
    void TrackEvent(const std::string& eventToken, const CallbackParams& callbackParams) override;
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        const std::string& networkName, const std::string& adUnitId,
                        const std::string& placement) override;
    void SetUserId(const std::string& userId) override {}
    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override;

    AttributionInfo Current() const override;
    void WaitForAttribution(float timeoutSeconds, std::function<void(const AttributionInfo&)> onReady) override;

    AttributionTracker& Tracker() { return *tracker_; }

private:
    sdk::AttributionSetup BuildSetup();
    void ApplyAttConsentWaiting(sdk::AttributionSetup& setup) const;
    void FlushGlobalParameters();
    // False, with a warning, before the SDK runs.
    bool SendEvent(const std::string& eventToken, const CallbackParams& callbackParams);

    AttributionConfig config_;
    std::unique_ptr<AttributionTracker> tracker_;
    CallbackParams pendingGlobalCallbackParams_;
    bool initialized_ = false;
    Lifetime lifetime_;
};

}  // namespace mall::kit
