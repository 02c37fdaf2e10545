/*
 * Fans each call out to two backends: Firebase gets flat named events, and GameAnalytics gets
 * design, progression or business events built from the same arguments. The Send helpers hold the
 * gates, Firebase's being its readiness answer and GameAnalytics' its config flag, so the methods
 * that use them need no checks. Initialize starts both, and Firebase's answer comes back through
 * OnBackendChecked, which also releases the user properties queued until then. Level events go on
 * to the ads service as signals, and completions to Facebook as well.
 */
#include "kit/analytics/composite_analytics_service.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/storage/text_assets.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "kit/ads/ads_service.h"
#include "kit/facebook/facebook_service.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"
#include "sdk/analytics.h"

namespace mall::kit {
namespace {

constexpr auto kCurrency = "USD";
constexpr auto kGameAnalyticsSettings = "GameAnalytics";
// Each impression's value is repeated under this many numbered names.
constexpr int kImpressionCopies = 4;

// Reports count prestige levels from 1.
sdk::Fields LevelFields(const std::string& mapName, int prestigeLevel, std::int64_t level,
                        const sdk::Fields& more = {}) {
    // Prestige level 0 goes out as 1, while the level is sent as given. Widening to 64 bits before
    // the addition keeps the largest int from overflowing.
    sdk::Fields fields = {{"mapName", mapName}, {"prestigeLevel", std::int64_t{prestigeLevel} + 1}, {"level", level}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Ad events, and only they, count levels from 1 as well.
sdk::Fields AdFields(const std::string& mapName, int prestigeLevel, int level, const sdk::Fields& more) {
    // Level 0 is sent as 1 here but as 0 by the level events, so the same level reads one higher
    // in ad events.
    return LevelFields(mapName, prestigeLevel, std::int64_t{level} + 1, more);
}

// Matches without regard to case: "inter" becomes "Interstitial", while a format with no mapping,
// such as "BANNER", passes through unchanged.
std::string ItemType(const std::string& adFormat) {
    if (EqualsIgnoreCase(adFormat, "INTER")) return "Interstitial";
    return EqualsIgnoreCase(adFormat, "REWARDED") ? "Rewarded" : adFormat;
}

void ForwardAdSignal(AdSignalEvent signal, int level) {
    // With no ads service found the signal is dropped without a log, so level reporting does not
    // depend on ads.
    if (auto* ads = ZavServiceProvider::Find<IAdsService>()) ads->TrackSignal(signal, level);
}

void ForwardFacebookSignal(FbSignalEvent signal, float value) {
    if (auto* facebook = ZavServiceProvider::Find<IFacebookService>()) facebook->TrackSignal(signal, value);
}

// Whether its settings are there to be read; one that cannot be read is told, and passed over as a missing one.
bool HasGameAnalyticsSettings() {
    // Missing settings show as a false result and unreadable ones as an exception. Both end in a
    // warning and false, so that startup goes on.
    try {
        if (TextAssets::LoadConfig(kGameAnalyticsSettings)) return true;
        KitLog::Warning("GameAnalytics settings not found in Resources");
    } catch (const UnreadableFile& unreadable) {
        KitLog::Warning("GameAnalytics settings: {0}", unreadable.what());
    }
    return false;
}

void StartGameAnalytics() {
    if (HasGameAnalyticsSettings()) {
        Scene::PersistentRoot().AddChild(kGameAnalyticsSettings);
        KitLog::Info("GameAnalytics settings loaded");
    }
    // Runs whether or not the settings were found; they decide only whether the scene child is
    // added first.
    sdk::Get<sdk::IGameAnalytics>().Initialize();
    KitLog::Info("GameAnalytics initialized");
}

}  // namespace

void CompositeAnalyticsService::Initialize() {
    // A second run would register another Firebase callback and start GameAnalytics again.
    if (initialized_) return;
    if (config_.enableFirebase) {
        FirebaseInitializer::WhenReady(WhileAlive(this, &CompositeAnalyticsService::OnBackendChecked));
    }
    if (config_.enableGameAnalytics) StartGameAnalytics();
    // Set without waiting for Firebase, so IsInitialized can be true while SendEvent still drops
    // events.
    initialized_ = true;
}

void CompositeAnalyticsService::OnBackendChecked(bool ready) {
    // After a failure firebaseReady_ stays false: events go on being dropped, and queued
    // properties stay in the queue.
    if (!ready) return KitLog::Error("Could not resolve Firebase dependencies for Analytics");
    sdk::Get<sdk::IEventAnalytics>().SetCollectionEnabled(true);
    // Has to come before the loop, because SetUserProperty checks it and would otherwise queue
    // each property again.
    firebaseReady_ = true;
    KitLog::Info("Firebase Analytics initialized");
    // The exchange empties the member before the first property is sent, so the loop walks a map
    // that SetUserProperty cannot touch.
    for (const auto& [name, value] : std::exchange(pendingUserProperties_, {})) {
        SetUserProperty(name, value);
        KitLog::Info("Flushed queued user property: {0}={1}", name, value);
    }
}

void CompositeAnalyticsService::LogEvent(const std::string& eventName, const sdk::Fields& parameters) {
    sdk::Fields texts;
    for (const auto& [name, value] : parameters) texts.push_back({name, sdk::ValueText(value)});
    SendEvent(eventName, texts);
    // GameAnalytics gets the name alone, with neither the parameters nor a value.
    SendDesign(eventName);
}

void CompositeAnalyticsService::LogLevelStarted(const std::string& mapName, int prestigeLevel, int level, int score,
                                                const std::optional<std::string>& gaMapId) {
    SendEvent("levelStarted", LevelFields(mapName, prestigeLevel, level));
    // A score of zero or less is sent as no score at all. Completion differs: it passes its score
    // on as it is, even 0.
    SendProgression(sdk::ProgressionStatus::Start, gaMapId.value_or(mapName), prestigeLevel, level,
                    score > 0 ? std::optional(score) : std::nullopt);
    ForwardAdSignal(AdSignalEvent::LevelStart, level);
}

void CompositeAnalyticsService::LogLevelCompleted(const std::string& mapName, int prestigeLevel, int level, int score,
                                                  const std::optional<std::string>& gaMapId) {
    SendEvent("levelComplete", LevelFields(mapName, prestigeLevel, level));
    SendProgression(sdk::ProgressionStatus::Complete, gaMapId.value_or(mapName), prestigeLevel, level, score);
    ForwardAdSignal(AdSignalEvent::LevelComplete, level);
    // Only completion reaches Facebook, with the level as its value.
    ForwardFacebookSignal(FbSignalEvent::LevelAchieved, static_cast<float>(level));
}

void CompositeAnalyticsService::LogLevelFailed(const std::string& mapName, int prestigeLevel, int level,
                                               const std::optional<std::string>& gaMapId) {
    SendEvent("levelFailed", LevelFields(mapName, prestigeLevel, level));
    SendProgression(sdk::ProgressionStatus::Fail, gaMapId.value_or(mapName), prestigeLevel, level, std::nullopt);
    ForwardAdSignal(AdSignalEvent::LevelFail, level);
}

void CompositeAnalyticsService::LogAdImpression(const std::string& adFormat, const std::string& source,
                                                const std::string& adUnitId, double revenue) {
    SendEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                {"ad_source", source},
                                {"ad_unit_name", adUnitId},
                                {"ad_format", adFormat},
                                {"value", revenue},
                                {"currency", kCurrency}});
    // The names run from ad_impression_1 to ad_impression_4, so one impression makes five Firebase
    // events. The copies carry just value and currency.
    for (int copy = 1; copy <= kImpressionCopies; ++copy) {
        SendEvent(Format("ad_impression_{0}", copy), {{"value", revenue}, {"currency", kCurrency}});
    }
    if (!config_.enableGameAnalytics) return;
    // The amount goes out in cents, so revenue of 0.25 dollars is sent as 25. The mapped format
    // fills both item type and item id.
    sdk::Get<sdk::IGameAnalytics>().Business({.currency = kCurrency,
                                              .cents = SaturateToInt(revenue * 100),
                                              .itemType = ItemType(adFormat),
                                              .itemId = ItemType(adFormat),
                                              .cartType = "AdRevenue"});
}

void CompositeAnalyticsService::LogRewardedAd(const std::string& mapName, int prestigeLevel, int level,
                                              const std::string& rewardId, double revenue) {
    SendEvent("rewardedShow",
              AdFields(mapName, prestigeLevel, level, {{"rewardedID", rewardId}, {"revenue", revenue}}));
    // The value is a fixed 1, so a sum over this event counts shows. The revenue goes into the
    // Firebase event alone.
    SendDesign("RewardedShow", 1);
}

void CompositeAnalyticsService::LogInterstitialAd(const std::string& mapName, int prestigeLevel, int level,
                                                  double revenue) {
    SendEvent("interShow", AdFields(mapName, prestigeLevel, level, {{"revenue", revenue}}));
    SendDesign("InterstitialShow", 1);
}

void CompositeAnalyticsService::LogBannerAd(const std::string& mapName, int prestigeLevel, int level, double revenue) {
    SendEvent("bannerShow", AdFields(mapName, prestigeLevel, level, {{"revenue", revenue}}));
    SendDesign("BannerShow", 1);
}

void CompositeAnalyticsService::LogLevelCompleteTime(const std::string& mapName, int prestigeLevel, int level,
                                                     int completeSeconds) {
    // A time of zero or less makes no event, so complete_seconds holds positive numbers only.
    if (completeSeconds <= 0) return;
    SendEvent("levelCompleteTime", LevelFields(mapName, prestigeLevel, level, {{"complete_seconds", completeSeconds}}));
}

void CompositeAnalyticsService::LogTutorial(int stepIndex, const std::string& stepName) {
    SendEvent("tutorial_step", {{"step_index", stepIndex}, {"step_name", stepName}});
    // Colons separate the parts of a GameAnalytics design id: step 3 named "shop" becomes
    // "Tutorial:Step_3:shop".
    SendDesign(Format("Tutorial:Step_{0}:{1}", stepIndex, stepName));
}

void CompositeAnalyticsService::SetUserProperty(const std::string& propertyName, const std::string& value) {
    // With Firebase off nothing would ever drain the queue, so the property is dropped instead of
    // held.
    if (!config_.enableFirebase) return;
    if (firebaseReady_) return sdk::Get<sdk::IEventAnalytics>().SetUserProperty(propertyName, value);
    // Held by name until OnBackendChecked sends it through this same method.
    pendingUserProperties_.Set(propertyName, value);
    KitLog::Info("Firebase not ready, queued user property: {0}={1}", propertyName, value);
}

void CompositeAnalyticsService::SendEvent(const std::string& name, const sdk::Fields& parameters) const {
    if (firebaseReady_) sdk::Get<sdk::IEventAnalytics>().LogEvent(name, parameters);
}

void CompositeAnalyticsService::SendDesign(const std::string& name, std::optional<float> value) const {
    // The config flag is the only gate, so Initialize should have started the SDK before events
    // are logged.
    if (config_.enableGameAnalytics) sdk::Get<sdk::IGameAnalytics>().Design(name, value);
}

void CompositeAnalyticsService::SendProgression(sdk::ProgressionStatus status, const std::string& map,
                                                int prestigeLevel, int level, std::optional<int> score) const {
    if (!config_.enableGameAnalytics) return;
    // Both numbers go out as given: prestige 0 at level 5 gives "prestige_0" and "level_5", while
    // the Firebase event for the same level reports prestige 1.
    sdk::Get<sdk::IGameAnalytics>().Progression(
        {status, map, Format("prestige_{0}", prestigeLevel), Format("level_{0}", level), score});
}

}  // namespace mall::kit
