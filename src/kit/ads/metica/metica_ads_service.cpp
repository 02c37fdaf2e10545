/*
 * Starts the Metica SDK once consent allows it, then loads and shows one interstitial and one
 * rewarded unit. PrepareSdk waits for the consent flow, and the start gate lets StartSdk run once.
 * The SDK's answer arrives in OnMeticaInitialized, which releases the signals and only then starts
 * the two formats. Until that point neither format is ready, so show requests complete at once
 * without an ad.
 */
#include "kit/ads/metica/metica_ads_service.h"

#include <utility>

#include "engine/routines/waits.h"
#include "engine/text/strings.h"
#include "kit/ads/ads_service_factory.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/kit_log.h"
#include "kit/zav_kit.h"
#include "sdk/device.h"

namespace mall::kit {
namespace {

// A test id takes precedence over the device id. The device's "n/a" becomes an empty id, so that
// players without one are not all sent under the same name.
std::string ResolveUserId() {
    std::string testUserId = ZavKit::AdsTestUserId();
    if (!testUserId.empty()) {
        KitLog::Warning("Metica test user id is active: {0}", testUserId);
        return testUserId;
    }
    const std::string deviceId = sdk::Get<sdk::IDevice>().UniqueId();
    return deviceId == "n/a" ? "" : deviceId;
}

std::string GroupName(std::optional<sdk::FloorGroup> group) {
    if (!group) return "unknown";
    // The trial flag is tested first, so isForcedHoldout matters only for players outside the
    // trial.
    if (group->isTrial) return "trial";
    return group->isForcedHoldout ? "holdout_forced" : "holdout";
}

}  // namespace

bool MeticaFormat::TryShow(const Completion& completion, const std::string& placement) {
    if (!IsReady()) {
        KitLog::Warning("{0} ad not ready", Title());
        return false;
    }
    // The request is opened before Show, so callbacks that come during the call find its
    // completion and a fresh result. An ad that is not ready returns earlier and leaves an open
    // request untouched.
    BeginRequest(completion);
    baseUnit.sdk.Show(baseUnit.format, baseUnit.id, placement);
    return true;
}

void MeticaFormat::HandleRevenue(const sdk::AdInfo& ad) {
    if (!ad.revenue) KitLog::Warning("Metica paid impression without revenue, reported as 0");
    AdRevenue revenue = CreateAdRevenue(ad);
    // The SDK's own format label and precision are replaced, so listeners get one of two fixed
    // format names and no precision.
    revenue.AdFormat = IsRewardedFormat() ? FormatRewarded : FormatInterstitial;
    revenue.RevenuePrecision.reset();

    // Set before the events are raised, so a listener that asks the service for the last revenue
    // gets the figure of this impression. OnShown follows the revenue callback here, not the
    // display.
    lastRevenue = revenue.Revenue;
    OnPaid.Raise(revenue);
    OnShown.Raise();
}

void MeticaFormat::HandleReward(const sdk::AdInfo& ad) {
    // A repeated reward callback is dropped, even after the ad has closed, because the flag stays
    // set until the next BeginRequest clears it.
    if (!RewardGranted()) FullscreenFormat::HandleReward(ad);
}

MeticaAdsService::MeticaAdsService(const AdsConfig& config)
    : MediatedAdsService(config, sdk::Get<sdk::IFloorSdk>()),
      metica_(sdk::Get<sdk::IFloorSdk>()),
      interstitial_(metica_, sdk::AdFormat::Interstitial, config.androidInterstitialId),
      rewarded_(metica_, sdk::AdFormat::Rewarded, config.androidRewardedId) {
    // Serve has to wait for the constructor body, since the base class is built before the two
    // formats exist.
    Serve(interstitial_, rewarded_);
}

void MeticaAdsService::PrepareSdk() {
    WarnIfUnsupportedFormatsConfigured();
    InitializeAudienceNetwork();
    metica_.UseNativeThreadForRevenue();

    ConsentManager::OnConsentFlowCompleted().Add(this, &MeticaAdsService::OnConsentFlowCompleted);
    // The flow may have ended before the subscription was made, in which case the event alone
    // would not bring the call.
    if (ConsentManager::ConsentFlowCompleted()) OnConsentFlowCompleted();
    if (!startGate_.IsOpen()) WarnIfStartHeld();
}

void MeticaAdsService::WarnIfUnsupportedFormatsConfigured() {
    if (IsBlank(config_.androidBannerId) && IsBlank(config_.androidAppOpenId)) return;
    if (std::exchange(unsupportedFormatLogged_, true)) return;
    KitLog::Warning(
        "Banner and app open ads are not served under ads.mediation \"metica\"; their ad unit ids are ignored");
}

Job MeticaAdsService::WarnIfStartHeld() {
    // Real time, so a paused game does not postpone the warning. The gate is looked at again
    // afterwards, as it may have opened meanwhile.
    co_await WaitRealSeconds(StartHeldWarningSeconds);
    if (startGate_.IsOpen()) co_return;
    KitLog::Warning(
        "Metica has not started {0:0} s after launch, waiting for {1}. A game running its own UMP flow must call "
        "ConsentManager.RefreshAdConsent() when it ends",
        StartHeldWarningSeconds, startGate_.Waiting());
}

void MeticaAdsService::OnConsentFlowCompleted() {
    ConsentManager::OnConsentFlowCompleted().RemoveAll(this);
    if (startGate_.MarkConsentDone()) StartSdk();
}

void MeticaAdsService::StartAfterATT() {
    ConsentManager::MarkAttResolved();
    // With a gate that needs no ATT answer, consent alone opens it, so this call records the
    // answer but does not start the SDK: before consent the gate stays shut, and after it the gate
    // is already open.
    if (startGate_.MarkAttDone()) StartSdk();
}

void MeticaAdsService::StartSdk() {
    // Subscribed before Initialize in case the answer comes during that call. If Initialize
    // throws, the gate remains open and its Mark methods return false from then on, so no second
    // start follows.
    metica_.OnInitialized.Add(this, &MeticaAdsService::OnMeticaInitialized);
    try {
        metica_.Initialize({.apiKey = config_.meticaApiKey,
                            .appId = config_.meticaAndroidAppId,
                            .userId = ResolveUserId(),
                            .mediationSdkKey = config_.maxSdkKey});
        KitLog::Info("Metica init requested");
    } catch (const std::exception& error) {
        KitLog::Error("Metica init failed, no ads this launch: {0}", error.what());
    }
}

void MeticaAdsService::OnMeticaInitialized(std::optional<sdk::FloorGroup> floorGroup) {
    metica_.OnInitialized.RemoveAll(this);  // a repeated answer must not set everything up twice
    // Must come before the AppOpen signal and the flush, because the sender holds even consented
    // signals while this is false.
    signals_.sdkStarted = true;

    const std::string group = GroupName(floorGroup);
    ZavKit::SetAdsUserGroup(group);
    KitLog::Info("Metica initialized, SmartFloors group: {0}", group);
    SetUserProperty(AdsServiceFactory::MeticaGroupUserProperty, group);

    ConsentManager::RefreshAdConsent();
    ConsentManager::MarkAdSdkConsentResolved();
    TrackSignal(AdSignalEvent::AppOpen);
    signals_.FlushPendingSignals();

    InitializeFullscreenFormats();
}

void MeticaAdsService::InitializeFullscreenFormats() {
    // The listeners are added before Start, which begins loading, so the first loaded ad is not
    // missed. Ads without a revenue figure are passed over instead of being counted as 0.
    interstitial_.OnBaseLoaded.Add(this, [](const sdk::AdInfo& ad) {
        if (ad.revenue) ZavKit::RecordEcpmInterstitialLoad(*ad.revenue, ad.revenuePrecision);
    });
    rewarded_.OnBaseLoaded.Add(this, [this](const sdk::AdInfo& ad) {
        if (ad.revenue) potentialIapUser_.CheckEcpmThresholdWithDelay(*ad.revenue, PotentialIapUser::Waiting::Silent);
    });
    interstitial_.Start();
    rewarded_.Start();
}

void MeticaAdsService::ShowMediationDebugger() {
    if (!IsSdkInitialized()) return KitLog::Warning("Mediation Debugger is available once Metica has initialized");
    MediatedAdsService::ShowMediationDebugger();
}

}  // namespace mall::kit
