// Ads through the second mediation SDK, which sets price floors of its own. It starts only after the consent flow,
// serves one interstitial and one rewarded unit, and takes the SDK's callbacks at their word.
#pragma once

#include <optional>
#include <string>

#include "kit/ads/mediation/mediated_ads_service.h"
#include "kit/ads/metica/metica_start_gate.h"

namespace mall::kit {

// A fullscreen format with a single unit and no failover: a failed display ends the request. It
// adds the readiness check before a show, and its own handling of revenue and repeated rewards.
class MeticaFormat final : public FullscreenFormat {
public:
    static constexpr const char* FormatInterstitial = "INTER";
    static constexpr const char* FormatRewarded = "REWARDED";

    using FullscreenFormat::FullscreenFormat;

    // Stays false when the unit id is blank, so IsReady is then false without asking the SDK.
    void Start() { started_ = StartLoading(); }
    bool IsReady() const { return started_ && baseUnit.IsReady(); }
    bool TryShow(const Completion& completion, const std::string& placement);

private:
    void HandleRevenue(const sdk::AdInfo& ad) override;
    void HandleReward(const sdk::AdInfo& ad) override;

    bool started_ = false;
};

// Joins the start gate, the SDK and the two formats to the shared service. Banner and app open
// calls do nothing beyond a single warning, given only if ids for them are configured.
class MeticaAdsService final : public MediatedAdsService {
public:
    static constexpr float StartHeldWarningSeconds = 30;

    explicit MeticaAdsService(const AdsConfig& config);

    std::string_view ServiceName() const override { return "MeticaAds"; }

    bool IsInterstitialReady() const override { return interstitial_.IsReady(); }
    bool IsRewardedReady() const override { return rewarded_.IsReady(); }

    void ShowBanner() override { WarnIfUnsupportedFormatsConfigured(); }
    void HideBanner() override {}
    double LastBannerRevenue() const override { return 0; }
    void ShowAppOpenAd() override { WarnIfUnsupportedFormatsConfigured(); }
    bool IsAppOpenAdReady() const override { return false; }

    void ShowMediationDebugger() override;
    void StartAfterATT() override;

private:
    void PrepareSdk() override;
    void WarnIfUnsupportedFormatsConfigured();
    Job WarnIfStartHeld();
    void OnConsentFlowCompleted();
    void StartSdk();
    // The same flag that lets signals out, so the country code and the debugger become available
    // at the moment the sender may send.
    bool IsSdkInitialized() const override { return signals_.sdkStarted; }
    void OnMeticaInitialized(std::optional<sdk::FloorGroup> floorGroup);
    void InitializeFullscreenFormats();

    // Interstitial requests carry no placement, so the SDK is given an empty one.
    bool TryShowInterstitial(const Completion& completion) override { return interstitial_.TryShow(completion, ""); }
    bool TryShowRewarded(const Completion& completion, const std::string& placement) override {
        return rewarded_.TryShow(completion, placement);
    }

    // Must stay declared above the formats: members are built in this order, and both formats take
    // this reference in their constructors.
    sdk::IFloorSdk& metica_;
    MeticaFormat interstitial_;
    MeticaFormat rewarded_;
    MeticaStartGate startGate_{false};  // Android has no tracking prompt
    bool unsupportedFormatLogged_ = false;
};

}  // namespace mall::kit
