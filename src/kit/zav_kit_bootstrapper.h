// Starts the kit's services from a scene, for a game that does not call ZavKit::Initialize. Use one or the other.
// Started this way there is no interstitial pacing and no log filter, and ZavKit::IsInitialized stays false.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "kit/config/zav_kit_config.h"

namespace mall::kit {

class ZavKitBootstrapper final : public Component {
public:
    std::optional<ZavKitConfig> config;
    bool autoInitialize = true;

    // Needs a config.
    void InitializeZavKit();

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace mall::kit
