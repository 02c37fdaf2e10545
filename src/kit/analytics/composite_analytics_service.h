// Sends each analytics call to the app backend's analytics and to game analytics, in the shape that each expects, and
// passes level signals on to the ads service and the social network.
//
// The backend is usable only once it has reported ready. Until then user properties are held, and events are dropped.
#pragma once

#include "engine/text/ordered_map.h"
#include "kit/analytics/analytics_service.h"
#include "kit/config/zav_kit_config.h"

namespace mall::sdk {
class IGameAnalytics;
enum class ProgressionStatus;
}  // namespace mall::sdk

namespace mall::kit {

class CompositeAnalyticsService final : public IAnalyticsService {
public:
    explicit CompositeAnalyticsService(AnalyticsConfig config) : config_(std::move(config)) {}

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "CompositeAnalytics"; }

    void LogEvent(const std::string& eventName, const sdk::Fields& parameters) override;
    void LogLevelStarted(const std::string& mapName, int prestigeLevel, int level, int score,
                         const std::optional<std::string>& gaMapId) override;
    void LogLevelCompleted(const std::string& mapName, int prestigeLevel, int level, int score,
                           const std::optional<std::string>& gaMapId) override;
    void LogLevelFailed(const std::string& mapName, int prestigeLevel, int level,
                        const std::optional<std::string>& gaMapId) override;
    void LogAdImpression(const std::string& adFormat, const std::string& source, const std::string& adUnitId,
                         double revenue) override;
    void LogRewardedAd(const std::string& mapName, int prestigeLevel, int level, const std::string& rewardId,
                       double revenue) override;
    void LogInterstitialAd(const std::string& mapName, int prestigeLevel, int level, double revenue) override;
    void LogBannerAd(const std::string& mapName, int prestigeLevel, int level, double revenue) override;
    void LogLevelCompleteTime(const std::string& mapName, int prestigeLevel, int level, int completeSeconds) override;
    void LogTutorial(int stepIndex, const std::string& stepName) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;

private:
    void OnBackendChecked(bool ready);

    void SendEvent(const std::string& name, const sdk::Fields& parameters) const;
    void SendDesign(const std::string& name, std::optional<float> value = {}) const;
    void SendProgression(sdk::ProgressionStatus status, const std::string& map, int prestigeLevel, int level,
                         std::optional<int> score) const;

    AnalyticsConfig config_;
    OrderedMap<std::string, std::string> pendingUserProperties_;
    bool initialized_ = false;
    bool firebaseReady_ = false;
};

}  // namespace mall::kit
