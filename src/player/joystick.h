// The on-screen joystick.
#pragma once

#include "engine/widgets/rect_transform.h"

namespace mall {

class Joystick : public Widget {
public:
    Ref<RectTransform> handle;
    // How far the handle is from the centre; the player walks while this is above nothing.
    float HandleDistance = 0;

    // Lets go, as if the finger had been lifted.
    void Reset() {
        input_ = {0, 0};
        handle->SetAnchoredPosition({0, 0});
        HandleDistance = 0;
    }

protected:
    Vec2 input_{0};  // each axis in -1..1
};

}  // namespace mall
