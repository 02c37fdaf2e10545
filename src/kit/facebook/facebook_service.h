// Turns game signals and ad impressions into the social network's standard app events.
//
// Events are held while its SDK starts, and dropped once the player has refused ad consent. Spent credits are summed
// and sent once a minute. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/text/ordered_map.h"
#include "kit/ads/ad_signals.h"
#include "kit/config/zav_kit_config.h"
#include "kit/runtime/zav_service.h"
#include "sdk/fields.h"

namespace mall::kit {

enum class FbSignalEvent {
    LevelAchieved,
    TutorialComplete,
    SpentCredits,
    ShopViewed,
    AchievementUnlocked,
    AdImpression
};

struct FacebookSignalNames {
    // Empty for a value outside the enumeration; such a signal is never sent.
    static std::string For(FbSignalEvent signal);
    static std::string For(ZavResourceType resourceType);
};

class IFacebookService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "IFacebookService";

    virtual bool IsActivated() const = 0;
    // Straight to the SDK: neither held nor subject to consent.
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const sdk::Fields& parameters) = 0;
    // Sent even while standard events are switched off.
    virtual void LogAdImpression(double revenue, const std::string& adFormat) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void NotifyATTResolved() = 0;

    // TutorialComplete is taken once per install.
    virtual void TrackSignal(FbSignalEvent signal) = 0;
    virtual void TrackSignal(FbSignalEvent signal, float value) = 0;
    virtual void TrackResourceSpent(ZavResourceType resourceType, int amount) = 0;
    virtual void TrackAchievementUnlocked(const std::string& description) = 0;
};

class FacebookService final : public IFacebookService {
public:
    static constexpr std::size_t kMaxPendingSignals = 32;
    static constexpr float kResourceFlushSeconds = 60;

    explicit FacebookService(FacebookConfig config) : config_(std::move(config)) {}

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "Facebook"; }

    bool IsActivated() const override { return activated_; }
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const sdk::Fields& parameters) override;
    void LogAdImpression(double revenue, const std::string& adFormat) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;
    // These two concern a prompt that Android does not have.
    void SetAdvertiserTrackingEnabled(bool) override {}
    void NotifyATTResolved() override {}

    void TrackSignal(FbSignalEvent signal) override;
    void TrackSignal(FbSignalEvent signal, float value) override;
    void TrackResourceSpent(ZavResourceType resourceType, int amount) override;
    void TrackAchievementUnlocked(const std::string& description) override;

private:
    enum class FbSignalGate { Send, Wait, Drop };

    struct PendingSignal {
        FbSignalEvent signal;
        std::optional<float> valueToSum;
        sdk::Fields parameters;
    };

    void ConfigureSdk() const;
    void OnInitComplete();
    void OnInitFailed();
    void Activate();
    void LogInitialEvents();

    FbSignalGate EvaluateSignalGate() const;
    void DispatchStandard(PendingSignal event);
    void Dispatch(PendingSignal event);
    static void Send(const PendingSignal& event);
    void FlushPendingSignals();

    Routine FlushSpentCreditsForever();
    void FlushSpentCredits();

    FacebookConfig config_;
    std::vector<PendingSignal> pendingSignals_;
    OrderedMap<ZavResourceType, std::int64_t> resourceSpent_;
    bool initialized_ = false;
    bool activated_ = false;
    bool initialEventsLogged_ = false;
    bool initFailed_ = false;
    bool resourceFlushRunning_ = false;
};

}  // namespace mall::kit
