// The line to our two servers, shared by the segment client and its first-open collector: who we are, what we may send,
// and callbacks that fall silent once the line is closed or destroyed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "kit/module_context.h"
#include "kit/runtime/lifetime.h"
#include "kit/segments/segment_environment.h"
#include "kit/segments/segment_transport.h"

namespace mall::kit {

struct AcquisitionSegmentOptions {
    std::string AppKey;
    std::string CollectUrl;
    std::string SegmentUrl;
    float ResolveDelaySeconds = 15;  // gives the attribution time to reach the server first
    int MaxAttempts = 3;
    float MaxTotalSeconds = 60;
    float TimeoutSeconds = 3;
    bool AllowNetwork = true;

    AcquisitionSegmentOptions Normalised() const;
};

class SegmentLink {
public:
    static constexpr const char* UserIdKey = "zavkit_seg_uid";
    static constexpr std::size_t MaxVersionLength = 32;

    // The transport and the environment must outlive the link.
    SegmentLink(const AcquisitionSegmentOptions& options, ModuleContext context, ISegmentTransport& transport,
                ISegmentEnvironment& environment);

    const AcquisitionSegmentOptions options;
    const ModuleContext context;
    ISegmentEnvironment& environment;

    // Reads the install's user id, or makes it up.
    void Open();
    void Close();
    bool IsClosed() const { return closed_; }
    const std::string& UserId() const { return userId_; }

    // Says so once when it is not.
    bool NetworkAllowed();
    // Answers once, on the main thread. `what` names the request in the log.
    void Post(std::string_view what, const std::string& url, const Json& body, ISegmentTransport::Done onAnswer);
    void After(double seconds, std::function<void()> action);
    auto Guard(auto callback) const { return lifetime_.Guard(std::move(callback)); }

    // The servers take an absent member, not an empty one, for "unknown".
    static void SetIfKnown(Json& body, std::string_view name, const std::string& value);
    static std::string CutVersion(std::string_view version);

private:
    ISegmentTransport::Headers Headers() const;

    ISegmentTransport& transport_;
    std::string userId_;
    bool closed_ = false;
    bool loggedNoNetwork_ = false;
    Lifetime lifetime_;
};

}  // namespace mall::kit
