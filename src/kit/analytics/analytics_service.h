// The kit's analytics contract. Revenues are in US dollars.
#pragma once

#include <optional>
#include <string>

#include "kit/runtime/zav_service.h"
#include "sdk/fields.h"

namespace mall::kit {

// Gives game code one set of calls for reporting play, ads, tutorial steps and user traits, so
// that callers need not know which analytics products receive them. Callers pass prestige level
// and level as they hold them, and leave any shift to counting from 1 to the implementation. Other
// kit services reach it through the service provider, as the attribution service does to set a
// user property.
class IAnalyticsService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "IAnalyticsService";

    // Every parameter is sent as text.
    virtual void LogEvent(const std::string& eventName, const sdk::Fields& parameters) = 0;

    // gaMapId names the map in progression events; without one, mapName does.
    virtual void LogLevelStarted(const std::string& mapName, int prestigeLevel, int level, int score,
                                 const std::optional<std::string>& gaMapId) = 0;
    virtual void LogLevelCompleted(const std::string& mapName, int prestigeLevel, int level, int score,
                                   const std::optional<std::string>& gaMapId) = 0;
    // Takes no score, unlike start and completion, so a failed run is reported without one.
    virtual void LogLevelFailed(const std::string& mapName, int prestigeLevel, int level,
                                const std::optional<std::string>& gaMapId) = 0;

    virtual void LogAdImpression(const std::string& adFormat, const std::string& source, const std::string& adUnitId,
                                 double revenue) = 0;
    virtual void LogRewardedAd(const std::string& mapName, int prestigeLevel, int level, const std::string& rewardId,
                               double revenue) = 0;
    virtual void LogInterstitialAd(const std::string& mapName, int prestigeLevel, int level, double revenue) = 0;
    virtual void LogBannerAd(const std::string& mapName, int prestigeLevel, int level, double revenue) = 0;

    // The time is in whole seconds, and CompositeAnalyticsService sends nothing for zero or less.
    virtual void LogLevelCompleteTime(const std::string& mapName, int prestigeLevel, int level,
                                      int completeSeconds) = 0;
    virtual void LogTutorial(int stepIndex, const std::string& stepName) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
};

}  // namespace mall::kit
