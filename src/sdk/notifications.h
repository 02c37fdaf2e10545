// Local notifications: the permission, the channels and the schedule.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/date_time.h"
#include "sdk/services.h"

namespace mall::sdk {

enum class PermissionStatus { NotRequested, Pending, Allowed, Denied, DeniedDontAskAgain, BlockedForApp };

enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    ChannelImportance importance = ChannelImportance::Default;
    std::string description;
};

struct Notification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
    bool showInForeground = false;
    std::string intentData;
};

class INotifications : public Service {
public:
    static std::unique_ptr<INotifications> CreateLocal();

    // Asks the player unless that was done before. Poll Permission: it is Pending until they have answered.
    virtual void RequestPermission() = 0;
    virtual PermissionStatus Permission() const = 0;

    virtual void InitializeCenter() = 0;
    // Registering an id again is harmless.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;

    // Replaces the one of the same id.
    virtual void Schedule(const Notification& notification) = 0;
    // Takes it off the schedule, and out of the shade if it is shown.
    virtual void Cancel(int id) = 0;

    // The notification from which the application was last opened.
    virtual std::optional<Notification> LastOpened() const = 0;
};

}  // namespace mall::sdk
