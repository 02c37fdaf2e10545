#include "kit/attribution/attribution_tracker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/app.h"
#include "engine/text/strings.h"
#include "kit/attribution/attribution_naming.h"
#include "kit/config/zav_kit_config.h"
#include "kit/consent/consent_manager.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

constexpr const char* ExistingInstallMarkerKey = "firebase_pseudo_id";
constexpr std::array RemovedLookupStoreKeys = {"zavkit_level_data_v1", "zavkit_server_attribution_v1"};

// A second session gives the SDK a second chance to change its mind.
constexpr int kSessionsToSettle = 2;
constexpr double kSettleCheckSlackSeconds = 1;
constexpr const char* kGameWaitTimedOut = "game wait timed out";

Ref<AttributionTracker> shared;

AttributionInfo Tidy(const RawAttribution& raw) {
    AttributionInfo answer{.Network = Trim(raw.Network),
                           .TrackerToken = raw.TrackerToken,
                           .State = AttributionInfo::Classify(raw.Network)};
    if (answer.Network != AttributionInfo::kOrganicSearchNetwork) {
        answer.Campaign = AttributionNaming::StripTrackingSuffix(raw.Campaign);
        answer.Adgroup = AttributionNaming::StripTrackingSuffix(raw.Adgroup);
        answer.Creative = raw.Creative;
    }
    return answer;
}

bool NamesSameAd(const AttributionInfo& a, const AttributionInfo& b) {
    return a.Network == b.Network && a.Campaign == b.Campaign && a.Adgroup == b.Adgroup && a.Creative == b.Creative;
}

std::int64_t LastFetchMs(const IRemoteConfigService* remoteConfig) {
    const auto* timing = dynamic_cast<const IRemoteConfigFetchTiming*>(remoteConfig);
    return timing ? std::max<std::int64_t>(timing->LastFetchMs(), -1) : -1;
}

}  // namespace

std::unique_ptr<AttributionTracker> AttributionTracker::CreateDefault(const AttributionConfig& config) {
    AttributionTrackerOptions options{.GateFirstRemoteConfigFetch = config.gateFirstRemoteConfigFetch,
                                      .WriteAdgroupUserProperty = config.writeAdgroupUserProperty,
                                      .ResolveWaitsImmediately = App::Settings().isEditor};
    if (config.waitTimeoutSeconds > 0) options.WaitTimeoutSeconds = config.waitTimeoutSeconds;
    if (config.organicSettleSeconds >= 0) options.OrganicSettleSeconds = config.organicSettleSeconds;

    auto tracker =
        std::make_unique<AttributionTracker>(options, ModuleContext::Default(), ConsentManager::AttStatusValue);
    shared = tracker.get();
    return tracker;
}

AttributionTracker* AttributionTracker::Shared() { return shared ? &*shared : nullptr; }

void AttributionTracker::WhenAnalyticsReady(Action action) {
    FirebaseInitializer::WhenReady([action = std::move(action)](bool) { action(); });
}

AttributionTracker::AttributionTracker(AttributionTrackerOptions options, ModuleContext context,
                                       std::function<std::string()> attStatus)
    : options_(options), context_(std::move(context)), attStatus_(std::move(attStatus)) {}

void AttributionTracker::Boot() {
    if (std::exchange(booted_, true)) return;
    for (const char* key : RemovedLookupStoreKeys) {
        if (context_.store.HasKey(key)) context_.store.DeleteKey(key);
    }
    LoadOrCreateRecord();
    MarkCampaignReadyPending();
    WriteUserProperties();
    Reevaluate();
}

void AttributionTracker::LoadOrCreateRecord() {
    const std::optional<Json> stored = context_.ReadRecord(StoreKey);
    if (!stored) {
        firstSession_ = !context_.store.HasKey(ExistingInstallMarkerKey);
        record_ = {.firstLaunchUnix = context_.clock(), .installTimeKnown = firstSession_};
        Save();
        return;
    }

    record_ = AttributionRecord::FromJson(*stored, context_.clock());
    if (AttributionRecord::HoldsServerAnswer(*stored)) {
        KitLog::Info("Attribution record: dropped the server lookup answer of ZavKit 1.9.0 - 1.9.4");
        Save();
    }
}

