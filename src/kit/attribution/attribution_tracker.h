// Turns the attribution SDK's answers, which may come late, twice or never, into the install's attribution: stores it,
// publishes it as user properties and events, settles organic installs, and refetches remote config after each change
// so that values targeted at a campaign arrive. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "kit/attribution/attribution_info.h"
#include "kit/attribution/attribution_record.h"
#include "kit/module_context.h"
#include "kit/runtime/lifetime.h"

namespace mall::kit {

struct AttributionConfig;

struct AttributionTrackerOptions {
    float WaitTimeoutSeconds = 6;
    double OrganicSettleSeconds = 900;  // since the first launch
    bool GateFirstRemoteConfigFetch = false;
    float GateHardCapSeconds = 30;
    bool WriteAdgroupUserProperty = true;
    bool ResolveWaitsImmediately = false;
};

class AttributionTracker : public Object {
public:
    using Action = std::function<void()>;
    using Waiter = std::function<void(const AttributionInfo&)>;

    static constexpr const char* StoreKey = "zavkit_attribution_v1";
    static constexpr const char* SettleOverrideKey = "zav_organic_settle_seconds";
    static constexpr const char* kNoAttStatus = "na";

    // The result is Shared for as long as it lives.
    static std::unique_ptr<AttributionTracker> CreateDefault(const AttributionConfig& config);
    // Null while attribution is switched off.
    static AttributionTracker* Shared();
    // Runs the action once the app backend's dependency check has ended, however it ended.
    static void WhenAnalyticsReady(Action action);

    AttributionTracker(
        AttributionTrackerOptions options, ModuleContext context,
        std::function<std::string()> attStatus = [] { return kNoAttStatus; });

    Event<const AttributionInfo&> OnUpdated;
    Event<const std::string&> OnNetworkChanged;

    // Reads the stored record. Only the first call acts; Ingest and the two waits make it themselves.
    void Boot();
    void Ingest(const RawAttribution& raw, AttributionSource source);
    void NotifyAdjustSession();
    // Settles an organic install whose time has come.
    void Reevaluate();
    void NotifyConfigFetched();

    // Calls back once: as soon as the attribution is known, or after the time-out.
    void WaitForAttribution(float timeoutSeconds, Waiter onReady);
    // With gating on, holds `proceed` until an answer, the end of the game's own wait or the hard cap.
    void GateFirstFetch(Action proceed);

    AttributionInfo Current() const { return record_.View(); }
    AttributionState ExperimentState() const { return record_.ExperimentState(); }
    const AttributionInfo* FirstPaid() const { return record_.firstPaid.get(); }
    bool FirstPaidWasLate() const { return record_.firstPaidLate; }
    bool IsOrganicFinal() const { return record_.organicFinal; }
    double FirstLaunchUnix() const { return record_.firstLaunchUnix; }
    bool InstallTimeKnown() const { return record_.installTimeKnown; }
    double SecondsSinceFirstLaunch() const { return context_.clock() - record_.firstLaunchUnix; }
    float WaitTimeoutSeconds() const { return options_.WaitTimeoutSeconds; }
    double OrganicSettleSeconds() const;
    std::string AttStatus() const { return attStatus_(); }

    void ForceSettleForDebug();
    void ResetForDebug();

private:
    void LoadOrCreateRecord();
    void Save() const;
    void Publish() const;
    void WriteUserProperties() const;
    void RaiseUpdated();
    void LogEvent(std::string name, const AttributionInfo& info, const sdk::Fields& extras) const;

    void Adopt(const AttributionInfo& answer);
    void LogAnswer(const AttributionRecord& before);

    bool CanSettle() const;
    // True when this call settled the install.
    bool EvaluateSettle();
    void ScheduleSettleCheck(double seconds);
    void Settle();

    bool CampaignReadyDue() const;
    void MarkCampaignReadyPending();
    void RequestCampaignRefetch();
    void CompleteCampaignRefetch(bool ok);
    void TryLogCampaignReady();

    bool MustWait() const;
    void AnswerWaiters();
    void ExpireWaiter(int ticket);
    void MarkTimedOut();
    void ScheduleGateTimeout(double seconds, const char* reason);
    void TimeOutGate(const char* reason);
    void ReleaseGate(const char* reason);

    AttributionTrackerOptions options_;
    ModuleContext context_;
    std::function<std::string()> attStatus_;
    AttributionRecord record_;

    bool booted_ = false;
    bool firstSession_ = false;  // this launch made a fresh install's record
    bool settleScheduled_ = false;
    bool awaitingOwnRefetch_ = false;
    int refetchSeq_ = 0;

    std::map<int, Waiter> waiters_;  // by ticket, so in the order they came
    int lastTicket_ = 0;
    std::optional<double> gameWaitDeadline_;
    std::vector<Action> gateProceed_;
    double gateStartUnix_ = 0;
    Lifetime lifetime_;
};

}  // namespace mall::kit
