// Tells the event collector of a new install, exactly once. The event is queued in the store at the first boot and
// stays there, across launches, until the collector has accepted or refused it, or it has grown too old.
#pragma once

#include <optional>
#include <string>

#include "engine/text/json.h"
#include "kit/segments/segment_link.h"

namespace mall::kit {

class FirstOpenCollector {
public:
    static constexpr const char* FirstOpenKey = "zavkit_seg_fo_v1";
    static constexpr double FirstOpenMaxAgeSeconds = 7 * 86400;
    static constexpr double FirstOpenIdPollSeconds = 10;
    static constexpr int FirstOpenIdPollsPerLaunch = 60;
    static constexpr int MaxFirstOpenRecreations = 3;

    explicit FirstOpenCollector(SegmentLink& link) : link_(link) {}

    // Must come before the other modules first write to the store, or a new install passes for an old one.
    void Boot();
    // Call once. Sends the event if it can; each try that fails books the next, within the limits of one launch.
    void Pump();

    bool IsQueued() const { return event_.has_value(); }

private:
    void LoadQueued();
    void Queue();
    void Finish();

    void WaitForIds(const char* missing);
    void Send(const std::string& adid, const std::string& appInstanceId);
    void HandleAnswer(const SegmentHttpResponse& response, const std::string& sentId);
    void HandleRejection(const std::string& reason);
    bool Recreate(const std::string& reason);
    void RetryLater(const std::string& reason);
    void SchedulePump(double seconds);

    SegmentLink& link_;
    std::optional<Json> event_;
    int polls_ = 0;
    int failures_ = 0;
};

}  // namespace mall::kit
