/*
 * Keeps one first-open record in the store and takes it to an end. Boot loads a queued record,
 * writes a new one, or marks the install as done; Pump then checks network, platform, age and ids,
 * and either books itself again or posts. An answer leads to Finish, to another Pump, or to
 * nothing, which leaves the record for the next launch. Polls and failures are counted in memory
 * and start afresh each launch, while the count of re-creations lives in the record and holds
 * across launches.
 */
#include "kit/segments/first_open_collector.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/date_time.h"
#include "engine/text/guid.h"
#include "engine/text/numbers.h"
#include "kit/runtime/json_fields.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"

namespace mall::kit {
namespace {

constexpr const char* kEventsPath = "/v1/events";
constexpr const char* kDone = "done";
// Waits after the first, second and third failure of a launch. A fourth failure books nothing.
constexpr std::array FirstOpenBackoffSeconds = {30, 60, 120};
// One of these in the store is enough to count the install as old, so a key that a new install
// writes before Boot must not be listed.
constexpr std::array ExistingInstallKeys = {"firebase_pseudo_id", "zav_exp_v1", "zavkit_ecpm_v1"};

// A 2xx answer accepts every event that it does not list.
std::optional<std::string> FindRejection(const std::string& body, const std::string& eventId) {
    const Json answer = ZavMiniJson::TryParse(body);
    std::optional<std::string> reason;
    for (const Json& entry : answer["rejected"].Items()) {
        if (Str(entry, "event_id") != eventId) continue;
        const std::string field = Str(entry, "field", "");
        // Field "adid" with reason "missing_required_field" gives "missing_required_field (adid)",
        // which is why HandleRejection compares only the start of the text.
        reason = Str(entry, "reason", "unknown") + (field.empty() ? "" : " (" + field + ")");
    }
    return reason;
}

}  // namespace

void FirstOpenCollector::Boot() {
    const IZavKeyValueStore& store = link_.context.store;
    // The key holds either the done mark or a JSON record. Its presence means that the install was
    // judged at an earlier boot, so the search for old keys runs only while it is absent.
    if (store.HasKey(FirstOpenKey)) {
        if (store.GetString(FirstOpenKey, "") != kDone) LoadQueued();
    } else if (std::ranges::any_of(ExistingInstallKeys, [&](const char* key) { return store.HasKey(key); })) {
        KitLog::Info("Segment: install predates the segment module; first_open is not sent");
        Finish();
    } else {
        Queue();
    }
}

void FirstOpenCollector::LoadQueued() {
    event_ = link_.context.ReadRecord(FirstOpenKey);
    // Without an id the event could not be found in the collector's list of rejections, so such a
    // record is given up like an unreadable one.
    if (event_ && !Str(*event_, "id", "").empty()) return;
    KitLog::Warning("Segment: queued first_open is corrupt; dropped");
    Finish();
}

void FirstOpenCollector::Queue() {
    const double now = link_.context.clock();
    // The same moment is kept twice: "ts" is the text that gets sent, "at" the number from which
    // Pump measures the age.
    event_ = Json::Object{
        {"id", Guid::New().ToText()}, {"ts", DateTime::FromUnixSeconds(now).ToText(kUtcSecondsPattern)}, {"at", now}};
    link_.context.WriteRecord(FirstOpenKey, *event_);
    KitLog::Info("Segment: first_open queued");
}

// The mark replaces the record under the same key, so later boots neither load nor queue an event.
// With event_ empty, a Pump that is still booked returns at once.
void FirstOpenCollector::Finish() {
    event_.reset();
    link_.context.WriteText(FirstOpenKey, kDone);
}

// Waits and retries all come back through here, so network, platform, age and ids are looked at
// anew before each send. A second call from outside would start a second chain of timers beside
// the first, sharing its counters.
void FirstOpenCollector::Pump() {
    if (!event_ || !link_.NetworkAllowed()) return;
    if (link_.environment.Platform().empty()) {
        KitLog::Info("Segment: first_open not sent on this platform (ios / android only); kept queued");
        return;
    }
    const double now = link_.context.clock();
    // A record without a time gets the age 0 and is not dropped here. The limit is 604800 s, and
    // an event of exactly that age still goes out.
    if (now - Num(*event_, "at", now) > FirstOpenMaxAgeSeconds) {
        KitLog::Warning("Segment: first_open older than 7 days dropped");
        Finish();
        return;
    }

    const std::string adid = link_.environment.Adid();
    const std::string appInstanceId = link_.environment.AppInstanceId();
    if (adid.empty() || appInstanceId.empty()) {
        WaitForIds(adid.empty() ? "the Adjust adid" : "the Firebase app instance id");
    } else {
        Send(adid, appInstanceId);
    }
}

void FirstOpenCollector::WaitForIds(const char* missing) {
    // Sixty waits of 10 s make about ten minutes. The 61st look that finds an id missing books
    // nothing more, and the record stays in the store.
    if (++polls_ <= FirstOpenIdPollsPerLaunch) {
        SchedulePump(FirstOpenIdPollSeconds);
    } else {
        KitLog::Info("Segment: first_open still waits for {0}; kept for the next launch", missing);
    }
}

void FirstOpenCollector::Send(const std::string& adid, const std::string& appInstanceId) {
    ISegmentEnvironment& environment = link_.environment;
    const std::string id = Str(*event_, "id", "");
    Json event = Json::Object{{"event_id", id},
                              {"event_name", "first_open"},
                              {"event_ts", Str(*event_, "ts", "")},
                              {"user_id", link_.UserId()}};
    SegmentLink::SetIfKnown(event, "platform", environment.Platform());
    SegmentLink::SetIfKnown(event, "app_version", SegmentLink::CutVersion(environment.AppVersion()));
    SegmentLink::SetIfKnown(event, "os_version", SegmentLink::CutVersion(environment.OsVersion()));
    SegmentLink::SetIfKnown(event, "att_status", environment.AttStatus());
    event.Set("adid", adid).Set("app_instance_id", appInstanceId).Set("params", Json::Object{});

    // The id travels with the callback, so the answer is searched for the id that was sent,
    // whatever event_ holds by then.
    link_.Post("first_open", link_.options.CollectUrl + kEventsPath, Json::Object{{"events", Json::Array{event}}},
               [this, id](const SegmentHttpResponse& response) { HandleAnswer(response, id); });
}

void FirstOpenCollector::HandleAnswer(const SegmentHttpResponse& response, const std::string& sentId) {
    if (response.IsSuccess()) {
        if (const auto reason = FindRejection(response.Body, sentId)) return HandleRejection(*reason);
        KitLog::Info("Segment: first_open accepted");
        Finish();
    } else if (response.Status == 400 || response.Status == 413) {
        // A retry would send the same event again, so these two statuses end it for good.
        KitLog::Error("Segment: first_open {0}; dropped", response.Describe());
        Finish();
    } else if (response.IsUnauthorized()) {
        // Neither Finish nor a timer follows: the stored record is left as it is, and the next
        // boot loads it again.
        KitLog::Warning("Segment: first_open {0} (app key or App Check rejected); kept queued, no retry this launch",
                        response.Describe());
    } else {
        RetryLater(response.Describe());
    }
}

void FirstOpenCollector::HandleRejection(const std::string& reason) {
    // The event keeps its id here and shares the backoff, and its three retries, with failed
    // requests.
    if (reason.starts_with("publish_failed")) return RetryLater("publish_failed");
    if (reason.starts_with("missing_required_field") && Recreate(reason)) return;
    KitLog::Error("Segment: first_open rejected: {0}; dropped", reason);
    Finish();
}

// Only the id is new: the event keeps the time of the first open.
bool FirstOpenCollector::Recreate(const std::string& reason) {
    // A record that was never re-created reads as 0. After three re-creations the count is 3, so
    // the next such rejection returns false and the caller drops the event.
    const int recreations = SaturateToInt(Num(*event_, "rc", 0));
    if (recreations >= MaxFirstOpenRecreations) return false;

    event_->Set("id", Guid::New().ToText()).Set("rc", recreations + 1);
    // Saved before the timer is set, so a launch that ends during the wait resumes with the new id
    // and count.
    link_.context.WriteRecord(FirstOpenKey, *event_);
    KitLog::Warning("Segment: first_open rejected: {0}; re-created ({1}/{2})", reason, recreations + 1,
                    MaxFirstOpenRecreations);
    SchedulePump(FirstOpenIdPollSeconds);
    return true;
}

void FirstOpenCollector::RetryLater(const std::string& reason) {
    if (failures_ >= std::ssize(FirstOpenBackoffSeconds)) {
        KitLog::Info("Segment: first_open {0}; kept queued for the next launch", reason);
        return;
    }
    const int delay = FirstOpenBackoffSeconds[failures_++];
    KitLog::Info("Segment: first_open {0}; retry in {1} s", reason, delay);
    SchedulePump(delay);
}

void FirstOpenCollector::SchedulePump(double seconds) {
    // The link's guard silences this callback, not one of the collector's own, so no booked work
    // may run between the collector's end and the link's.
    link_.After(seconds, [this] { Pump(); });
}

}  // namespace mall::kit
