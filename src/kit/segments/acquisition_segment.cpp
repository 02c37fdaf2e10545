#include "kit/segments/acquisition_segment.h"

#include <algorithm>
#include <utility>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/text/wall_clock.h"
#include "kit/config/zav_kit_config.h"
#include "kit/consent/consent_manager.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/json_fields.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

constexpr int kCacheVersion = 1;

}  // namespace

std::unique_ptr<AcquisitionSegment> AcquisitionSegment::CreateDefault(const SegmentConfig& config,
                                                                      const std::string& appKeyOverride) {
    if (!config.enabled) return nullptr;
    const AcquisitionSegmentOptions options{.AppKey = Trim(appKeyOverride.empty() ? config.appKey : appKeyOverride),
                                            .CollectUrl = config.collectUrl,
                                            .SegmentUrl = config.segmentUrl,
                                            .ResolveDelaySeconds = config.resolveDelaySeconds,
                                            .MaxAttempts = config.maxAttempts,
                                            .MaxTotalSeconds = config.maxTotalSeconds,
                                            .TimeoutSeconds = config.timeoutSeconds,
                                            .AllowNetwork = !App::Settings().isEditor || config.editorNetwork};
    if (options.AppKey.empty()) {
        KitLog::Warning(
            "Segment: segment.enabled is on but no app key is set (segment.appKey or ZavKit.SetSegmentAppKey); the "
            "module stays off");
        return nullptr;
    }

    const auto consentGranted = [required = config.requireConsent] {
        return !required || ConsentManager::AdConsent() == AdConsentState::Granted;
    };
    return std::make_unique<AcquisitionSegment>(options, ModuleContext::Default(), WebRequestTransport::Instance(),
                                                DeviceSegmentEnvironment::Instance(), consentGranted);
}

AcquisitionSegment::AcquisitionSegment(const AcquisitionSegmentOptions& options, ModuleContext context,
                                       ISegmentTransport& transport, ISegmentEnvironment& environment,
                                       std::function<bool()> consentGranted)
    : link_(options, std::move(context), transport, environment),
      resolver_(link_, [this](const ResolvedSegment& answer) { ApplyFinal(answer); }),
      firstOpen_(link_),
      consentGranted_(std::move(consentGranted)) {}

void AcquisitionSegment::Boot() {
    if (link_.IsClosed() || std::exchange(booted_, true)) return;
    bootUnix_ = link_.context.clock();
    link_.Open();

    needsResolve_ = !LoadCache();
    if (segment_) AnnounceCached(!needsResolve_);
    firstOpen_.Boot();
    TryStartNetwork();
}

void AcquisitionSegment::Dispose() {
    link_.Close();
    OnSegmentResolved.Clear();
    OnSegmentConfigReady.Clear();
}

void AcquisitionSegment::ResetForDebug() {
    IZavKeyValueStore& store = link_.context.store;
    for (const char* key : {CacheKey, FirstOpenCollector::FirstOpenKey, SegmentLink::UserIdKey}) store.DeleteKey(key);
    store.Save();
}

// Getting a segment

bool AcquisitionSegment::LoadCache() {
    const std::optional<Json> cache = link_.context.ReadRecord(CacheKey);
    if (!cache) {
        if (link_.context.store.HasKey(CacheKey)) KitLog::Warning("Segment: cache is corrupt; resolving again");
        return false;
    }
    const std::string segment = SegmentResolver::ReadValue(*cache, "seg");
    if (segment.empty()) return false;

    segment_ = segment;
    ruleVersion_ = SegmentResolver::ReadValue(*cache, "rv");
    // A cache that lasts far longer from now than it was written for was written under a clock since set back.
    const double expires = Num(*cache, "exp", 0);
    const double lifetime = std::max(expires - Num(*cache, "at", expires - SegmentResolver::DefaultTtlSeconds), 0.0);
    const DateTime now = DateTime::FromUnixSeconds(link_.context.clock());
    const DateTime end = DateTime::FromUnixSeconds(expires);
    return now < end && !IsTooFarAhead(end, now, TimeSpan::FromSeconds(lifetime));
}

void AcquisitionSegment::AnnounceCached(bool valid) {
    source_ = "cache";
    WriteProperties();
    readyPending_ = true;
    KitLog::Info("Segment: seg_acq={0} from cache ({1})", segment_, valid ? "valid" : "expired, refreshing");
    OnSegmentResolved.Raise(*segment_);
    // The launch's first fetch is still to come and will see the properties, so none is forced.
    if (!link_.context.remoteConfig()) MarkConfigReady();
}

void AcquisitionSegment::NotifyConsentChanged() {
    if (booted_) TryStartNetwork();
}

void AcquisitionSegment::TryStartNetwork() {
    if (link_.IsClosed() || networkStarted_) return;
    if (!consentGranted_()) {
        if (std::exchange(loggedConsentWait_, true)) return;
        KitLog::Info(
            "Segment: waiting for consent (segment.requireConsent); no first_open, resolve or seg_ready until it is "
            "granted");
        return;
    }

    networkStarted_ = true;
    if (readyEventDeferred_) LogReady();
    if (needsResolve_) {
        KitLog::Info("Segment: resolve in {0:0.#} s", link_.options.ResolveDelaySeconds);
        link_.After(link_.options.ResolveDelaySeconds, [this] { resolver_.Start(); });
    }
    firstOpen_.Pump();
}

