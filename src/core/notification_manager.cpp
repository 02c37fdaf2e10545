/*
 * Asks for the notification permission, and replaces the scheduled reminders with those still due.
 * The permission routine waits for a limited time and leaves a late answer to TakeLateAnswer;
 * either way OpenChannelIfAllowed opens the channel that RegisterNotification names. Scheduling
 * cancels the whole range of ids first, then goes through the table from an anchor kept in the
 * preferences. The ids come from the row numbers alone, so a later run can cancel what an earlier
 * one scheduled.
 */
#include "core/notification_manager.h"

#include <optional>

#include "core/database/database_controller.h"
#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"
#include "sdk/notifications.h"

namespace mall {

namespace {

constexpr const char* kDailyNotificationsPrefix = "999";
constexpr const char* kDailyNotificationsKey = "DailyNotificationsSetDate";
constexpr const char* kDataSetId = "Notifications";
constexpr const char* kChannelId = "default_id";
// Bounds both scheduling and cancelling. Should it shrink, reminders of the dropped rows that an
// earlier build scheduled are no longer cancelled here.
constexpr int kReminderCount = 24;

sdk::INotifications& Center() { return sdk::Get<sdk::INotifications>(); }

bool IsPending() { return Center().Permission() == sdk::PermissionStatus::Pending; }

// An anchor that cannot be read is laid afresh, and so is one that a clock since set back by more than a day has left
// ahead of now, or every reminder would wait for it.
DateTime LoadAnchor(DateTime now) {
    const std::optional<DateTime> stored = DateTime::Parse(Prefs::GetString(kDailyNotificationsKey));
    if (stored && !IsTooFarAhead(*stored, now, TimeSpan{})) return *stored;
    // Written at once, so that later calls count from the same moment rather than from their own.
    Prefs::SetString(kDailyNotificationsKey, now.ToText());
    Prefs::Flush();
    return now;
}

}  // namespace

void NotificationManager::OnCreate() {
    // A later manager neither replaces the first nor is kept across loads.
    if (Instance) return;
    Instance = this;
    Scene::KeepAcrossLoads(node());
}

Routine NotificationManager::NotificationPermissions() {
    // A prompt that an earlier visit stopped waiting for is not waited for again: TakeLateAnswer is waiting for it.
    if (answerOverdue_) co_return;
    Center().RequestPermission();
    const double end = Time::Real() + PermissionTimeoutSeconds;
    co_await StaticRoutines::WaitWhileOptimized([end] { return IsPending() && Time::Real() <= end; });
    // The wait ends for an answer or for the deadline, and this tells which.
    if (!IsPending()) {
        OpenChannelIfAllowed();
        co_return;
    }
    // Set before the routine starts, since the routine is what clears it.
    answerOverdue_ = true;
    Log::Warning(
        "[NotificationManager] no answer to the notification permission prompt in {0:0} s; going on without it",
        PermissionTimeoutSeconds);
    StartRoutine(TakeLateAnswer());
}

// The reminders do not wait for it: they are scheduled whatever the answer, and the platform decides whether to show
// them.
Routine NotificationManager::TakeLateAnswer() {
    co_await StaticRoutines::WaitWhileOptimized(IsPending);
    answerOverdue_ = false;
    Log::Info("[NotificationManager] the notification permission prompt answered late: {0}",
              EnumName(Center().Permission()));
    OpenChannelIfAllowed();
}

void NotificationManager::OpenChannelIfAllowed() {
    if (Center().Permission() != sdk::PermissionStatus::Allowed) return;
    Center().InitializeCenter();
    Center().RegisterChannel({.id = kChannelId, .name = "Default Channel", .description = "Generic notifications"});
}

void NotificationManager::SetDailyNotifications() {
    // Cancelling first also removes reminders whose rows now lie in the past, which the loop below
    // skips.
    RemoveDailyNotifications();
    const DateTime now = WallClock::Now();
    const DateTime anchor = LoadAnchor(now).WithKind(DateTimeKind::Local);
    for (int index = 1; index <= kReminderCount; ++index) {
        const std::string row = ToText(index);
        // With an anchor of 1 March 10:00, 3 days give 4 March 10:00 and 7 give 8 March 10:00. On
        // 5 March the first is skipped and the second scheduled.
        const DateTime fireTime = anchor.AddDays(DatabaseController::GetFloat(kDataSetId, row, "days"));
        if (fireTime < now) continue;
        const std::string header = DatabaseController::GetString(kDataSetId, row, "header");
        const std::string body = DatabaseController::GetString(kDataSetId, row, "body");
        Log::Info("{}-daily notification: {} || {} || {}", index, header, body, fireTime.ToText());
        RegisterNotification(GetDailyNotificationId(index), header, body, fireTime, "");
    }
}

void NotificationManager::RemoveDailyNotifications() {
    for (int index = 1; index <= kReminderCount; ++index) RemoveNotification(GetDailyNotificationId(index));
}

int NotificationManager::GetDailyNotificationId(int index) {
    // Joined as text, not added: row 24 gives 99924.
    return std::stoi(kDailyNotificationsPrefix + ToText(index));
}

void NotificationManager::RegisterNotification(int id, std::string title, std::string body, DateTime time,
                                               std::string intentData) {
    Center().Schedule({.id = id,
                       .channelId = kChannelId,
                       .title = std::move(title),
                       .text = std::move(body),
                       .smallIcon = "main_icon",
                       .largeIcon = "app_icon_large",
                       .fireTime = time,
                       .showInForeground = true,
                       .intentData = std::move(intentData)});
}

void NotificationManager::RemoveNotification(int id) { Center().Cancel(id); }

std::optional<std::string> NotificationManager::GetIntentData(int id) {
    const std::optional<sdk::Notification> opened = Center().LastOpened();
    // A matching notification gives its data even when that is empty, so a caller can tell it from
    // no match.
    return opened && opened->id == id ? std::optional(opened->intentData) : std::nullopt;
}

}  // namespace mall
