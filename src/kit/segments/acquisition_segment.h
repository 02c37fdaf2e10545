// The install's acquisition segment: asked of our resolver, cached, published as user properties, and followed by one
// refetch of remote config so that values targeted at it reach this run. It also sends the first-open event.
// Nothing leaves the device before consent. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"
#include "kit/segments/first_open_collector.h"
#include "kit/segments/segment_link.h"
#include "kit/segments/segment_resolver.h"

namespace mall::kit {

struct SegmentConfig;

class AcquisitionSegment : public Object {
public:
    static constexpr const char* SegmentProperty = SegmentResolver::SegmentProperty;
    static constexpr const char* RuleVersionProperty = "seg_rule_ver";
    static constexpr const char* ReadyEvent = "seg_ready";
    static constexpr const char* CacheKey = "zavkit_seg_v1";

    // Null when the module is switched off or has no app key. An empty override leaves the configured key.
    static std::unique_ptr<AcquisitionSegment> CreateDefault(const SegmentConfig& config,
                                                             const std::string& appKeyOverride);

    // The transport and the environment must outlive the client.
    AcquisitionSegment(
        const AcquisitionSegmentOptions& options, ModuleContext context, ISegmentTransport& transport,
        ISegmentEnvironment& environment, std::function<bool()> consentGranted = [] { return true; });

    // A segment became known, from the cache or the server.
    Event<const std::string&> OnSegmentResolved;
    // Remote config now reflects it.
    Event<const std::string&> OnSegmentConfigReady;

    void Boot();
    void NotifyConsentChanged();
    // Counts as the segment's fetch unless the client is waiting for its own. Also right for a fetch that is long over.
    void NotifyConfigFetched();
    void MarkConfigReady();
    // Every later call and every late answer is ignored.
    void Dispose();
    // The next launch starts like a new install.
    void ResetForDebug();

    const std::optional<std::string>& Current() const { return segment_; }
    bool IsFinal() const { return segment_.has_value(); }
    const std::string& RuleVersion() const { return ruleVersion_; }
    bool ConfigReady() const { return configReady_; }
    // "cache", "network", or empty before there is a segment.
    const std::string& Source() const { return source_; }
    const std::string& UserId() const { return link_.UserId(); }
    int Attempts() const { return resolver_.Attempts(); }
    bool FirstOpenQueued() const { return firstOpen_.IsQueued(); }

private:
    // True when the cached segment has not expired.
    bool LoadCache();
    void AnnounceCached(bool valid);
    void TryStartNetwork();
    void ApplyFinal(const ResolvedSegment& answer);
    void AnnounceNew(const std::optional<std::string>& previous);
    void WriteProperties() const;
    void WriteRuleVersion() const;

    void RequestRefetch();
    void CompleteRefetch(bool ok);
    void ScheduleRefetch(double seconds);
    void LogReady();

    SegmentLink link_;
    SegmentResolver resolver_;
    FirstOpenCollector firstOpen_;
    std::function<bool()> consentGranted_;

    std::optional<std::string> segment_;
    std::string ruleVersion_;
    std::string source_;
    double bootUnix_ = 0;

    bool booted_ = false;
    bool needsResolve_ = false;
    bool networkStarted_ = false;  // consent is not asked again after this
    bool loggedConsentWait_ = false;

    bool readyPending_ = false;  // remote config has not been fetched with this segment in place
    bool configReady_ = false;
    bool readyLogged_ = false;
    bool readyEventDeferred_ = false;  // until consent

    bool awaitingOwnRefetch_ = false;
    int refetchFailures_ = 0;
};

}  // namespace mall::kit
