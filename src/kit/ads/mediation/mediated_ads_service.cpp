/*
 * Turns the game's ad calls into requests on two FullscreenFormat objects and passes their events
 * on as the service's own. Serve must have set both formats before a show or a revenue query,
 * since those go straight through the references. Initialize then lets the derived class prepare
 * its SDK. A show request is either taken on by the derived class, whose format completes it
 * later, or completed at once with an empty result. Signals go through the shared sender.
 */
#include "kit/ads/mediation/mediated_ads_service.h"

#include <utility>

#include "kit/ads/interstitial_controller.h"
#include "kit/analytics/analytics_service.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/kit_log.h"
#include "kit/zav_kit.h"

namespace mall::kit {
namespace {

// A failed display is reported to neither method, so the pacing controller hears only of ads that
// were hidden or released.
void TellPacing(ShowEnd end) {
    InterstitialController* pacing = ZavKit::Interstitials();
    if (!pacing) return;
    if (end == ShowEnd::Hidden) pacing->NotifyInterstitialHidden();
    if (end == ShowEnd::Released) pacing->NotifyInterstitialWatchdogRelease();
}

}  // namespace

MediatedAdsService::MediatedAdsService(const AdsConfig& config, sdk::IAdSdk& sdk)
    : config_(config), signals_(config_, sdk), potentialIapUser_(config.rewardedBidEcpmThreshold), sdk_(sdk) {}

void MediatedAdsService::Serve(FullscreenFormat& interstitials, FullscreenFormat& rewardedAds) {
    interstitials_ = interstitials;
    Relay(interstitials, OnInterstitialDisplayed, OnInterstitialShown);
    // Only interstitials report their end to the pacing controller; rewarded ads do not.
    interstitials.OnEnded.Add(this, TellPacing);

    rewardedAds_ = rewardedAds;
    Relay(rewardedAds, OnRewardedDisplayed, OnRewardedShown);
    rewardedAds.OnRewarded.Add(this, [this] { OnRewardedGranted.Raise(); });
    rewardedAds.OnHidden.Add(this, [this] { OnRewardedClosed.Raise(); });
}

void MediatedAdsService::Relay(FullscreenFormat& format, Event<>& displayed, Event<>& shown) {
    // The lambda keeps a reference to the event, not a copy, so whatever is passed as displayed or
    // shown must live as long as the subscription. Serve passes events of this service.
    format.OnDisplayed.Add(this, [this, &displayed] {
        signals_.TrackAdActivitySignal(AdSignalEvent::AdView);
        displayed.Raise();
    });
    format.OnClicked.Add(this, [this] { signals_.TrackAdActivitySignal(AdSignalEvent::AdClicked); });
    format.OnPaid.Add(this, [this](const AdRevenue& revenue) { OnAdRevenue.Raise(revenue); });
    format.OnShown.Add(this, [&shown] { shown.Raise(); });
}

void MediatedAdsService::Initialize() {
    if (initialized_) return;
    // Subscribed before PrepareSdk, which may start the SDK within the call, so consent that is
    // resolved during the start already reaches the sender.
    ConsentManager::OnAdConsentResolved().Add(signals_, &AdSignalSender::FlushPendingSignals);
    PrepareSdk();
    initialized_ = true;
}

void MediatedAdsService::InitializeAudienceNetwork() {
    sdk::Get<sdk::IAudienceNetwork>().Initialize();
    KitLog::Info("Audience Network initialized");
}

void MediatedAdsService::ShowInterstitial(std::function<void()> onAdClosed) {
    const Completion completion = [onAdClosed = std::move(onAdClosed)](ShowResult) {
        if (onAdClosed) onAdClosed();
    };
    // A false from TryShowInterstitial means that the completion was not called, so it is called
    // here. Calling it after a true would run the game's callback twice.
    if (interstitials_->SkipsRequests() || !TryShowInterstitial(completion)) completion({});
}

void MediatedAdsService::ShowRewarded(std::function<void(bool)> onComplete, const std::string& placement) {
    if (placement.empty()) {
        KitLog::Error(
            "ShowRewarded called with empty placement — analytics will record rewardedID as empty string. Pass a "
            "non-empty placement string (e.g. \"moneybag\", \"booster_hammer\") so rewarded events can be segmented in "
            "BigQuery.");
    }
    // Stored before it is known whether an ad can be shown, so LastRewardedPlacement names the
    // latest request, not the latest ad seen. An empty placement is logged but still goes ahead.
    lastRewardedPlacement_ = placement;

    const Completion completion = [onComplete = std::move(onComplete)](ShowResult result) {
        if (onComplete) onComplete(result.rewarded);
    };
    if (rewardedAds_->SkipsRequests() || !TryShowRewarded(completion, placement)) completion({});
}

void MediatedAdsService::ShowMediationDebugger() {
    sdk_.ShowMediationDebugger();
    KitLog::Info("Opening MAX Mediation Debugger");
}

void MediatedAdsService::TrackSignal(AdSignalEvent signal, int value) {
    signals_.Dispatch(signal, {{"value", ToText(value)}});
}

void MediatedAdsService::TrackResourceChange(ZavResourceType resourceType, int delta) {
    signals_.TrackResourceChange(resourceType, delta);
}

// Empty until the SDK has initialized, and also if the SDK throws, so callers must treat an empty
// code as unknown.
std::string MediatedAdsService::CountryCode() const {
    try {
        return IsSdkInitialized() ? sdk_.CountryCode() : "";
    } catch (const std::exception&) {
        return "";
    }
}

void MediatedAdsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (IAnalyticsService* analytics = ZavServiceProvider::Find<IAnalyticsService>())
        analytics->SetUserProperty(name, value);
}

}  // namespace mall::kit
