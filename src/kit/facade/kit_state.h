// What the facade and its start-up share. Nothing outside the kit includes this.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "kit/ads/ecpm/ecpm_tracker.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/ads/ladder/ad_ladder_status.h"
#include "kit/config/zav_kit_config.h"
#include "kit/experiments/experiment_engine.h"
#include "kit/facade/level_clock.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/segments/acquisition_segment.h"

namespace mall::kit {

struct LevelContext {
    std::string mapName;
    int prestigeLevel = 0;
    int level = 0;
};

// It owns the event handlers that join the modules.
struct KitState : Object {
    static KitState& Current();

    std::optional<ZavKitConfig> config;
    bool initialized = false;
    bool segmentWired = false;
    bool attributionWired = false;
    bool firebaseUnavailable = false;

    // The modules that are not services. Each is null while switched off.
    std::unique_ptr<AcquisitionSegment> segment;
    std::unique_ptr<EcpmTracker> ecpm;
    std::unique_ptr<ExperimentEngine> experiments;
    std::unique_ptr<InterstitialController> interstitials;

    // Told by the game.
    LevelContext context;
    LevelClock levelClock;
    std::set<std::string> suppressedAutoRewardedShow;
    RemoteDefaults pendingRemoteConfigDefaults;
    std::string segmentAppKeyOverride;
    bool debugRewardedNotReady = false;

    // Told by the mediation service.
    std::string adsUserGroup;
    std::function<AdLadderStatus()> adLadderStatusSource;

    // Each passes a notice to the modules that there are.
    void EvaluateExperiments() const;
    void NotifySegmentOfConsent() const;
    void NotifySegmentOfFetch() const;
    void OnConfigFetched() const;
    void OnAppResumed() const;
    void OnBackendChecked(bool ready);
};

}  // namespace mall::kit