void AttributionTracker::Save() const { context_.WriteRecord(StoreKey, record_.ToJson()); }

void AttributionTracker::Publish() const {
    Save();
    WriteUserProperties();
}

void AttributionTracker::WriteUserProperties() const {
    if (record_.current.IsResolved()) {
        const AttributionInfo& credited = record_.Credited();
        context_.SetUserProperty("Network", AttributionNaming::ToUserPropertyValue(credited.Network));
        context_.SetUserProperty("Campaign", credited.CampaignValue());
        if (options_.WriteAdgroupUserProperty) {
            context_.SetUserProperty("Adgroup", AttributionNaming::ToUserPropertyValue(credited.Adgroup));
        }
        context_.SetUserProperty("CampaignCurrent", record_.current.CampaignValue());
    }
    context_.SetUserProperty("AttribState", AttributionInfo::StateValue(ExperimentState()));
}

void AttributionTracker::RaiseUpdated() { OnUpdated.Raise(Current()); }

void AttributionTracker::LogEvent(std::string name, const AttributionInfo& info, const sdk::Fields& extras) const {
    const double age = InstallTimeKnown() ? std::max(0.0, SecondsSinceFirstLaunch()) : -1;
    sdk::Fields parameters = {{"state", AttributionInfo::StateValue(ExperimentState())},
                              {"network", TextParameter(info.Network)},
                              {"campaign", TextParameter(info.CampaignValue())},
                              {"seconds_since_first_launch", WholeParameter(age)},
                              {"att", AttStatus()},
                              {"source", AttributionInfo::SourceName(info.Source)}};
    parameters.insert(parameters.end(), extras.begin(), extras.end());
    context_.LogEvent(std::move(name), std::move(parameters));
}

// Answers

void AttributionTracker::Ingest(const RawAttribution& raw, AttributionSource source) {
    Boot();
    AttributionInfo answer = Tidy(raw);
    const bool repeated = record_.current.IsResolved() && NamesSameAd(answer, record_.current);
    if (!answer.IsResolved() || repeated) return;

    answer.Source = source;
    answer.ResolvedAtUnix = context_.clock();
    if (InstallTimeKnown()) answer.DelaySeconds = answer.ResolvedAtUnix - record_.firstLaunchUnix;

    const AttributionRecord before = record_;
    Adopt(answer);
    // Asked for before the gate opens, the refetch joins a held first fetch, and one request serves both.
    RequestCampaignRefetch();
    LogAnswer(before);
    EvaluateSettle();
    AnswerWaiters();
    ReleaseGate("answer");
    RaiseUpdated();
    OnNetworkChanged.Raise(Current().Network);
}

void AttributionTracker::Adopt(const AttributionInfo& answer) {
    if (answer.State == AttributionState::Paid && !record_.firstPaid) {
        record_.firstPaid = std::make_shared<AttributionInfo>(answer);
        record_.firstPaidLate = record_.organicFinal;
    }
    // An install older than its record has waited long enough already.
    if (IsOrganicLike(answer.State) && !InstallTimeKnown()) record_.organicFinal = true;
    record_.current = answer;
    Publish();
}

void AttributionTracker::LogAnswer(const AttributionRecord& before) {
    const AttributionInfo answer = record_.current;
    const bool changed = before.current.IsResolved();

    if (!changed && !std::exchange(record_.resolvedLogged, true)) {
        LogEvent("attribution_resolved", answer,
                 {{"after_timeout", FlagParameter(before.timedOut)},
                  {"install_time_known", FlagParameter(InstallTimeKnown())}});
        Save();
    }
    if (before.organicFinal && !before.firstPaid && record_.firstPaid) {
        LogEvent("late_paid", answer, {{"prev_state", AttributionInfo::StateValue(before.ExperimentState())}});
    }
    if (changed) {
        LogEvent("attribution_changed", answer,
                 {{"from_network", TextParameter(before.current.Network)},
                  {"from_campaign", TextParameter(before.current.CampaignValue())}});
    }
    KitLog::Info("Attribution {0}: {1}", changed ? "changed" : "resolved", Current().ToString());
}

