/*
 * Builds the services that the configuration enables, initializes them together, then connects the
 * modules in KitState to each other's events. StartServices creates a short-lived StartUp whose
 * Run takes these steps in a fixed order. The event handlers belong to KitState, and the sources
 * given to the experiment engine are free functions, so the wiring does not need the StartUp
 * object once Run returns. The segmentWired and attributionWired flags keep handlers from being
 * added twice if the services are started again in the same run.
 */
#include "kit/facade/start_up.h"

#include <utility>

#include "engine/app.h"
#include "engine/storage/prefs.h"
#include "engine/text/guid.h"
#include "kit/ads/ads_service_factory.h"
#include "kit/analytics/composite_analytics_service.h"
#include "kit/attribution/adjust_attribution_service.h"
#include "kit/attribution/attribution_tracker.h"
#include "kit/consent/consent_manager.h"
#include "kit/facade/kit_state.h"
#include "kit/facebook/facebook_service.h"
#include "kit/notifications/notification_service.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/remote_config/firebase_pseudo_id_provider.h"
#include "kit/remote_config/firebase_remote_config_service.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/tiktok/tiktok_wiring.h"

namespace mall::kit {
namespace {

// Renaming this key would give users who already have a fallback id a new one, and so possibly
// another bucket.
constexpr auto kFallbackIdKey = "zav_exp_fallback_id";

// The id by which experiments bucket the user. None while the analytics pseudo id may still arrive.
std::optional<std::string> StableId(bool firebaseAnalytics) {
    if (std::string pseudoId = FirebasePseudoIdProvider::Cached(); !pseudoId.empty()) return pseudoId;
    // Waiting makes sense only while all three hold, since IdentifyToAttribution fetches the
    // pseudo id only with Firebase analytics on and an attribution service present. A user
    // bucketed by the fallback too early could change buckets when the pseudo id arrives.
    if (firebaseAnalytics && !KitState::Current().firebaseUnavailable &&
        ZavServiceProvider::Find<IAttributionService>()) {
        return std::nullopt;
    }
    // Made once and flushed at once, so later calls and later runs get the same id.
    if (Prefs::GetString(kFallbackIdKey).empty()) {
        Prefs::SetString(kFallbackIdKey, Guid::New().ToHex());
        Prefs::Flush();
    }
    return Prefs::GetString(kFallbackIdKey);
}

// Given to the engine as a function, so each call reads what remote config holds at that moment.
// The text is empty when the service is absent.
std::string ExperimentDefinitions() {
    const auto* remote = ZavServiceProvider::Find<IRemoteConfigService>();
    return remote ? remote->GetString(ExperimentEngine::DefinitionsKey, "") : "";
}

// None both when the eCPM module is off and while it has no cohort yet; OnCohortReady then brings
// another evaluation.
std::optional<double> EcpmCohort() {
    const EcpmTracker* ecpm = ZavKit::Ecpm();
    return ecpm && ecpm->HasCohort() ? std::optional(ecpm->Cohort()) : std::nullopt;
}

// The platform wins over the editor flag: "android" with isEditor set still gives "android".
std::string PlatformName() {
    const AppSettings& app = App::Settings();
    if (app.platform == "android" || app.platform == "ios") return app.platform;
    return app.isEditor ? "editor" : "other";
}

// Holds the configuration by reference, so the caller's object must last until Run returns.
class StartUp {
public:
    StartUp(const ZavKitConfig& config, Driver driver) : config_(config), driver_(driver) {}

    // The order matters: the segment client, the attribution tracker and the eCPM tracker each tell a new install from
    // an old one by the absence of keys that later steps write.
    void Run() {
        RegisterServices();
        WireSegment();
        TikTokWiring::Register(config_, registry_);
        driver_.Narrate("Initializing all services...");
        registry_.InitializeAll();
        AdsServiceFactory::ReportSwitchedOff();
        TikTokWiring::Wire(registry_);
        IdentifyToAttribution();
        WireAttributionAndExperiments();
    }

private:
    void RegisterServices() {
        const AnalyticsConfig& analytics = config_.analytics;
        // One composite service stands for the three backends, so a single enabled one is enough
        // to register it.
        const bool anyAnalytics = analytics.enableFirebase || analytics.enableGameAnalytics || analytics.enableFacebook;

        driver_.Narrate("Registering services...");
        RegisterAds();
        if (Announce(anyAnalytics, "Analytics", "Composite Analytics")) {
            registry_.RegisterService<IAnalyticsService>(std::make_unique<CompositeAnalyticsService>(analytics));
        }
        if (Announce(config_.attribution.enabled, "Attribution", "Adjust Attribution")) {
            registry_.RegisterService<IAttributionService>(
                std::make_unique<AdjustAttributionService>(config_.attribution));
        }
        if (Announce(config_.remoteConfig.enabled, "RemoteConfig", "Firebase Remote Config")) RegisterRemoteConfig();
        if (Announce(config_.facebook.enabled, "Facebook", "Facebook")) {
            registry_.RegisterService<IFacebookService>(std::make_unique<FacebookService>(config_.facebook));
        }
        registry_.RegisterService<INotificationService>(std::make_unique<LocalNotificationService>());
    }

    // Returns the flag it was given, so that a caller can narrate and decide in one condition.
    // Both patterns get the same two arguments: the enabled one uses {1}, the service, and the
    // other {0}, the module.
    bool Announce(bool enabled, std::string_view module, std::string_view service) const {
        driver_.Narrate(enabled ? "Registering {1} Service" : "{0} disabled in config", module, service);
        return enabled;
    }

