/*
 * Implements the bridge without an SDK: each call is described in the debug log and recorded in
 * the journal, and goes no further. The factory hands out this implementation under the label
 * "desktop".
 */
#include "kit/tiktok/tiktok_native.h"

#include "engine/text/strings.h"
#include "kit/runtime/kit_log.h"
#include "sdk/journal.h"

namespace mall::kit {
namespace {

constexpr auto kJournalName = "tiktok";

}  // namespace

// An id made only of whitespace counts as missing.
bool TikTokInitArgs::HasAllIds() const { return !IsBlank(appSecret) && !IsBlank(appId) && !IsBlank(tikTokAppId); }

void LoggingTikTokNative::Initialize(const TikTokInitArgs& args) {
    // The ids appear only as "set" or "MISSING", which keeps the app secret out of the log.
    Describe(Format("init (debug={0}, skan={1}, ids={2}); no native call", args.debug, args.skanSupport,
                    args.HasAllIds() ? "set" : "MISSING"));
    sdk::Record(kJournalName, "initialize");
}

void LoggingTikTokNative::TrackStandard(const std::string& eventName) {
    Describe(eventName);
    sdk::Record(kJournalName, "event", eventName);
}

void LoggingTikTokNative::TrackAdRevenue(const std::string& adRevenueJson, const std::string& eventId) {
    Describe(Format("{0} {1} event_id={2}", TikTokEventNames::kImpressionLevelAdRevenue, adRevenueJson, eventId));
    // Ad revenue shares the "event" entry type with the standard events, and adds its payload and
    // event id as fields.
    sdk::Record(kJournalName, "event", TikTokEventNames::kImpressionLevelAdRevenue,
                {{"payload", adRevenueJson}, {"event_id", eventId}});
}

void LoggingTikTokNative::Describe(const std::string& call) const { KitLog::Debug("TikTok ({0}) {1}", label_, call); }

std::unique_ptr<ITikTokNative> TikTokNativeFactory::Create() {
    return std::make_unique<LoggingTikTokNative>("desktop");
}

}  // namespace mall::kit
