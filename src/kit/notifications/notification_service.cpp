/*
 * Asks the platform for the notification permission, checks the answer once a frame until it is no
 * longer pending, and only after a grant sets up the notification center with its default channel.
 */
#include "kit/notifications/notification_service.h"

#include "engine/routines/waits.h"
#include "kit/runtime/kit_log.h"
#include "sdk/notifications.h"

namespace mall::kit {

Routine LocalNotificationService::RequestAuthorization() {
    // This reference is kept across the frames of the wait, so the service behind it must outlive
    // the routine.
    sdk::INotifications& platform = sdk::Get<sdk::INotifications>();
    platform.RequestPermission();
    while (platform.Permission() == sdk::PermissionStatus::Pending) co_await NextFrame();

    if (platform.Permission() != sdk::PermissionStatus::Allowed) {
        KitLog::Info("Notification permission status (Android): {0}", platform.Permission());
        co_return;
    }
    platform.InitializeCenter();
    platform.RegisterChannel({.id = "default_id", .name = "Default Channel", .description = "Generic notifications"});
    KitLog::Info("Notification permission granted (Android)");
}

}  // namespace mall::kit
