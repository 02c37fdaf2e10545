/*
 * Asks the server for the install's segment in a chain of requests, each booked only after the
 * answer to the one before. Start notes the time and makes the first attempt; an answer then ends
 * the chain with onFinal_, books another attempt through RetryAfter, or stops it until the next
 * launch. Only a final answer that names a segment reaches onFinal_.
 */
#include "kit/segments/segment_resolver.h"

#include <cmath>

#include "engine/text/strings.h"
#include "kit/runtime/json_fields.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"

namespace mall::kit {
namespace {

constexpr const char* kResolvePath = "/v1/segment/resolve";

double ReadSeconds(const Json& answer, std::string_view key, double fallback) {
    const double seconds = Num(answer, key, fallback);
    // Zero, negative and non-finite numbers count as absent, so a retry_after of 0 cannot make the
    // attempts follow each other without a pause.
    return std::isfinite(seconds) && seconds > 0 ? seconds : fallback;
}

std::string DescribeRefusal(const SegmentHttpResponse& response) {
    if (response.IsUnauthorized()) {
        return response.Describe() + " (app key or App Check rejected; check the build's segment.appKey)";
    }
    const bool expected = response.Status == 400 || response.Status == 429;
    return (expected ? "" : "unexpected ") + response.Describe();
}

}  // namespace

std::string SegmentResolver::ReadValue(const Json& object, std::string_view key) {
    // Trimming comes first, so a value of blanks reads as empty, and HandleBody takes it for a
    // missing segment.
    return Truncate(Trim(Str(object, key, "")), MaxPropertyValueLength);
}

void SegmentResolver::Start() {
    if (!link_.NetworkAllowed()) return;
    firstAttemptUnix_ = link_.context.clock();
    Attempt();
}

void SegmentResolver::Attempt() {
    ISegmentEnvironment& environment = link_.environment;
    // Built anew for each attempt, so an id that was missing the first time is sent once it has
    // arrived. Asking for the ids also sets their lookup going.
    Json body = Json::Object{{"user_id", link_.UserId()}};
    SegmentLink::SetIfKnown(body, "adid", environment.Adid());
    SegmentLink::SetIfKnown(body, "app_instance_id", environment.AppInstanceId());
    SegmentLink::SetIfKnown(body, "platform", environment.Platform());
    SegmentLink::SetIfKnown(body, "app_version", SegmentLink::CutVersion(environment.AppVersion()));
    SegmentLink::SetIfKnown(body, "att_status", environment.AttStatus());

    // Counted before the post, so a request that fails to start uses up an attempt too.
    ++attempts_;
    KitLog::Info("Segment: resolve attempt {0}/{1} (adid {2})", attempts_, link_.options.MaxAttempts,
                 body.Has("adid") ? "set" : "missing");
    link_.Post("resolve", link_.options.SegmentUrl + kResolvePath, body,
               [this](const SegmentHttpResponse& response) { HandleAnswer(response); });
}

void SegmentResolver::HandleAnswer(const SegmentHttpResponse& response) {
    if (response.Status == 200) {
        HandleBody(response.Body);
    } else if (response.NoResponse() || response.IsServerError()) {
        KitLog::Info("Segment: resolve {0}; treated as pending", response.Describe());
        RetryAfter(FallbackRetrySeconds);
    } else {
        // No timer is set: the refusal ends the chain at once, whatever attempts are left.
        KitLog::Warning("Segment: resolve stopped: {0}. No retry this launch", DescribeRefusal(response));
    }
}

void SegmentResolver::HandleBody(const std::string& body) {
    const Json answer = ZavMiniJson::TryParse(body);
    if (!answer.IsObject()) {
        KitLog::Warning("Segment: resolve answer is not JSON; treated as pending");
        RetryAfter(FallbackRetrySeconds);
        return;
    }

    if (Bool(answer, "final", false)) {
        if (const std::string segment = ReadValue(answer["segments"], SegmentProperty); !segment.empty()) {
            onFinal_(
                {segment, ReadValue(answer, "rule_version"), ReadSeconds(answer, "ttl_seconds", DefaultTtlSeconds)});
            return;
        }
        // There is no return here: the answer goes on to the retry below, like a pending one.
        KitLog::Warning("Segment: final answer without segments.seg_acq; nothing written");
    }
    const double delay = ReadSeconds(answer, "retry_after", FallbackRetrySeconds);
    KitLog::Info("Segment: pending ({0}); retry_after {1:0.#} s", Str(answer, "attribution_status", ""), delay);
    RetryAfter(delay);
}

void SegmentResolver::RetryAfter(double seconds) {
    const double elapsed = link_.context.clock() - firstAttemptUnix_;
    // The coming wait is counted in, so no attempt is booked past the limit. With 60 s in all and
    // a retry_after of 40, an answer after 1 s books a second attempt (41), but an answer after 42
    // s ends the chain (82), though a third attempt was left.
    if (attempts_ < link_.options.MaxAttempts && elapsed + seconds <= link_.options.MaxTotalSeconds) {
        link_.After(seconds, [this] { Attempt(); });
        return;
    }
    KitLog::Info(
        "Segment: resolve stopped: not final after {0} attempt(s) in {1:0} s; nothing written, Remote Config "
        "unchanged, asked again next launch",
        attempts_, elapsed);
}

}  // namespace mall::kit
