// Announces the network's coming and going, within two seconds of game time. It sends nothing to find out.
// Outlasts its scene; a later copy destroys itself.
#pragma once

#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

class InternetMonitor final : public Component {
public:
    static bool IsOnline();
    // With the new state. The state at launch is not announced.
    static Event<bool>& OnInternetStatusChanged();
    // Forgets the monitor and every handler.
    static void ResetStatics();

    void CheckInternetStatus();

    void OnCreate() override;
    void Start() override;

private:
    static inline Ref<InternetMonitor> instance_;

    bool wasConnected_ = false;
};

}  // namespace mall
