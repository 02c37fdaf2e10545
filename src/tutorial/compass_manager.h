// The HUD button that flies the camera over what is worth buying. It shows only while there is something to see.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Button;

class CompassManager final : public Component {
public:
    // From its first frame on.
    static inline Ref<CompassManager> Instance;

    Ref<Button> compassButton;
    // The most purchases in one flight.
    int maxTargetCount = 0;
    // Always ends with the chicken shop's money.
    bool addChikenMoneyStorage = false;
    // As of the last check. The camera looks at the first child of each.
    std::vector<Ref<Node>> cachedTargetTransforms;

    // Runs by itself every few seconds.
    void CheckOwnerships();
    void ShowCompassTargets();
    // The top floor first.
    void SortTargetTransformsByFloor();

    void OnValidate() override { Require(compassButton, "the compass needs its button"); }
    void Start() override;

private:
    Routine WatchOnceLoaded();
};

}  // namespace mall
