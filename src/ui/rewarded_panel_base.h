// Base of panels with a rewarded-ad button. It tells the panel whether an ad is ready each time the panel is enabled,
// and after that whenever the answer changes. A panel that overrides a callback calls this class's too.
#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/picture.h"

namespace mall {

class Animator;

class RewardedPanelBase : public Component {
public:
    Ref<Animator> imageAnim;
    // The button's image with an ad ready, and while one is loading. Those left blank get a built-in one.
    Picture rewardedSprite;
    Picture loadRewardedSprite;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Runs at every enabling; only the first does anything.
    virtual void AwakeCall();
    virtual void onRewardedReady(bool isReady) = 0;

    bool rewardedReady = false;
    bool awakeCalled = false;

private:
    void RewardedCheck();
};

}  // namespace mall