void AcquisitionSegment::ApplyFinal(const ResolvedSegment& answer) {
    const double now = link_.context.clock();
    const std::optional<std::string> previous = std::exchange(segment_, answer.segment);
    const bool newRules = std::exchange(ruleVersion_, answer.ruleVersion) != answer.ruleVersion;
    link_.context.WriteRecord(CacheKey, Json::Object{{"v", kCacheVersion},
                                                     {"seg", answer.segment},
                                                     {"rv", answer.ruleVersion},
                                                     {"exp", now + answer.ttlSeconds},
                                                     {"at", now}});
    if (previous != segment_) return AnnounceNew(previous);

    if (newRules) WriteRuleVersion();
    KitLog::Info("Segment: seg_acq={0} confirmed{1}; cache extended {2:0} s", segment_,
                 newRules ? Format(" (seg_rule_ver now {0})", ruleVersion_) : "", answer.ttlSeconds);
}

void AcquisitionSegment::AnnounceNew(const std::optional<std::string>& previous) {
    source_ = "network";
    WriteProperties();
    if (previous) {
        KitLog::Warning(
            "Segment: seg_acq changed from {0} to {1} (the server should keep a final segment); refetching, seg_ready "
            "is not logged again this launch",
            previous, segment_);
    } else {
        KitLog::Info("Segment: final {0}={1} ({2}={3}) after {4} attempt(s)", SegmentProperty, segment_,
                     RuleVersionProperty, ruleVersion_, Attempts());
    }

    readyPending_ = true;
    configReady_ = false;
    RequestRefetch();
    OnSegmentResolved.Raise(*segment_);
    if (!link_.context.remoteConfig()) MarkConfigReady();
}

void AcquisitionSegment::WriteProperties() const {
    link_.context.SetUserProperty(SegmentProperty, *segment_);
    WriteRuleVersion();
}

void AcquisitionSegment::WriteRuleVersion() const {
    if (!ruleVersion_.empty()) link_.context.SetUserProperty(RuleVersionProperty, ruleVersion_);
}

// Getting remote config to reflect it. A launch resolves once at most, so each step here leads to at most one next.

void AcquisitionSegment::RequestRefetch() {
    IRemoteConfigService* remoteConfig = link_.context.remoteConfig();
    if (!remoteConfig || !readyPending_) return;
    awaitingOwnRefetch_ = true;

    ForcedFetchGate& gate = link_.context.gate;
    if (const double wait = gate.SecondsUntilAllowed(); wait > 0) return ScheduleRefetch(wait);
    gate.MarkStarted();
    try {
        remoteConfig->FetchConfig(link_.Guard([this](bool ok) { CompleteRefetch(ok); }));
    } catch (const std::exception& error) {
        awaitingOwnRefetch_ = false;
        Log::Exception(error);
    }
}

void AcquisitionSegment::CompleteRefetch(bool ok) {
    awaitingOwnRefetch_ = false;
    KitLog::Info("Remote config refetched after segment (success: {0})", ok);
    if (ok) return MarkConfigReady();
    if (!readyPending_) return;

    const double delay = ForcedFetchGate::RetryDelay(++refetchFailures_);
    if (delay == ForcedFetchGate::kNoRetry) return;
    KitLog::Info("Segment: refetch failed; retry {0}/{1} in {2:0} s", refetchFailures_,
                 ForcedFetchGate::kRetryBackoffSeconds.size(), delay);
    ScheduleRefetch(std::max(delay, link_.context.gate.SecondsUntilAllowed()));
}

void AcquisitionSegment::ScheduleRefetch(double seconds) {
    link_.After(seconds, [this] { RequestRefetch(); });
}

void AcquisitionSegment::NotifyConfigFetched() {
    if (!awaitingOwnRefetch_) MarkConfigReady();
}

void AcquisitionSegment::MarkConfigReady() {
    if (link_.IsClosed() || !std::exchange(readyPending_, false)) return;
    configReady_ = true;
    KitLog::Info("Segment: config ready (seg_acq={0}, source {1})", segment_, source_);
    if (consentGranted_()) {
        LogReady();
    } else {
        readyEventDeferred_ = true;
    }
    OnSegmentConfigReady.Raise(*segment_);
}

void AcquisitionSegment::LogReady() {
    if (std::exchange(readyLogged_, true)) return;
    const int delay = std::max(0, RoundToInt(link_.context.clock() - bootUnix_));
    link_.context.LogEvent(ReadyEvent, {{SegmentProperty, *segment_},
                                        {RuleVersionProperty, ruleVersion_},
                                        {"attempts", ToText(Attempts())},
                                        {"delay_s", ToText(delay)},
                                        {"source", source_}});
}

}  // namespace mall::kit
