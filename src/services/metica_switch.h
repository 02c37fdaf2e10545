// Lets a remote value choose between the two mediation services. The choice is stored at every successful fetch, and
// the kit reads it at the next launch.
#pragma once

#include "engine/scene/component.h"

namespace mall {

class MeticaSwitch final : public Component {
public:
    static constexpr const char* RemoteKey = "metica_enabled";

    // A launch hook: the switch belongs to no scene.
    static void Bootstrap();

    void Start() override { StartRoutine(FollowRemoteConfig()); }

private:
    Routine FollowRemoteConfig();
    static void Apply();
};

}  // namespace mall