    void RegisterAds() {
        std::unique_ptr<IAdsService> ads = AdsServiceFactory::Create(config_.ads);
        if (!ads) {
            return driver_.Narrate(config_.ads.enabled ? "No ad SDK installed (ZAVKIT_MAXSDK not defined)"
                                                       : "Ads disabled in config");
        }
        // The name has to be read before the move, which leaves the pointer null.
        driver_.Narrate("Registering Ads Service: {0}", ads->ServiceName());
        registry_.RegisterService<IAdsService>(std::move(ads));
    }

    void RegisterRemoteConfig() {
        auto& remote = registry_.RegisterService<IRemoteConfigService>(std::make_unique<FirebaseRemoteConfigService>());
        // Defaults the game gave in advance are handed over once, before InitializeAll starts the
        // service; the exchange leaves the pending set empty. The bootstrapper leaves them
        // pending.
        if (driver_.IsFacade() && !kit_.pendingRemoteConfigDefaults.empty()) {
            remote.RegisterDefaults(std::exchange(kit_.pendingRemoteConfigDefaults, {}));
        }
    }

    void WireSegment() {
        // Raised before the segment is created, so a second start does not try again even if
        // CreateDefault returned null.
        if (std::exchange(kit_.segmentWired, true)) return;
        kit_.segment = AcquisitionSegment::CreateDefault(config_.segment, kit_.segmentAppKeyOverride);
        if (!kit_.segment) return;
        ZavMainThreadQueue::EnsureShared();
        ConsentManager::OnAdConsentResolved().Add(kit_, &KitState::NotifySegmentOfConsent);
        ZavCoroutineRunner::OnAppResumed().Add(kit_, &KitState::NotifySegmentOfConsent);
        // Booted after both handlers are added, so a consent notice raised during the boot still
        // reaches the segment.
        kit_.segment->Boot();
    }

    void IdentifyToAttribution() const {
        auto* attribution = driver_.Lookup<IAttributionService>();
        if (!attribution) return;
        attribution->AddGlobalCallbackParameter("app_version", App::Settings().version);
        // The cached id is applied without waiting. The fetch depends on the same switch that lets
        // StableId hold off for an id.
        FirebasePseudoIdProvider::ApplyCached(attribution);
        if (config_.analytics.enableFirebase) FirebasePseudoIdProvider::FetchAndApply(attribution);
    }

    void WireAttributionAndExperiments() {
        if (std::exchange(kit_.attributionWired, true)) return;
        ConsentManager::WriteAttStatusProperty();
        ZavMainThreadQueue::EnsureShared();
        // The tracker and the engine both exist before anything is hooked. HookTrackers boots the
        // eCPM tracker, and a cohort announced during that boot would pass the experiments by if
        // the engine were still null.
        kit_.ecpm = EcpmTracker::CreateDefault(config_.ecpm);
        kit_.experiments = CreateExperiments();

        HookTrackers();
        HookRemoteConfig();
        FirebasePseudoIdProvider::OnIdApplied().Add(kit_, &KitState::EvaluateExperiments);
        ZavCoroutineRunner::OnAppResumed().Add(kit_, &KitState::OnAppResumed);
        FirebaseInitializer::WhenReady(WhileAlive(&kit_, &KitState::OnBackendChecked));
        // Needs no null check, as CreateExperiments always returns an engine. It comes last so
        // that the hooks are in place when the engine starts.
        kit_.experiments->Boot();
    }

    // Definitions, id and cohort can arrive or change after start-up, so they go in as functions;
    // the platform goes in as plain text. The bind copies the Firebase flag and does not refer to
    // this object.
    std::unique_ptr<ExperimentEngine> CreateExperiments() const {
        return std::make_unique<ExperimentEngine>(
            ModuleContext::Default(),
            ExperimentSources{
                .tracker = AttributionTracker::Shared(),
                .definitionsJson = ExperimentDefinitions,
                .stableIdProvider = std::bind_front(StableId, config_.analytics.enableFirebase),
                .platform = PlatformName(),
                .ecpmCohort = EcpmCohort,
            });
    }

    void HookTrackers() {
        if (kit_.ecpm) {
            // Added before Boot, so that a cohort known at once is still announced.
            kit_.ecpm->OnCohortReady.Add(kit_, &KitState::EvaluateExperiments);
            kit_.ecpm->Boot();
        }
        if (AttributionTracker* tracker = AttributionTracker::Shared()) {
            tracker->OnUpdated.Add(kit_, &KitState::EvaluateExperiments);
        }
    }

    void HookRemoteConfig() {
        auto* remote = registry_.GetServiceOrNull<IRemoteConfigService>();
        if (!remote) return;
        remote->OnConfigFetched.Add(kit_, &KitState::OnConfigFetched);
        remote->OnConfigFetched.Add(kit_, &KitState::NotifySegmentOfFetch);
        // InitializeAll has run before this hook was added, so a fetch that finished in between is
        // reported to the segment by hand.
        if (remote->IsFetched()) kit_.NotifySegmentOfFetch();
    }

    const ZavKitConfig& config_;
    Driver driver_;
    KitState& kit_ = KitState::Current();
    ZavServiceProvider& registry_ = *ZavServiceProvider::Instance();
};

}  // namespace

void StartServices(const ZavKitConfig& config, Driver driver) { StartUp(config, driver).Run(); }

}  // namespace mall::kit
