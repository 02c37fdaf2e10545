// The on-screen joystick: a knob that is dragged about inside a ring.
#pragma once

#include "engine/widgets/pointer_events.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Widget, public PressHandler, public DragHandler {
public:
    // From the knob to the centre of the ring, in pixels. The player walks while this is above nothing.
    float HandleDistance = 0;

    // How far the knob travels, and how far it must before it counts, in radii of the ring.
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    // Makes that axis read -1, 0 or 1.
    bool snapX = false, snapY = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;  // a child of the background

    // Each in -1..1.
    float Horizontal() const { return snapX ? SnapFloat(input_.x, AxisOptions::Horizontal) : input_.x; }
    float Vertical() const { return snapY ? SnapFloat(input_.y, AxisOptions::Vertical) : input_.y; }

    // Lets go, as if the finger had been lifted.
    void Reset();
    // A drag to the very centre.
    void SimulateDrag() { Deflect({0, 0}); }

    void OnValidate() override { Require(background && handle, "a joystick needs a background and a handle"); }
    void Start() override;
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override { Deflect({0, 0}); }

private:
    void Deflect(Vec2 input);
    Vec2 FormatInput(Vec2 input) const;
    Vec2 HandleInput(Vec2 input) const;
    float SnapFloat(float value, AxisOptions axis) const;
    Vec2 Radius() const { return background->Size() / 2.0f; }

    Vec2 input_{0};
};

// Appears wherever its rectangle is pressed, and only while it is.
class FloatingJoystick final : public Joystick {
public:
    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

// Centres a joystick once the screen has settled.
class JoysticResetter final : public Component {
public:
    Ref<Joystick> joystick;

    void Start() override;
};

}  // namespace mall
