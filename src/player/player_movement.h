// The player's controller. There is one in each map scene, and none elsewhere.
#pragma once

#include "engine/scene/component.h"

namespace mall {

class Joystick;

class PlayerMovement : public Component {
public:
    static inline Ref<PlayerMovement> instance;

    Ref<Joystick> joystick;
    bool isWalking = false;

    // The player has no working pose.
    void SetWorkAnimation(bool isActive) {}

    void OnCreate() override { instance = this; }
};

}  // namespace mall
