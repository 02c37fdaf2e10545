// What the two mediation services have in common: how requests are checked and completed, how a format's news becomes
// the contract's events, and the signals. A derived service starts its SDK and finds the ad for a request.
#pragma once

#include <functional>
#include <string>

#include "kit/ads/ads_service.h"
#include "kit/ads/mediation/ad_signal_sender.h"
#include "kit/ads/mediation/fullscreen_format.h"
#include "kit/ads/mediation/potential_iap_user.h"
#include "kit/config/zav_kit_config.h"

namespace mall::kit {

class MediatedAdsService : public IAdsService, public IAdCountryCodeSource {
public:
    void Initialize() final;
    bool IsInitialized() const final { return initialized_; }

    void ShowInterstitial(std::function<void()> onAdClosed) final;
    void ShowRewarded(std::function<void(bool rewardEarned)> onComplete, const std::string& placement) final;

    void ShowMediationDebugger() override;
    void UpdateATTConsent() final {}

    void TrackSignal(AdSignalEvent signal) final { signals_.Dispatch(signal); }
    void TrackSignal(AdSignalEvent signal, int value) final;
    void TrackResourceChange(ZavResourceType resourceType, int delta) final;

    double LastInterstitialRevenue() const final { return interstitials_->lastRevenue; }
    double LastRewardedRevenue() const final { return rewardedAds_->lastRevenue; }
    std::string LastRewardedPlacement() const final { return lastRewardedPlacement_; }

    std::string CountryCode() const final;

protected:
    using Completion = FullscreenFormat::Completion;

    MediatedAdsService(const AdsConfig& config, sdk::IAdSdk& sdk);

    // For the derived constructor, which owns the formats.
    void Serve(FullscreenFormat& interstitials, FullscreenFormat& rewardedAds);

    virtual void PrepareSdk() = 0;
    virtual bool IsSdkInitialized() const = 0;

    // False, with the completion not called, when no show could be started.
    virtual bool TryShowInterstitial(const Completion& completion) = 0;
    virtual bool TryShowRewarded(const Completion& completion, const std::string& placement) = 0;

    static void InitializeAudienceNetwork();
    static void SetUserProperty(const std::string& name, const std::string& value);

    const AdsConfig config_;
    AdSignalSender signals_;
    PotentialIapUser potentialIapUser_;

private:
    void Relay(FullscreenFormat& format, Event<>& displayed, Event<>& shown);

    sdk::IAdSdk& sdk_;
    Ref<FullscreenFormat> interstitials_;
    Ref<FullscreenFormat> rewardedAds_;
    std::string lastRewardedPlacement_;
    bool initialized_ = false;
};

}  // namespace mall::kit
