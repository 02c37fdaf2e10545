// The game's analytics and attribution events. The first one lives for the whole run; later copies destroy their node.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "sdk/attribution.h"

namespace mall {

class EventManager final : public Component {
public:
    static inline Ref<EventManager> instance;

    // The token is never logged.
    void SendAdjustEvent(const std::string& token, const sdk::CallbackParameters& parameters = {});

    void OnCreate() override;
};

}  // namespace mall
