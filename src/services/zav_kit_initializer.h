// The game's one start-up of the services kit. It also holds the game still while an ad is on screen.
// The first one lives for the whole run; later copies destroy their node.
#pragma once

#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class ZavKitInitializer final : public Component {
public:
    static inline PerRun<bool> IsInitialized;

    void OnCreate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void FollowAds();
    void OnInterstitialDisplayed();
    void OnInterstitialClosed();
    void OnRewardedDisplayed();
    void OnRewardedClosed();
    void OnSceneLoaded();

    Routine InitAdLevelContext();
    // Raises the no-connection popup if the launch's first fetch fails or takes too long.
    Routine WatchInitialRemoteConfigFetch();
};

}  // namespace mall
