/*
 * Gives the game one static entry point to the kit and passes its calls on to the services and
 * modules behind it. Initialize stores the configuration, starts the services and then the ads;
 * what must outlast a call sits in the shared KitState or in stored preferences. A service may be
 * absent, so the signals and events check for it and skip the ones that are not there. Several
 * switches are only stored, and take effect on the next launch.
 */
#include "kit/zav_kit.h"

#include <utility>

#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "kit/analytics/analytics_service.h"
#include "kit/attribution/adjust_adid.h"
#include "kit/config/zav_kit_json_config.h"
#include "kit/consent/consent_manager.h"
#include "kit/facade/ad_routing.h"
#include "kit/facade/kit_state.h"
#include "kit/facade/start_up.h"
#include "kit/facebook/facebook_service.h"
#include "kit/notifications/notification_service.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/tiktok/tiktok_wiring.h"

namespace mall::kit {
namespace {

constexpr auto kAdsTestUserIdKey = "zavkit_ads_test_user_id";

// On unless its key is stored.
struct StoredSwitch {
    // The stored value is a "disabled" mark, so an install that never touched the switch reads as
    // on.
    bool IsOn() const { return Prefs::GetInt(disabledKey) == 0; }

    void Set(bool on) const {
        // Setting the state it already has writes nothing and logs nothing.
        if (on == IsOn()) return;
        on ? Prefs::DeleteKey(disabledKey) : Prefs::SetInt(disabledKey, 1);
        Prefs::Flush();
        KitLog::Info("{0} switched {1}; applies from the next launch", label, OnOrOff(on));
    }