// Settling an organic install

void AttributionTracker::NotifyAdjustSession() {
    Boot();
    ++record_.adjustSessions;
    Save();
    Reevaluate();
}

void AttributionTracker::Reevaluate() {
    if (EvaluateSettle()) RaiseUpdated();
}

double AttributionTracker::OrganicSettleSeconds() const {
    IRemoteConfigService* remoteConfig = context_.remoteConfig();
    const std::int64_t remote =
        remoteConfig && remoteConfig->IsFetched() ? remoteConfig->GetLong(SettleOverrideKey, -1) : -1;
    return remote >= 0 ? static_cast<double>(remote) : options_.OrganicSettleSeconds;
}

bool AttributionTracker::CanSettle() const {
    return !record_.organicFinal && !record_.firstPaid && IsOrganicLike(record_.current.State);
}

bool AttributionTracker::EvaluateSettle() {
    if (!CanSettle()) return false;
    const double elapsed = SecondsSinceFirstLaunch();
    if (const double remaining = OrganicSettleSeconds() - elapsed; remaining > 0) {
        ScheduleSettleCheck(remaining + kSettleCheckSlackSeconds);
        return false;
    }
    if (record_.adjustSessions < kSessionsToSettle) return false;

    Settle();
    KitLog::Info("Organic attribution settled after {0:F0}s: {1}", elapsed, Current().ToString());
    RequestCampaignRefetch();
    return true;
}

void AttributionTracker::ScheduleSettleCheck(double seconds) {
    if (std::exchange(settleScheduled_, true)) return;
    context_.After(seconds, lifetime_.Guard([this] {
        settleScheduled_ = false;
        Reevaluate();
    }));
}

void AttributionTracker::Settle() {
    record_.organicFinal = true;
    Publish();
}

// "campaign_ready": once for settled organic and once for paid, each after a fetch that saw the new properties

bool AttributionTracker::CampaignReadyDue() const {
    if (record_.campaignReadyPaidLogged) return false;
    const AttributionState state = ExperimentState();
    return state == AttributionState::Paid ||
           (state == AttributionState::OrganicFinal && !record_.campaignReadyOrganicLogged);
}

void AttributionTracker::MarkCampaignReadyPending() {
    if (CampaignReadyDue() && !std::exchange(record_.campaignReadyPending, true)) Save();
}

void AttributionTracker::RequestCampaignRefetch() {
    MarkCampaignReadyPending();
    awaitingOwnRefetch_ = true;
    const auto onFetched = lifetime_.Guard([this, seq = ++refetchSeq_](bool ok) {
        KitLog::Info("Remote config refetched after attribution (success: {0})", ok);
        if (seq == refetchSeq_) CompleteCampaignRefetch(ok);
    });
    if (IRemoteConfigService* remoteConfig = context_.remoteConfig()) {
        remoteConfig->FetchConfig(onFetched);
    } else {
        onFetched(true);
    }
}

void AttributionTracker::CompleteCampaignRefetch(bool ok) {
    awaitingOwnRefetch_ = false;
    if (ok) {
        TryLogCampaignReady();
    } else if (record_.campaignReadyPending) {
        KitLog::Info("campaign_ready deferred: Remote Config fetch failed; logs after the next successful fetch");
    }
}

void AttributionTracker::NotifyConfigFetched() {
    if (record_.campaignReadyPending && !awaitingOwnRefetch_) TryLogCampaignReady();
}

