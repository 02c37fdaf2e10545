#include "kit/ads/max/max_ads_service.h"

#include "kit/ads/ads_service_factory.h"
#include "kit/ads/ladder/cross_format_choice.h"
#include "kit/analytics/analytics_service.h"
#include "kit/consent/consent_manager.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/zav_kit.h"
#include "sdk/device.h"

namespace mall::kit {
namespace {

using sdk::AdFormat;

// These two are compared as well as reported: ladderState_ is at once the switch for the rungs,
// the status text and a user property.
constexpr const char* kLadderOn = "on";
constexpr const char* kLadderOffForMetica = "off_metica";

// An unknown revenue may hold a guess from the floor, so its number is kept out of the log.
std::string DescribeUnit(const std::string& unit, LoadRevenue revenue) {
    return Format("unit {0}, load revenue {1}", unit, revenue.known ? ToText(revenue.value, "0.#####") : "unknown");
}

}  // namespace

MaxAdsService::MaxAdsService(const AdsConfig& config)
    : MediatedAdsService(config, sdk::Get<sdk::IMediationSdk>()),
      max_(sdk::Get<sdk::IMediationSdk>()),
      interstitial_(max_, AdFormat::Interstitial, config.androidInterstitialId),
      rewarded_(max_, AdFormat::Rewarded, config.androidRewardedId),
      banner_(max_, AdFormat::Banner, config.androidBannerId),
      appOpen_(max_, AdFormat::AppOpen, config.androidAppOpenId),
      crossFormatMarginPct_(CrossFormatChoice::DefaultMarginPct) {
    Serve(interstitial_, rewarded_);
}

// ---- Starting

void MaxAdsService::PrepareSdk() {
    // Hooked up before StartSdk, so that even an immediate answer from the SDK is heard.
    max_.OnInitialized.Add(this, &MaxAdsService::OnMaxInitialized);
    max_.SetSdkKey(config_.maxSdkKey);
    max_.SetUserId(sdk::Get<sdk::IDevice>().UniqueId());
    InitializeAudienceNetwork();
    StartSdk();
}

void MaxAdsService::StartAfterATT() {
    ConsentManager::MarkAttResolved();
    // PrepareSdk normally has started the SDK by now; then marking ATT as resolved is all that is
    // left to do.
    if (signals_.sdkStarted) return;
    KitLog::Info("Starting MAX SDK after ATT resolved");
    StartSdk();
}

void MaxAdsService::StartSdk() {
    // Set before Initialize, so that a call to StartAfterATT from within it does not start the SDK
    // again.
    signals_.sdkStarted = true;
    max_.Initialize();
}

void MaxAdsService::OnMaxInitialized() {
    max_.OnInitialized.RemoveAll(this);  // a repeated answer must not set everything up twice
    KitLog::Info("MAX SDK Initialized");

    // Consent is resolved and handed to MAX before the formats below begin to load. The
    // subscription to OnAdConsentResolved passes on later changes.
    ConsentManager::ReResolveAdConsent();
    ConsentManager::MarkAdSdkConsentResolved();
    TrackSignal(AdSignalEvent::AppOpen);
    PassConsentOn();
    ConsentManager::OnAdConsentResolved().Add(this, &MaxAdsService::PassConsentOn);
    signals_.FlushPendingSignals();

    // Has to run before InitializeFullscreenFormats, which reads ladderState_: while that is still
    // empty, the rungs would be left out.
    InitializeAdOptimizations();
    InitializeFullscreenFormats();
    InitializeBanner();
    if (config_.showAppOpenAds) InitializeAppOpen();
}

// Every state other than Granted reaches MAX as no consent.
void MaxAdsService::PassConsentOn() { max_.SetHasUserConsent(ConsentManager::AdConsent() == AdConsentState::Granted); }

void MaxAdsService::InitializeAdOptimizations() {
    rewardedFallback_ = config_.rewardedFallbackToInterstitial;
    rewardedPreferInter_ = config_.rewardedPreferHigherEcpmInterstitial;
    crossFormatMarginPct_ = config_.crossFormatMarginPct;
    // The status is built anew at each request, so it shows the values of that moment.
    ZavKit::SetAdLadderStatusSource([self = Ref(this)] { return self->BuildLadderStatus(); });

    // Without a configured rung ladderState_ stays empty, which the status prints as "not
    // configured" and which keeps ApplyRemoteConfig from touching the ladder's switch.
    if (config_.ladder.HasAnyRung()) {
        ladderState_ = DecideLadderState();
        KitLog::Info("Ad ladder: {0}", ladderState_);
        if (ladderState_ == kLadderOffForMetica) {
            KitLog::Warning("ads.ladder is ignored under ads.mediation \"metica\" (Metica sets its own floors)");
        }
        SetUserProperty(LadderUserProperty, ladderState_);
    }

    if (IRemoteConfigService* remoteConfig = ZavServiceProvider::Find<IRemoteConfigService>()) {
        remoteConfig->OnConfigFetched.Add(this, &MaxAdsService::ApplyRemoteConfig);
        // The fetch may have finished before the subscription, so values that are already there
        // are applied directly.
        if (remoteConfig->IsFetched()) ApplyRemoteConfig();
    }
}

// The first reason that applies is the one reported, so a ladder disabled in the configuration
// reads "off_config" even on a device with too little memory.
std::string MaxAdsService::DecideLadderState() const {
    if (!config_.ladder.enabled) return "off_config";
    if (AdsServiceFactory::IsMetica(config_.mediation)) return kLadderOffForMetica;
    if (!ZavKit::AdLadderEnabled()) return "off_switch";
    const int leastMemoryMb = config_.ladder.minSystemMemoryMb;
    // A limit of 0 or less turns the memory test off. With a limit of 3000, a device with 2048 MB
    // gives "off_ram" and one with exactly 3000 MB passes.
    if (leastMemoryMb > 0 && sdk::Get<sdk::IDevice>().Facts().memoryMb < leastMemoryMb) return "off_ram";
    return kLadderOn;
}

// The stand-in rules change at once; the ladder's switch only tells at the next launch.
void MaxAdsService::ApplyRemoteConfig() {
    // Dereferenced without a test because InitializeAdOptimizations calls or subscribes this
    // method only after it has found the service.
    IRemoteConfigService& remote = *ZavServiceProvider::Find<IRemoteConfigService>();
    // The configured values serve as defaults, so a key that the remote side does not set falls
    // back to the configuration and not to the last remote value.
    rewardedFallback_ = remote.GetBool(RewardedFallbackRemoteKey, config_.rewardedFallbackToInterstitial);
    rewardedPreferInter_ = remote.GetBool(RewardedPreferInterRemoteKey, config_.rewardedPreferHigherEcpmInterstitial);
    crossFormatMarginPct_ = remote.GetDouble(CrossFormatMarginRemoteKey, config_.crossFormatMarginPct);
    // ladderState_ itself is not recomputed here, so rungs that are already running go on. Without
    // a remote value the switch is set to on.
    if (!ladderState_.empty()) ZavKit::SetAdLadderEnabled(remote.GetBool(LadderEnabledRemoteKey, true));
}

// The listeners are added before the formats start, so that the first base load reaches them too.
void MaxAdsService::InitializeFullscreenFormats() {
    interstitial_.OnBaseLoaded.Add(this, [](const sdk::AdInfo& ad) {
        ZavKit::RecordEcpmInterstitialLoad(ad.revenue.value_or(0), ad.revenuePrecision);
    });
    rewarded_.OnBaseLoaded.Add(this, [this](const sdk::AdInfo& ad) {
        potentialIapUser_.CheckEcpmThresholdWithDelay(ad.revenue.value_or(0), PotentialIapUser::Waiting::Logged);
    });

    // Any state but "on" passes an empty configuration, which leaves both formats with their base
    // units and no rungs.
    const AdLadderConfig ladder = ladderState_ == kLadderOn ? config_.ladder : AdLadderConfig{};
    const AdLadderSettings settings = AdLadderSettings::From(ladder);
    interstitial_.Start(ladder.androidInterstitial, settings);
    rewarded_.Start(ladder.androidRewarded, settings);
}

AdLadderStatus MaxAdsService::BuildLadderStatus() const {
    return {
        .State = ladderState_,
        .RewardedFallback = rewardedFallback_,
        .RewardedPreferInterstitial = rewardedPreferInter_,
        .CrossFormatMarginPct = CrossFormatChoice::EffectiveMarginPct(crossFormatMarginPct_),
        .Interstitial = interstitial_.FormatStatus(),
        .Rewarded = rewarded_.FormatStatus(),
    };
}

// ---- Interstitials

// Only while a second show could find an ad, or would take a reward's place, is it worth refusing one.
bool MaxAdsService::InterstitialGuardActive() const {
    return interstitial_.HasLadder() || rewardedFallback_ || rewardedPreferInter_ || rewardedViaInterActive_;
}

bool MaxAdsService::IsInterstitialReady() const {
    // While an interstitial shows, a loaded unit counts only if the guard is off.
    return !(interstitial_.IsShowing() && InterstitialGuardActive()) && interstitial_.PickUnit();
}

bool MaxAdsService::TryShowInterstitial(const Completion& completion) {
    // Repeats the test of IsInterstitialReady, since a caller may come here without asking first.
    // When this returns false, completion has not been called.
    if (interstitial_.IsShowing() && InterstitialGuardActive()) {
        KitLog::Warning("ShowInterstitial skipped: an interstitial is already showing");
        return false;
    }
    const auto unit = interstitial_.PickUnit();
    if (!unit) {
        KitLog::Warning("Interstitial ad not ready");
        return false;
    }
    interstitial_.Show(*unit, "interstitial", completion);
    return true;
}

// ---- Rewarded ads

std::optional<std::string> MaxAdsService::PickRewardedUnit() const {
    // The debug switch hides loaded rewarded ads, which sends requests down the fallback path.
    return ZavKit::DebugRewardedNotReady() ? std::nullopt : rewarded_.PickUnit();
}

std::optional<std::string> MaxAdsService::PickStandInUnit() const {
    return interstitial_.IsShowing() ? std::nullopt : interstitial_.PickUnit();
}

bool MaxAdsService::IsRewardedReady() const {
    // The fallback cannot replace a rewarded unit that is not configured. rewardedPreferInter_ is
    // not asked, because that rule needs a ready rewarded ad anyway.
    return rewarded_.baseUnit.IsConfigured() && (PickRewardedUnit() || (rewardedFallback_ && PickStandInUnit()));
}

bool MaxAdsService::TryShowRewarded(const Completion& completion, const std::string& placement) {
    const auto rewardedUnit = PickRewardedUnit();
    const auto interUnit = PickStandInUnit();

    std::optional<StandIn> standIn;
    if (interUnit && rewardedUnit && rewardedPreferInter_) {
        standIn = WeighAgainst(*interUnit, *rewardedUnit, placement);
    } else if (interUnit && !rewardedUnit && rewardedFallback_) {
        KitLog::Info("Rewarded not ready; showing an interstitial for placement={0}", placement);
        standIn = StandIn{.reason = "not_ready", .label = "interstitial (rewarded fallback)"};
    }

    if (standIn) {
        // interUnit holds a value here, since both branches that set standIn require it.
        ShowRewardedViaInterstitial(*interUnit, *standIn, placement, completion);
    } else if (rewardedUnit) {
        rewarded_.Show(*rewardedUnit, "rewarded", completion);
    } else {
        KitLog::Warning("Rewarded ad not ready");
    }
    return standIn || rewardedUnit;
}

// Nothing unless the interstitial promises clearly more than the rewarded ad.
std::optional<MaxAdsService::StandIn> MaxAdsService::WeighAgainst(const std::string& interUnit,
                                                                  const std::string& rewardedUnit,
                                                                  const std::string& placement) const {
    const LoadRevenue inter = interstitial_.LoadRevenueOf(interUnit);
    const LoadRevenue rewarded = rewarded_.LoadRevenueOf(rewardedUnit);
    const double margin = CrossFormatChoice::EffectiveMarginPct(crossFormatMarginPct_);

    // With a margin of 100 percent and a rewarded ad at 0.01, the interstitial must promise more
    // than 0.02; exactly 0.02 keeps the rewarded ad. An unknown revenue on either side keeps it
    // too.
    if (!CrossFormatChoice::PreferInterstitial(inter.value, inter.known, rewarded.value, rewarded.known, margin)) {
        KitLog::Info("Rewarded: show rewarded ({0}) over interstitial ({1}, margin {2:0.##}%){3}",
                     DescribeUnit(rewardedUnit, rewarded), DescribeUnit(interUnit, inter), margin,
                     inter.known && rewarded.known ? "" : "; a load revenue is unknown, rewarded kept");
        return std::nullopt;
    }
    KitLog::Info("Rewarded: show interstitial ({0}) over rewarded ({1}, margin {2:0.##}%) for placement={3}",
                 DescribeUnit(interUnit, inter), DescribeUnit(rewardedUnit, rewarded), margin, placement);
    // The evidence ends up in the analytics event. Its eight decimals keep amounts per impression
    // such as 0.00001234 readable.
    return StandIn{.reason = "higher_ecpm",
                   .label = "interstitial (rewarded, higher eCPM)",
                   .evidence = {{"inter_load_revenue", ToText(inter.value, "0.########")},
                                {"rewarded_load_revenue", ToText(rewarded.value, "0.########")}}};
}

// An interstitial has no reward callback: having displayed is enough.
void MaxAdsService::ShowRewardedViaInterstitial(const std::string& unit, const StandIn& standIn,
                                                const std::string& placement, const Completion& completion) {
    // Raised before Show, so that the guard is already active if callbacks arrive during the call.
    rewardedViaInterActive_ = true;
    interstitial_.Show(unit, standIn.label, [this, standIn, placement, completion](ShowResult result) {
        // Lowered before the reward and the completion, so that code reacting to either no longer
        // finds the guard held by this show.
        rewardedViaInterActive_ = false;
        if (result.displayed) GrantStandInReward(standIn, placement);
        completion({.displayed = result.displayed, .rewarded = result.displayed});
    });
}

void MaxAdsService::GrantStandInReward(const StandIn& standIn, const std::string& placement) {
    rewarded_.lastRevenue = 0;  // it has been counted as the interstitial's
    OnRewardedGranted.Raise();

    sdk::Fields parameters{{"placement", placement}, {"reason", standIn.reason}};
    parameters.insert(parameters.end(), standIn.evidence.begin(), standIn.evidence.end());
    if (IAnalyticsService* analytics = ZavServiceProvider::Find<IAnalyticsService>())
        analytics->LogEvent("rewarded_via_inter", parameters);
}

// ---- Banners and app-open ads

void MaxAdsService::InitializeBanner() {
    if (!banner_.IsConfigured()) return KitLog::Info("Banner disabled: no ad unit id");

    sdk::AdCallbacks& callbacks = banner_.Callbacks();
    callbacks.OnClicked.Add(this, [this] { signals_.TrackAdActivitySignal(AdSignalEvent::AdClicked); });
    // A banner counts as shown when its revenue arrives. The stored amount is updated first, so
    // handlers of both events already find the new value; a revenue that was not reported counts
    // as 0.
    callbacks.OnRevenuePaid.Add(this, [this](const sdk::AdInfo& ad) {
        lastBannerRevenue_ = ad.revenue.value_or(0);
        OnAdRevenue.Raise(CreateAdRevenue(ad));
        OnBannerShown.Raise();
    });
}

void MaxAdsService::ShowBanner() {
    // Without a unit id, showing and hiding do nothing, which lets callers skip the check.
    if (banner_.IsConfigured()) max_.Show(AdFormat::Banner, banner_.id, "");
}

void MaxAdsService::HideBanner() {
    if (banner_.IsConfigured()) max_.HideBanner(banner_.id);
}

void MaxAdsService::InitializeAppOpen() {
    if (appOpen_.WarnIfNotConfigured()) return;

    sdk::AdCallbacks& callbacks = appOpen_.Callbacks();
    callbacks.OnLoaded.Add(this, [] { KitLog::Info("App Open loaded"); });
    callbacks.OnLoadFailed.Add(appOpen_, &AdUnit::OnLoadFailed);
    callbacks.OnDisplayed.Add(this, [this] { signals_.TrackAdActivitySignal(AdSignalEvent::AdView); });
    callbacks.OnClicked.Add(this, [this] { signals_.TrackAdActivitySignal(AdSignalEvent::AdClicked); });
    // The next ad is requested as soon as the current one closes, so that one can be ready for the
    // next request.
    callbacks.OnHidden.Add(appOpen_, &AdUnit::Load);
    appOpen_.Load();
}

void MaxAdsService::ShowAppOpenAd() {
    // An ad that is not ready is not shown later on its own: this call merely starts a load, and
    // the caller has to ask again.
    if (appOpen_.IsReady()) {
        max_.Show(AdFormat::AppOpen, appOpen_.id, "");
    } else if (appOpen_.IsConfigured()) {
        appOpen_.Load();
    }
}

}  // namespace mall::kit
