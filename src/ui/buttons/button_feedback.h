// The click and the light tap that answer a pressed button. A scene uses one of these two ways.
#pragma once

#include "engine/scene/component.h"

namespace mall {

// For the Button beside it.
class SoundButton final : public Component {
public:
    void OnClick();

    void OnValidate() override;
    void OnCreate() override;
};

// For every button of the scene, as the finger goes down.
class ButtonClickReacter final : public Component {
public:
    void Update() override;
};

}  // namespace mall
