// How the segment client reaches its two servers: one JSON POST, one answer.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/text/ordered_map.h"

namespace mall::kit {

struct SegmentHttpResponse {
    int Status = 0;  // 0 when there was no HTTP answer at all
    std::string Body;

    static SegmentHttpResponse Of(int status, std::string body) { return {status, std::move(body)}; }

    bool NoResponse() const { return Status == 0; }
    bool IsSuccess() const { return Status >= 200 && Status < 300; }
    bool IsUnauthorized() const { return Status == 401 || Status == 403; }
    bool IsServerError() const { return Status >= 500; }
    std::string Describe() const { return NoResponse() ? "timeout / no connection" : "HTTP " + std::to_string(Status); }
};

class ISegmentTransport {
public:
    using Headers = OrderedMap<std::string, std::string>;
    using Done = std::function<void(const SegmentHttpResponse&)>;

    virtual ~ISegmentTransport() = default;

    // Calls `done` exactly once, on any thread. A network failure is an answer with status 0, never an exception.
    virtual void PostJson(const std::string& url, const std::string& json, const Headers& headers, float timeoutSeconds,
                          Done done) = 0;
};

// The real thing. It never blocks a frame, and answers on the main thread.
class WebRequestTransport final : public ISegmentTransport {
public:
    static WebRequestTransport& Instance();

    void PostJson(const std::string& url, const std::string& json, const Headers& headers, float timeoutSeconds,
                  Done done) override;
};

}  // namespace mall::kit
