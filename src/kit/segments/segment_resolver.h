// One launch's attempts to get a final segment from the resolver. It asks again while the answer is "pending" and its
// attempts and time last; once it has stopped, the question waits for the next launch.
#pragma once

#include <functional>
#include <string>

#include "kit/segments/segment_link.h"

namespace mall::kit {

struct ResolvedSegment {
    std::string segment;
    std::string ruleVersion;
    double ttlSeconds = 0;
};

class SegmentResolver {
public:
    static constexpr const char* SegmentProperty = "seg_acq";
    static constexpr double FallbackRetrySeconds = 15;
    static constexpr double DefaultTtlSeconds = 86400;

    SegmentResolver(SegmentLink& link, std::function<void(const ResolvedSegment&)> onFinal)
        : link_(link), onFinal_(std::move(onFinal)) {}

    // Call once.
    void Start();
    int Attempts() const { return attempts_; }

    // A segment or rule version, in the form that fits a user property.
    static std::string ReadValue(const Json& object, std::string_view key);

private:
    void Attempt();
    void HandleAnswer(const SegmentHttpResponse& response);
    void HandleBody(const std::string& body);
    void RetryAfter(double seconds);

    SegmentLink& link_;
    std::function<void(const ResolvedSegment&)> onFinal_;
    int attempts_ = 0;
    double firstAttemptUnix_ = 0;
};

}  // namespace mall::kit
