// The default ads service. It drives the first mediation SDK directly, with an ad ladder for each full-screen format,
// and may serve a rewarded request with an interstitial: when no rewarded ad is ready, or when that pays far better.
#pragma once

#include <optional>
#include <string>

#include "kit/ads/max/max_format.h"
#include "kit/ads/mediation/mediated_ads_service.h"

namespace mall::kit {

// Only the interstitial and rewarded members are MaxFormat objects, and each of those owns its
// ladder, show gate and watchdog, so a released or late show in one leaves the other's state
// alone. Banner and app open are AdUnit members outside that machinery.
class MaxAdsService final : public MediatedAdsService {
public:
    static constexpr const char* kServiceName = "MaxAds";
    static constexpr const char* LadderEnabledRemoteKey = "zav_ad_ladder_enabled";
    static constexpr const char* RewardedFallbackRemoteKey = "zav_rewarded_fallback_inter";
    static constexpr const char* RewardedPreferInterRemoteKey = "zav_rewarded_prefer_inter";
    static constexpr const char* CrossFormatMarginRemoteKey = "zav_rewarded_prefer_inter_margin";
    static constexpr const char* LadderUserProperty = "ad_ladder";

    explicit MaxAdsService(const AdsConfig& config);

    std::string_view ServiceName() const override { return kServiceName; }

    bool IsInterstitialReady() const override;
    bool IsRewardedReady() const override;

    void ShowBanner() override;
    void HideBanner() override;
    // Reads 0 until a first value is stored, so 0 is no proof that a banner was shown.
    double LastBannerRevenue() const override { return lastBannerRevenue_; }
    void ShowAppOpenAd() override;
    bool IsAppOpenAdReady() const override { return appOpen_.IsReady(); }

    void StartAfterATT() override;

private:
    // Why an interstitial stands in for a rewarded ad.
    struct StandIn {
        std::string reason;
        std::string label;
        sdk::Fields evidence;
    };

    void PrepareSdk() override;
    void StartSdk();
    // Asks the SDK each time, so there is no copy of the flag that could fall out of step.
    bool IsSdkInitialized() const override { return max_.IsInitialized(); }
    void OnMaxInitialized();
    void PassConsentOn();

    void InitializeAdOptimizations();
    std::string DecideLadderState() const;
    void ApplyRemoteConfig();
    void InitializeFullscreenFormats();
    void InitializeBanner();
    void InitializeAppOpen();
    AdLadderStatus BuildLadderStatus() const;

    bool TryShowInterstitial(const Completion& completion) override;
    bool InterstitialGuardActive() const;

    bool TryShowRewarded(const Completion& completion, const std::string& placement) override;
    // Const, as are the two choosers below: weighing up units changes no member, so the show
    // itself has to record what was chosen.
    std::optional<std::string> PickRewardedUnit() const;
    std::optional<std::string> PickStandInUnit() const;
    std::optional<StandIn> WeighAgainst(const std::string& interUnit, const std::string& rewardedUnit,
                                        const std::string& placement) const;
    void ShowRewardedViaInterstitial(const std::string& unit, const StandIn& standIn, const std::string& placement,
                                     const Completion& completion);
    void GrantStandInReward(const StandIn& standIn, const std::string& placement);

    // Not owned, so the SDK must outlive the service. It stands before the formats because members
    // are initialised in this order.
    sdk::IMediationSdk& max_;
    MaxFormat interstitial_;
    MaxFormat rewarded_;
    AdUnit banner_;
    AdUnit appOpen_;
    double lastBannerRevenue_ = 0;

    std::string ladderState_;  // empty when no rung is configured
    // This switch and the next start off, so they have no effect until something sets them.
    bool rewardedFallback_ = false;
    bool rewardedPreferInter_ = false;
    // Has no default here, so the constructor must set it before anything reads it.
    double crossFormatMarginPct_;
    bool rewardedViaInterActive_ = false;
};

}  // namespace mall::kit
