// The reminders of the "Notifications" table. Each is due a number of days after one anchor: the moment at which this
// install first scheduled them. The first manager outlasts its scene.
//
// A permission prompt that stays unanswered does not hold the launch: after a few seconds the loading goes on as if
// the player had not answered, and the answer is still taken when it comes, even in a map. Until then, later visits of
// the loading scene go on at once.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/text/date_time.h"

namespace mall {

class NotificationManager final : public Component {
public:
    // How long the loading waits for the player's answer to the permission prompt, in real time.
    static constexpr float PermissionTimeoutSeconds = 5;

    static inline Ref<NotificationManager> Instance;

    // Asks for the permission, and lasts until the player has answered or PermissionTimeoutSeconds have passed.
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

private:
    // Lasts until the prompt that the loading stopped waiting for is answered.
    Routine TakeLateAnswer();
    static void OpenChannelIfAllowed();

    bool answerOverdue_ = false;
};

}  // namespace mall
