// Asks for the permission to post notifications. Scheduling them is the game's business.
#pragma once

#include "engine/routines/routine.h"
#include "kit/runtime/zav_service.h"

namespace mall::kit {

class INotificationService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "INotificationService";

    // Lasts until the player has answered. A refusal is no error.
    virtual Routine RequestAuthorization() = 0;
};

class LocalNotificationService final : public INotificationService {
public:
    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "LocalNotifications"; }

    Routine RequestAuthorization() override;

private:
    bool initialized_ = false;
};

}  // namespace mall::kit
