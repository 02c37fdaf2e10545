/*
 * Turns the pointer's place into a direction of length 1 at most and moves the handle to match.
 * OnDrag measures from the middle of the background, Deflect limits and stores the result, and
 * SnapFloat reads what is stored. The floating kind shows its background only while pressed.
 */
#include "player/joystick.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"

namespace mall {

namespace {

// A snapped axis reads 0 within this many degrees of the other one, which makes eight equal sectors.
constexpr float kSnapDegrees = 22.5f;
constexpr float kSettleSeconds = 0.1f;

}  // namespace

void Joystick::Start() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    if (!node().GetInParent<Canvas>()) Log::Error("The Joystick is not placed inside a canvas");

    // Only the pivot changes, to the centre, so that OnDrag measures from the middle.
    background->Place({background->AnchorMin(), background->AnchorMax(), anchor::kCenter,
                       background->AnchoredPosition(), background->SizeDelta()});
    handle->Place(Placement::Centered(handle->Size()));
    Reset();
}

void Joystick::Reset() {
    input_ = {0, 0};
    handle->node().SetLocalPosition({});
    HandleDistance = 0;
}

void Joystick::OnDrag(const PointerEvent& event) { Deflect(background->ScreenToLocal(event.position) / Radius()); }

void Joystick::Deflect(Vec2 input) {
    // The axis is limited first, so the dead zone and length ignore movement along a locked axis.
    input_ = HandleInput(FormatInput(input));
    handle->SetAnchoredPosition(input_ * Radius() * handleRange);
    HandleDistance = Distance(handle->Position(), background->Position());
}

Vec2 Joystick::FormatInput(Vec2 input) const {
    if (axisOptions == AxisOptions::Horizontal) return {input.x, 0};
    if (axisOptions == AxisOptions::Vertical) return {0, input.y};
    return input;
}

Vec2 Joystick::HandleInput(Vec2 input) const {
    const float magnitude = Length({input, 0});
    if (magnitude <= deadZone) return {0, 0};
    // Lengths between the dead zone and 1 are kept unscaled; (3, 4) becomes (0.6, 0.8).
    return magnitude > 1 ? input / magnitude : input;
}

float Joystick::SnapFloat(float value, AxisOptions axis) const {
    if (value == 0) return 0;
    const float sign = std::copysign(1.0f, value);
    if (axisOptions != AxisOptions::Both) return sign;

    const float across = axis == AxisOptions::Horizontal ? input_.y : input_.x;
    // For (0.9, 0.3), x is about 72 degrees off the vertical and snaps to 1, while y is about 18
    // off the horizontal and gives 0.
    const float degreesOffOtherAxis = YawOf({std::abs(value), 0, std::abs(across)});
    return degreesOffOtherAxis < kSnapDegrees ? 0 : sign;
}

void FloatingJoystick::Start() {
    Joystick::Start();
    background->node().SetActive(false);
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    // Moved before the base class handles the press, so that it works from the new place.
    background->node().SetPosition({event.position, 0}).SetActive(true);
    Joystick::OnPointerDown(event);
}

void FloatingJoystick::OnPointerUp(const PointerEvent& event) {
    background->node().SetActive(false);
    Joystick::OnPointerUp(event);
}

void JoysticResetter::Start() {
    Invoke("SimulateDrag", kSettleSeconds, [this] { joystick->SimulateDrag(); });
}

}  // namespace mall
