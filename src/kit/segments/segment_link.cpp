/*
 * Cleans the options once at construction, keeps the install's user id, and carries posts and
 * timers for its users. Open must run before the first request, because the user id is empty until
 * then. Answers and timers are wrapped in a guard tied to the link's lifetime, which Close
 * revokes.
 */
#include "kit/segments/segment_link.h"

#include <algorithm>
#include <utility>

#include "engine/errors.h"
#include "engine/text/guid.h"
#include "engine/text/strings.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/runtime/zav_mini_json.h"

namespace mall::kit {
namespace {

// The request paths begin with a slash, so the base must not end in one.
std::string BaseAddress(std::string_view url) { return TrimEnd(Trim(url), "/"); }

}  // namespace

AcquisitionSegmentOptions AcquisitionSegmentOptions::Normalised() const {
    // Values out of range are replaced, not refused: 0 attempts become 1, a timeout of 0 becomes
    // the default 3 s. A total of 0 s still permits the first attempt but leaves no room for a
    // retry.
    return {.AppKey = AppKey,
            .CollectUrl = BaseAddress(CollectUrl),
            .SegmentUrl = BaseAddress(SegmentUrl),
            .ResolveDelaySeconds = std::max(0.0f, ResolveDelaySeconds),
            .MaxAttempts = std::max(1, MaxAttempts),
            .MaxTotalSeconds = std::max(0.0f, MaxTotalSeconds),
            .TimeoutSeconds = TimeoutSeconds > 0 ? TimeoutSeconds : AcquisitionSegmentOptions().TimeoutSeconds,
            .AllowNetwork = AllowNetwork};
}

SegmentLink::SegmentLink(const AcquisitionSegmentOptions& options, ModuleContext context, ISegmentTransport& transport,
                         ISegmentEnvironment& environment)
    : options(options.Normalised()), context(std::move(context)), environment(environment), transport_(transport) {}

void SegmentLink::Open() {
    userId_ = context.store.GetString(UserIdKey, "");
    if (!userId_.empty()) return;
    userId_ = "u_" + Guid::New().ToHex();
    // Stored at once, so that the next launch finds the same id and the servers see one user.
    context.WriteText(UserIdKey, userId_);
}

void SegmentLink::Close() {
    closed_ = true;
    lifetime_.Revoke();
}

bool SegmentLink::NetworkAllowed() {
    if (!options.AllowNetwork && !std::exchange(loggedNoNetwork_, true)) {
        KitLog::Info(
            "Segment: Editor, network skipped (set segment.editorNetwork to reach the backend from the Editor)");
    }
    return options.AllowNetwork;
}

void SegmentLink::Post(std::string_view what, const std::string& url, const Json& body,
                       ISegmentTransport::Done onAnswer) {
    // The guard sits inside the hop to the main thread, so it is tested when the callback's turn
    // comes. A Close between the arrival of an answer and that turn still silences it.
    const auto handOver = [onAnswer = Guard(std::move(onAnswer))](const SegmentHttpResponse& response) {
        ZavMainThreadQueue::RunOnShared([onAnswer, response] { onAnswer(response); });
    };
    try {
        transport_.PostJson(url, ZavMiniJson::Serialize(body), Headers(), options.TimeoutSeconds, handOver);
    } catch (const std::exception& error) {
        KitLog::Warning("Segment: {0} request failed to start ({1})", what, TypeName(typeid(error)));
        // A request that could not start is answered with an empty response over the same route,
        // so callers need no second failure path.
        handOver({});
    }
}

ISegmentTransport::Headers SegmentLink::Headers() const {
    ISegmentTransport::Headers headers = {{"X-App-Key", options.AppKey}};
    if (const std::string token = environment.AppCheckToken(); !token.empty())
        headers.Set("X-Firebase-AppCheck", token);
    return headers;
}

void SegmentLink::After(double seconds, std::function<void()> action) {
    context.After(seconds, Guard(std::move(action)));
}

void SegmentLink::SetIfKnown(Json& body, std::string_view name, const std::string& value) {
    if (!value.empty()) body.Set(name, value);
}

// Trimmed before the cut, so that leading spaces do not use up the 32 characters.
std::string SegmentLink::CutVersion(std::string_view version) { return Truncate(Trim(version), MaxVersionLength); }

}  // namespace mall::kit
