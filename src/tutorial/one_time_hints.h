// Two hints that a player sees only once.
#pragma once

#include "engine/scene/node.h"

namespace mall {

// Shows how to steer. It shrinks to nothing, for good, when the player sets off or its node is switched off.
class GuideFinger final : public Component {
public:
    bool disabled = false;

    void DisableMe();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override { disabled = true; }
};

// Explains the abilities, the first time in an install that its node is active.
class AbilitiesTutorialTrigger final : public Component {
public:
    Job ShowTutorial();

    void Start() override { ShowTutorial(); }
};

}  // namespace mall