void AttributionTracker::TryLogCampaignReady() {
    const bool wasPending = std::exchange(record_.campaignReadyPending, false);
    if (!CampaignReadyDue()) {
        if (wasPending) Save();
        return;
    }

    const bool paid = ExperimentState() == AttributionState::Paid;
    const bool latePaid = paid && record_.campaignReadyOrganicLogged;
    (paid ? record_.campaignReadyPaidLogged : record_.campaignReadyOrganicLogged) = true;
    Save();
    LogEvent("campaign_ready", record_.Credited(),
             {{"late_paid", FlagParameter(latePaid)},
              {"fetch_ms", ToText(LastFetchMs(context_.remoteConfig()))},
              {"first_session", FlagParameter(firstSession_)}});
}

// Waiting for the first answer

bool AttributionTracker::MustWait() const { return !record_.current.IsResolved() && !options_.ResolveWaitsImmediately; }

void AttributionTracker::WaitForAttribution(float timeoutSeconds, Waiter onReady) {
    Boot();
    if (!onReady) return;
    if (!MustWait()) {
        Guarded([&] { onReady(Current()); });
        return;
    }

    const int ticket = ++lastTicket_;
    const float timeout = std::max(0.0f, timeoutSeconds);
    waiters_[ticket] = std::move(onReady);
    if (!gameWaitDeadline_) gameWaitDeadline_ = context_.clock() + timeout;
    if (!gateProceed_.empty()) ScheduleGateTimeout(timeout, kGameWaitTimedOut);
    context_.After(timeout, lifetime_.Guard([this, ticket] { ExpireWaiter(ticket); }));
}

void AttributionTracker::AnswerWaiters() {
    for (const auto& [ticket, waiter] : std::exchange(waiters_, {})) Guarded([&] { waiter(Current()); });
}

void AttributionTracker::ExpireWaiter(int ticket) {
    const auto waiter = waiters_.extract(ticket);
    if (!waiter) return;
    MarkTimedOut();
    Guarded([&] { waiter.mapped()(Current()); });
}

void AttributionTracker::MarkTimedOut() {
    if (record_.current.IsResolved() || std::exchange(record_.timedOut, true)) return;
    Publish();
    KitLog::Info("Attribution wait timed out; continuing as timed_out");
    RaiseUpdated();
}

void AttributionTracker::GateFirstFetch(Action proceed) {
    if (!proceed) return;
    if (options_.GateFirstRemoteConfigFetch) Boot();
    if (!options_.GateFirstRemoteConfigFetch || !MustWait()) {
        proceed();
        return;
    }

    gateProceed_.push_back(std::move(proceed));
    if (gateProceed_.size() > 1) return;
    gateStartUnix_ = context_.clock();
    ScheduleGateTimeout(options_.GateHardCapSeconds, "hard cap");
    if (!gameWaitDeadline_) return;

    if (*gameWaitDeadline_ > gateStartUnix_) {
        ScheduleGateTimeout(*gameWaitDeadline_ - gateStartUnix_, kGameWaitTimedOut);
    } else {
        TimeOutGate("game wait already timed out");
    }
}

void AttributionTracker::ScheduleGateTimeout(double seconds, const char* reason) {
    context_.After(seconds, lifetime_.Guard([this, reason] { TimeOutGate(reason); }));
}

void AttributionTracker::TimeOutGate(const char* reason) {
    if (gateProceed_.empty()) return;
    MarkTimedOut();
    ReleaseGate(reason);
}

void AttributionTracker::ReleaseGate(const char* reason) {
    if (gateProceed_.empty()) return;
    KitLog::Info("First Remote Config fetch released after {0:F1}s by {1} ({2})", context_.clock() - gateStartUnix_,
                 reason, AttributionInfo::StateValue(Current().State));
    for (const Action& proceed : std::exchange(gateProceed_, {})) Guarded(proceed);
}

// Debugging

void AttributionTracker::ForceSettleForDebug() {
    if (!CanSettle()) {
        KitLog::Info("Nothing to settle: {0}", Current().ToString());
        return;
    }
    Settle();
    RequestCampaignRefetch();
    RaiseUpdated();
}

void AttributionTracker::ResetForDebug() {
    record_ = {.firstLaunchUnix = context_.clock()};
    firstSession_ = true;
    awaitingOwnRefetch_ = false;
    Publish();
    RaiseUpdated();
}

}  // namespace mall::kit
