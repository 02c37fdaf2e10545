/*
 * Sends a JSON body as one HTTP POST through the engine's client and turns the engine's response
 * into the status and body that the caller's callback receives. A request that throws on its way
 * out is logged and still answered, so the caller has one path for every outcome.
 */
#include "kit/segments/segment_transport.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/net/http.h"
#include "engine/text/numbers.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {

WebRequestTransport& WebRequestTransport::Instance() {
    static WebRequestTransport instance;
    return instance;
}

void WebRequestTransport::PostJson(const std::string& url, const std::string& json, const Headers& headers,
                                   float timeoutSeconds, Done done) {
    // The timeout becomes whole seconds, rounded up and at least 1: 2.5 turns into 3, and 0 into
    // 1.
    HttpRequest request{.url = url,
                        .headers = {{"Content-Type", "application/json"}},
                        .body = json,
                        .timeoutSeconds = std::max(1, CeilToInt(timeoutSeconds))};
    // A header with an empty value is left out, not sent blank.
    for (const auto& [name, value] : headers) {
        if (!value.empty()) request.headers.Set(name, value);
    }

    const auto answer = [done = std::move(done)](const HttpResponse& response) {
        Guarded([&] { done(SegmentHttpResponse::Of(response.status, response.body)); });
    };
    try {
        // `answer` is not moved here, because the catch block below still needs it.
        Http::Post(std::move(request), answer);
    } catch (const std::exception& error) {
        KitLog::Warning("Segment: request could not be built ({0})", TypeName(typeid(error)));
        answer({});
    }
}

}  // namespace mall::kit
