// The game's one door into the services kit: ads, analytics, attribution, remote values, consent and social networks,
// all started from one configuration. The kit never calls the game.
//
// Everything here is safe before start-up and with any module switched off: it then does nothing, or gives null or a
// neutral value. Pointers are good until the run ends. Main thread only, unless a comment says otherwise.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "kit/ads/ads_service.h"
#include "kit/remote_config/remote_config_latch.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"

namespace mall::kit {

class AcquisitionSegment;
class EcpmTracker;
class ExperimentEngine;
class IAnalyticsService;
class IAttributionService;
class IFacebookService;
class INotificationService;
class ITikTokService;
class InterstitialController;
struct AdLadderStatus;
struct AttributionInfo;
struct ZavKitConfig;

struct ZavKit {
    // Start-up: once per run. A configuration that cannot be read is logged, and the game goes on without the kit.
    static void Initialize(const ZavKitConfig& config);
    static void InitializeFromResourcesFile(std::string_view resourceFileName);
    static void InitializeFromFile(const std::filesystem::path& filePath);
    static void InitializeFromJson(std::string_view json);
    static bool IsInitialized();
    static const ZavKitConfig* Config();

    // Services. Asking for one that is not registered logs an error; ZavServiceProvider::Find asks quietly.
    template <ServiceInterface T>
    static T* GetService() {
        const Ref<ZavServiceProvider> registry = ZavServiceProvider::Instance();
        T* service = registry ? registry->GetService<T>() : nullptr;
        if (!service) KitLog::Debug("Service not found: {0}", T::kInterfaceName);
        return service;
    }
    static IAdsService* Ads();
    static IAnalyticsService* Analytics();
    static IAttributionService* Attribution();
    static IRemoteConfigService* RemoteConfig();
    static IFacebookService* Facebook();
    static INotificationService* Notifications();

    // Modules: null, and no error, while switched off.
    static ITikTokService* TikTok();
    static ExperimentEngine* Experiments();
    static EcpmTracker* Ecpm();
    static AcquisitionSegment* Segment();
    static InterstitialController* Interstitials();

    // Stored switches. Their modules read them at start-up, so a change applies from the next launch.
    static bool MeticaEnabled();
    static void SetMeticaEnabled(bool enabled);
    static bool AdLadderEnabled();
    static void SetAdLadderEnabled(bool enabled);
    static bool TikTokEnabled();
    static void SetTikTokEnabled(bool enabled);
    static std::string AdsTestUserId();
    static void SetAdsTestUserId(const std::string& userId);

    // The automatic "interShow" and "rewardedShow" events carry the level context.
    static void SetLevelContext(const std::string& mapName, int prestigeLevel, int level);
    // For a placement whose "rewardedShow" the game sends itself.
    static void SuppressAutoRewardedShowFor(const std::string& placement);

    // Game signals, each passed to the networks that have a use for it.
    static void LogTutorialCompleted();
    static void LogShopEntered();
    static void LogPropUsed();
    static void LogEnergyDepleted();
    static void LogRewardedOpportunity();
    static void LogAchievementUnlocked(const std::string& description);
    static void LogResourceChange(ZavResourceType resourceType, int delta);
    static void TrackTikTokAchieveLevel(int level);

    // Level events, for a game that sends none of its own. A level is timed from its start to its completion.
    static void LogLevelStarted(const std::string& mapName, int prestigeLevel, int level, int score);
    static void LogLevelCompleted(const std::string& mapName, int prestigeLevel, int level, int score);
    static void LogLevelFailed(const std::string& mapName, int prestigeLevel, int level);
    // Stores the running level's time, for the next run to carry on from.
    static void PersistInProgressLevelTime();

    // Attribution. A wait calls back once: when the answer is known, or after the time-out.
    static AttributionInfo CurrentAttribution();
    static void WaitForAttribution(std::function<void(const AttributionInfo&)> onReady);
    static void WaitForAttribution(float timeoutSeconds, std::function<void(const AttributionInfo&)> onReady);

    // Remote config. Defaults given before start-up are held until the service exists.
    static RemoteConfigLatch SettleRemoteConfig(std::function<void(bool fromRemote)> onSettled);
    static void RegisterRemoteConfigDefaults(const RemoteDefaults& defaults);

    // Takes the place of the configured key. Call it before every start-up: it is not stored.
    static void SetSegmentAppKey(const std::string& appKey);
    // Destroys the segment client, so that start-up can make another.
    static void ResetSegmentForPlayMode();

    // What the mediation services report.
    static const std::string& AdsUserGroup();
    static void SetAdsUserGroup(const std::string& group);
    static kit::AdLadderStatus AdLadderStatus();
    static void SetAdLadderStatusSource(std::function<kit::AdLadderStatus()> source);
    // These two may be called from any thread.
    static void RecordEcpmInterstitialLoad(double revenueUsd, const std::string& revenuePrecision);
    static void ForwardAdRevenueToTikTok(const AdRevenue& rev);

    // For QA.
    static bool DebugRewardedNotReady();
    static void DebugForceRewardedNotReady(bool on);
    static void DebugSetFirstInterEcpm(double ecpm);
};

}  // namespace mall::kit
