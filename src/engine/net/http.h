// HTTP and HTTPS requests that never block a frame. Peers are verified.
//
// Every request is answered exactly once, on the main thread and on a later frame, whatever the time scale. Requests
// still under way when the run ends are dropped unanswered. A callback that needs a scene object captures a Ref.
#pragma once

#include <functional>
#include <string>

#include "engine/text/ordered_map.h"

namespace mall {

using HttpHeaders = OrderedMap<std::string, std::string>;

struct HttpRequest {
    std::string url;
    HttpHeaders headers;
    std::string body;        // sent by Post only
    int timeoutSeconds = 0;  // of the machine's own time; 0 waits for ever
    // Each frame until the answer: the share of the body received so far, 0 while its length is unknown. It must
    // not throw.
    std::function<void(float)> onProgress;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // why the request did not succeed; empty when it did

    bool Succeeded() const { return status >= 200 && status < 300; }
};

struct Http {
    using Callback = std::function<void(const HttpResponse&)>;

    // Follows redirects.
    static void Get(HttpRequest request, Callback onDone);
    // Does not follow redirects, so the headers reach only the host that was named.
    static void Post(HttpRequest request, Callback onDone);

    // Requests not yet answered.
    static int PendingCount();
};

}  // namespace mall
