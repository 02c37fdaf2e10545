// Decides when the TikTok SDK may start and which events it receives. Until the gate opens, events are held.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/config/zav_kit_config.h"
#include "kit/runtime/zav_service.h"
#include "kit/tiktok/tiktok_event_ledger.h"
#include "kit/tiktok/tiktok_native.h"
#include "kit/tiktok/tiktok_start_gate.h"

namespace mall::kit {

struct AdRevenue;
class IRemoteConfigService;
class IZavScheduler;

enum class TikTokPlatform { Editor, Android, Ios };

class ITikTokService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "ITikTokService";

    virtual bool IsSdkStarted() const = 0;
    virtual void TrackAchieveLevel(int level) = 0;
    // Reaches the SDK once per install.
    virtual void TrackCompleteTutorial() = 0;
};

struct TikTokAdRevenuePayload {
    // None unless the revenue is above 0 and finite.
    static std::optional<std::string> Build(const AdRevenue& rev, const std::string& countryCode);
};

// What the service knows of the world around it.
struct TikTokSurroundings {
    TikTokPlatform platform = TikTokPlatform::Android;
    std::function<AdConsentState()> consent = [] { return AdConsentState::Unknown; };
    std::function<bool()> attDetermined = [] { return true; };
    std::function<IRemoteConfigService*()> remoteConfig = [] { return nullptr; };
    IZavScheduler* scheduler = nullptr;  // without one, a held start is never warned about
    bool debug = false;
    bool waitForAdSdkConsent = false;
};

class TikTokService final : public ITikTokService {
public:
    static constexpr std::size_t kMaxPendingEvents = 32;
    static constexpr float kStartHeldWarningSeconds = 30;

    TikTokService(TikTokConfig config, std::unique_ptr<ITikTokNative> native, IZavKeyValueStore& store,
                  TikTokSurroundings surroundings);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "TikTok"; }

    bool IsSdkStarted() const override { return sdkStarted_; }
    void TrackAchieveLevel(int level) override;
    void TrackCompleteTutorial() override;
    void TrackAdRevenue(const AdRevenue& rev);

    void NotifyConsentFlowCompleted();
    void NotifyAttResolved();
    void NotifyAdSdkConsentResolved();
    void NotifyAdConsentChanged() { Evaluate(); }
    void NotifyConfigFetched();

    // Stored for later launches; it governs this one only while the gate is still closed.
    void SetModuleEnabled(bool enabled);
    void SetCountryCodeProvider(std::function<std::string()> provider);

    std::size_t PendingCount() const { return pending_.size(); }
    const TikTokStartGate& Gate() const { return gate_; }
    bool EditorOpensGate() const { return surroundings_.platform == TikTokPlatform::Editor && config_.editorOpenGate; }

private:
    enum class Kind { Standard, AdRevenue };

    struct PendingEvent {
        Kind kind = Kind::Standard;
        std::string name;
        std::string eventId;  // this and the next: ad revenue only
        std::string json;
    };

    TikTokInitArgs ResolveIds() const;
    AdConsentState CurrentConsent() const;
    std::string CountryCode();
    std::string Waiting() const { return gate_.Waiting(CurrentConsent(), moduleOn_); }
    bool ShouldDiscard() const { return gate_.ShouldDiscard(CurrentConsent(), moduleOn_); }
    std::string DiscardReason() const;
    bool RemoteAllowsAdRevenue() const;

    void ScheduleStartHeldWarning();
    void WarnIfStartHeld() const;
    void Evaluate();
    void MarkImpliedSteps();
    void StartSdk();

    void Dispatch(PendingEvent event);
    void Hold(PendingEvent event);
    void Flush();
    void Send(const PendingEvent& event);

    TikTokConfig config_;
    std::unique_ptr<ITikTokNative> native_;
    TikTokSurroundings surroundings_;
    TikTokEventLedger ledger_;
    TikTokStartGate gate_;
    std::vector<PendingEvent> pending_;
    std::function<std::string()> countryCode_;
    std::string cachedCountryCode_;
    bool moduleOn_;
    bool initialized_ = false;
    bool credentialsOk_ = false;  // never before Initialize
    bool sdkStarted_ = false;
    bool queueFullLogged_ = false;
    bool deniedLogged_ = false;
};

}  // namespace mall::kit
