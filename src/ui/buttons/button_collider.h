// A button on a thing in the world: the collider beside it is what the player taps.
#pragma once

#include "engine/event.h"
#include "engine/widgets/pointer_events.h"

namespace mall {

class ButtonCollider final : public Component, public PressHandler {
public:
    Event<> OnButtonClicked;

    void OnPointerDown(const PointerEvent& event) override { OnButtonClicked.Raise(); }
};

}  // namespace mall
