// The reminders of the "Notifications" table. Each is due a number of days after one anchor: the moment at which this
// install first scheduled them. The first manager outlasts its scene.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/text/date_time.h"

namespace mall {

class NotificationManager final : public Component {
public:
    static inline Ref<NotificationManager> Instance;

    // Waits for the player's answer, however long that takes.
    Routine NotificationPermissions();

    // Leaves exactly the reminders that still lie ahead.
    void SetDailyNotifications();
    void RemoveDailyNotifications();
    // 999 followed by the row's number: 9991, 99910.
    static int GetDailyNotificationId(int index);

    static void RegisterNotification(int id, std::string title, std::string body, DateTime time,
                                     std::string intentData);
    static void RemoveNotification(int id);
    // Nothing unless the game was last opened from that notification.
    static std::optional<std::string> GetIntentData(int id);

    void OnCreate() override;
};

}  // namespace mall