    std::string_view disabledKey;
    std::string_view label;
};

constexpr StoredSwitch kMetica{"zavkit_metica_disabled", "Metica"};
constexpr StoredSwitch kAdLadder{"zavkit_ad_ladder_disabled", "Ad ladder"};

KitState& State() { return KitState::Current(); }

// Built anew for each call, as it is only a view of the shared store. The TikTok service is given
// the same store, so both see the same flags.
TikTokEventLedger TikTokLedger() { return TikTokEventLedger(PrefsKeyValueStore::Instance()); }

// The defaults until there is a running configuration.
AttributionConfig AttributionSettings() { return State().config ? State().config->attribution : AttributionConfig{}; }

void InitializeFrom(const std::optional<ZavKitJsonConfig>& json, std::string_view source) {
    // A configuration that could not be read leaves the kit uninitialized, and a later Initialize
    // call can still succeed.
    if (!json) return KitLog::Error("Failed to initialize from {0}", source);
    ZavKit::Initialize(json->ToKitConfig());
}

// Runs after the services are started, because it looks the ads service up among them. Without one
// there is neither an interstitial controller nor any ad event routing.
void StartAds(const ZavKitConfig& config) {
    IAdsService* ads = ZavKit::Ads();
    if (!ads) return KitLog::Debug("InterstitialController not created (Ads service missing)");
    KitLog::Debug("Creating InterstitialController");
    State().interstitials = std::make_unique<InterstitialController>(config.ads, *ads, ZavKit::RemoteConfig());
    State().interstitials->Start();
    RouteAdEvents(*ads, config.attribution, Driver::Facade());
    KitLog::Debug("Ad revenue event wired to analytics/attribution/facebook");
}

// A signal for a service that is not there is dropped, not kept for later. The same holds for the
// Facebook overload below.
void Signal(AdSignalEvent signal) {
    if (IAdsService* ads = ZavKit::Ads()) ads->TrackSignal(signal);
}

void Signal(FbSignalEvent signal) {
    if (IFacebookService* facebook = ZavKit::Facebook()) facebook->TrackSignal(signal);
}

}  // namespace

// Start-up

void ZavKit::Initialize(const ZavKitConfig& config) {
    KitLog::Debug("Initialize called");
    // The flag is set at the very end of this method, so it turns away calls made after a
    // completed start-up.
    if (State().initialized) return KitLog::Warning("Already initialized");
    // The configuration is copied into the shared state, and everything below uses that copy; the
    // caller's object, often a temporary, need not live on. Storing it first also lets Config()
    // answer while the services start.
    const ZavKitConfig& running = *(State().config = config);
    // Log settings come before the services, so that their start-up messages already follow the
    // configuration.
    KitLog::SetDebugEnabled(running.enableDebugLogs);
    ZavLogFilter::Apply(running.enableDebugLogs);

    StartServices(running, Driver::Facade());
    StartAds(running);
    State().initialized = true;
    KitLog::Debug("Initialization complete!");
}

void ZavKit::InitializeFromResourcesFile(std::string_view resourceFileName) {
    KitLog::Debug("InitializeFromResourcesFile → {0}", resourceFileName);
    InitializeFrom(ZavKitJsonConfig::FromResourcesFile(resourceFileName), "Resources file");
}

void ZavKit::InitializeFromFile(const std::filesystem::path& filePath) {
    KitLog::Debug("InitializeFromFile → {0}", filePath.string());
    InitializeFrom(ZavKitJsonConfig::FromFile(filePath), "file");
}

void ZavKit::InitializeFromJson(std::string_view json) {
    KitLog::Debug("InitializeFromJson called");
    InitializeFrom(ZavKitJsonConfig::FromJson(json), "JSON");
}

// The flag alone is not enough: the kit also stops counting as initialized when the service
// provider is gone.
bool ZavKit::IsInitialized() { return State().initialized && ZavServiceProvider::HasLiveInstance(); }
// Null until Initialize has stored a configuration. The pointer leads into the shared state and
// must not be kept beyond it.
const ZavKitConfig* ZavKit::Config() { return State().config ? &*State().config : nullptr; }

// Services and modules

IAdsService* ZavKit::Ads() { return GetService<IAdsService>(); }
IAnalyticsService* ZavKit::Analytics() { return GetService<IAnalyticsService>(); }
IAttributionService* ZavKit::Attribution() { return GetService<IAttributionService>(); }
IRemoteConfigService* ZavKit::RemoteConfig() { return GetService<IRemoteConfigService>(); }
IFacebookService* ZavKit::Facebook() { return GetService<IFacebookService>(); }
INotificationService* ZavKit::Notifications() { return GetService<INotificationService>(); }

ITikTokService* ZavKit::TikTok() { return TikTokWiring::Service(); }
// These modules are owned by the shared state, and callers get bare pointers. Each is null while
// its module does not exist, and a pointer to the segment is no longer valid after
// ResetSegmentForPlayMode.
ExperimentEngine* ZavKit::Experiments() { return State().experiments.get(); }
EcpmTracker* ZavKit::Ecpm() { return State().ecpm.get(); }
AcquisitionSegment* ZavKit::Segment() { return State().segment.get(); }
InterstitialController* ZavKit::Interstitials() { return State().interstitials.get(); }

// Stored switches

bool ZavKit::MeticaEnabled() { return kMetica.IsOn(); }
void ZavKit::SetMeticaEnabled(bool enabled) { kMetica.Set(enabled); }
bool ZavKit::AdLadderEnabled() { return kAdLadder.IsOn(); }
void ZavKit::SetAdLadderEnabled(bool enabled) { kAdLadder.Set(enabled); }

// Reads the stored switch, not the running service. After a change made once the SDK's gate is
// open, the answer differs from what this launch does.
bool ZavKit::TikTokEnabled() { return TikTokLedger().ModuleEnabled(); }

void ZavKit::SetTikTokEnabled(bool enabled) {
    TikTokService* service = TikTokWiring::Service();
    // A running service has to hear of the change itself: besides storing it, it may start the SDK
    // or drop held events in this launch. With no service, storing the value is all there is to
    // do.
    if (service) {
        service->SetModuleEnabled(enabled);
    } else {
        TikTokLedger().SetModuleEnabled(enabled);
    }
    KitLog::Info("TikTok switched {0}; applies from the next launch{1}", OnOrOff(enabled),
                 service && !service->IsSdkStarted() ? " (and this one, the SDK has not started yet)" : "");
}

std::string ZavKit::AdsTestUserId() { return Prefs::GetString(kAdsTestUserIdKey); }

void ZavKit::SetAdsTestUserId(const std::string& userId) {
    // An empty id removes the key instead of storing a blank.
    userId.empty() ? Prefs::DeleteKey(kAdsTestUserIdKey) : Prefs::SetString(kAdsTestUserIdKey, userId);
    Prefs::Flush();
    KitLog::Info("Ads test user id {0}; applies from the next launch", userId.empty() ? "cleared" : "set to " + userId);
}

// Game signals

void ZavKit::SetLevelContext(const std::string& mapName, int prestigeLevel, int level) {
    // The three level events come through here before they report anything, so the stored context
    // is already that of the new level when their services are called.
    State().context = {mapName, prestigeLevel, level};
    KitLog::Debug("Level context set: map={0}, prestige={1}, level={2}", mapName, prestigeLevel, level);
}

void ZavKit::SuppressAutoRewardedShowFor(const std::string& placement) {
    if (!placement.empty()) State().suppressedAutoRewardedShow.insert(placement);
}

// Safe to call more than once as far as TikTok goes, since its service sends the event a single
// time per install. The ads and Facebook signals go out on every call.
void ZavKit::LogTutorialCompleted() {
    Signal(AdSignalEvent::TutorialComplete);
    Signal(FbSignalEvent::TutorialComplete);
    if (ITikTokService* tikTok = TikTok()) tikTok->TrackCompleteTutorial();
}

void ZavKit::LogShopEntered() {
    Signal(AdSignalEvent::GameShopEnter);
    Signal(FbSignalEvent::ShopViewed);
}

void ZavKit::LogPropUsed() { Signal(AdSignalEvent::UseProp); }
void ZavKit::LogEnergyDepleted() { Signal(AdSignalEvent::EnergyDepleted); }
void ZavKit::LogRewardedOpportunity() { Signal(AdSignalEvent::RewardedAdOpportunity); }

void ZavKit::LogAchievementUnlocked(const std::string& description) {
    if (IFacebookService* facebook = Facebook()) facebook->TrackAchievementUnlocked(description);
}

void ZavKit::LogResourceChange(ZavResourceType resourceType, int delta) {
    // The ads service gets every change with its sign. Facebook gets spending only, as a positive
    // amount: a delta of -5 reaches it as 5, while gains and 0 stop at the check below.
    if (IAdsService* ads = Ads()) ads->TrackResourceChange(resourceType, delta);
    if (delta >= 0) return;
    // Negated as a double because the lowest int has no positive counterpart: -2147483648 becomes
    // 2147483648, which is then capped at 2147483647.
    const int spent = SaturateToInt(-static_cast<double>(delta));
    if (IFacebookService* facebook = Facebook()) facebook->TrackResourceSpent(resourceType, spent);
}

void ZavKit::TrackTikTokAchieveLevel(int level) {
    if (ITikTokService* tikTok = TikTok()) tikTok->TrackAchieveLevel(level);
}

// Level events

void ZavKit::LogLevelStarted(const std::string& mapName, int prestigeLevel, int level, int score) {
    SetLevelContext(mapName, prestigeLevel, level);
    // LogLevelCompleted stops this clock and reports the time it gives.
    State().levelClock.Start();
    if (IAnalyticsService* analytics = Analytics())
        analytics->LogLevelStarted(mapName, prestigeLevel, level, score, {});
    // The token comes from the running configuration. Before Initialize it is the default one, so
    // this call needs no check of its own.
    Driver::Facade().FireAdjustToken(AttributionSettings().levelStartedToken, "LevelStarted");
}

void ZavKit::LogLevelCompleted(const std::string& mapName, int prestigeLevel, int level, int score) {
    SetLevelContext(mapName, prestigeLevel, level);
    IAnalyticsService* analytics = Analytics();
    if (analytics) analytics->LogLevelCompleted(mapName, prestigeLevel, level, score, {});
    Driver::Facade().FireAdjustToken(AttributionSettings().levelFinishedToken, "LevelFinished");
    TrackTikTokAchieveLevel(level);

    // The clock is stopped before the check for analytics, so it does not run on when nobody is
    // there to receive the time. Without a reading the level still counts as completed, but no
    // time is reported.
    const std::optional<LevelClock::Reading> time = State().levelClock.Stop();
    if (!time || !analytics) return;
    const int seconds = SaturateToInt(time->Total());
    analytics->LogLevelCompleteTime(mapName, prestigeLevel, level, seconds);
    KitLog::Debug("levelCompleteTime fired: {0}s (elapsed={1:F1}, cached={2:F1})", seconds, time->elapsed,
                  time->cached);
}

void ZavKit::LogLevelFailed(const std::string& mapName, int prestigeLevel, int level) {
    SetLevelContext(mapName, prestigeLevel, level);
    if (IAnalyticsService* analytics = Analytics()) analytics->LogLevelFailed(mapName, prestigeLevel, level, {});
    Driver::Facade().FireAdjustToken(AttributionSettings().levelFailedToken, "LevelFailed");
}

void ZavKit::PersistInProgressLevelTime() { State().levelClock.Persist(); }

// Attribution, remote config and the segment

AttributionInfo ZavKit::CurrentAttribution() {
    const IAttributionService* attribution = Attribution();
    // Without an attribution service the answer is the pending one, so callers never have to deal
    // with a null.
    return attribution ? attribution->Current() : AttributionInfo::PendingInfo();
}

void ZavKit::WaitForAttribution(std::function<void(const AttributionInfo&)> onReady) {
    // Uses the timeout of the running configuration, or the default one before Initialize.
    WaitForAttribution(AttributionSettings().waitTimeoutSeconds, std::move(onReady));
}

void ZavKit::WaitForAttribution(float timeoutSeconds, std::function<void(const AttributionInfo&)> onReady) {
    if (IAttributionService* attribution = Attribution()) {
        attribution->WaitForAttribution(timeoutSeconds, std::move(onReady));
    } else if (onReady) {
        // With no service to wait for, the callback runs at once, inside this call, and the
        // timeout plays no part. An empty callback is skipped.
        onReady(AttributionInfo::PendingInfo());
    }
}

RemoteConfigLatch ZavKit::SettleRemoteConfig(std::function<void(bool)> onSettled) {
    return RemoteConfigLatch::Settle(RemoteConfig(), std::move(onSettled));
}

void ZavKit::RegisterRemoteConfigDefaults(const RemoteDefaults& defaults) {
    if (auto* remote = ZavServiceProvider::Find<IRemoteConfigService>()) return remote->RegisterDefaults(defaults);
    // Held by key, so registering a key again before the service exists replaces its earlier
    // value. The message below counts this call's defaults, not everything held.
    for (const auto& [key, value] : defaults) State().pendingRemoteConfigDefaults[key] = value;
    KitLog::Debug("Held {0} remote config default(s) until RemoteConfig is registered", defaults.size());
}

void ZavKit::SetSegmentAppKey(const std::string& appKey) {
    if (State().segmentWired) {
        KitLog::Warning("SetSegmentAppKey called after Initialize; it applies from the next launch");
    }
    State().segmentAppKeyOverride = appKey;
}

// Returns the segment to its state before start-up, along with the ad ladder source and the QA
// flag. The configuration, the services and the initialized flag are left as they are.
void ZavKit::ResetSegmentForPlayMode() {
    KitState& kit = State();
    // The handler goes before the segment does, so no consent event can reach a segment that is
    // already disposed.
    ConsentManager::OnAdConsentResolved().Remove(kit, &KitState::NotifySegmentOfConsent);
    if (kit.segment) kit.segment->Dispose();
    kit.segment.reset();
    kit.segmentWired = false;
    kit.segmentAppKeyOverride.clear();
    kit.adLadderStatusSource = nullptr;
    kit.debugRewardedNotReady = false;
    AdjustAdid::Reset();
}

// Ads

const std::string& ZavKit::AdsUserGroup() { return State().adsUserGroup; }
void ZavKit::SetAdsUserGroup(const std::string& group) { State().adsUserGroup = group; }

kit::AdLadderStatus ZavKit::AdLadderStatus() {
    // The source is asked on every call and nothing is cached. Without one, the status is None.
    return State().adLadderStatusSource ? State().adLadderStatusSource() : kit::AdLadderStatus::None();
}

void ZavKit::SetAdLadderStatusSource(std::function<kit::AdLadderStatus()> source) {
    State().adLadderStatusSource = std::move(source);
}

void ZavKit::RecordEcpmInterstitialLoad(double revenueUsd, const std::string& revenuePrecision) {
    // Both values are captured by copy, since the task may run after this call has returned. The
    // tracker is looked up when the task runs, so a missing one just means nothing is recorded.
    ZavMainThreadQueue::RunOnShared([revenueUsd, revenuePrecision] {
        if (EcpmTracker* ecpm = Ecpm()) ecpm->RecordInterstitialLoad(revenueUsd, revenuePrecision);
    });
}

void ZavKit::ForwardAdRevenueToTikTok(const AdRevenue& rev) { TikTokWiring::ForwardAdRevenue(rev); }

// QA

bool ZavKit::DebugRewardedNotReady() { return State().debugRewardedNotReady; }

void ZavKit::DebugForceRewardedNotReady(bool on) {
    // Lasts until it is switched back or the segment is reset; it is not stored between launches.
    State().debugRewardedNotReady = on;
    KitLog::Warning("QA: rewarded ads forced not ready = {0}", on);
}

void ZavKit::DebugSetFirstInterEcpm(double ecpm) {
    EcpmTracker* tracker = Ecpm();
    if (!tracker) {
        return KitLog::Warning(
            "eCPM is disabled (ecpm.enabled = false or ZavKit not initialized); DebugSetFirstInterEcpm ignored");
    }
    Guarded([&] {
        // The tracker may turn the value down, in which case nothing is logged. The message reads
        // the value back from the tracker, so it shows what was kept and not the raw input.
        if (!tracker->SetFirstInterForDebug(ecpm)) return;
        KitLog::Info(
            "eCPM first interstitial overridden (debug, QA only): ecpm_first_it={0}. Remote Config fetch requested "
            "now; the value is re-written every launch until DebugResetEcpm.",
            tracker->FirstInterValue());
    });
}

}  // namespace mall::kit
