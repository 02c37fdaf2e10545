/*
 * Scrolls by moving the content node, whose local position is the only record of the current
 * offset. A drag sets it from the grab point, the wheel steps it, and otherwise LateUpdate lets it
 * coast and spring back. Travel gives the range and Resting clamps to it. Comparing offsets once a
 * frame raises the event whatever moved the content.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/time.h"

namespace mall {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kSlowestCoast = 2;  // units a second
constexpr float kSpringRate = 14;   // a second
constexpr float kSpeedTrackingRate = 15;
constexpr float kOverdragShare = 0.35f;  // of the finger's way beyond an end
constexpr float kRestingDistance = 0.05f;
constexpr float kUnitsPerWheelNotch = 80;  // a little less than a row of most lists

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
    const Rect travel = Travel();
    const Vec2 offset = Offset();
    // X is measured from max to min because the content moves left to show its right side. With
    // 200 units hidden, the offset at travel.max.x gives 0 and the one 200 lower gives 1.
    return {InverseLerp(travel.max.x, travel.min.x, offset.x), 1 - InverseLerp(travel.min.y, travel.max.y, offset.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    velocity = {};
    SetOffset(Travel().At(1.0f - position));
}

void ScrollView::LateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (!dragging_) {
        Coast(seconds);
    } else if (seconds > 0) {
        // Needs last frame's offset, so it must run before the exchange below. At 60 frames a
        // second each frame takes in 15 / 60, a quarter, of the newest speed, which evens out a
        // jerky finger.
        velocity = Lerp(velocity, (Offset() - lastOffset_) / seconds, seconds * kSpeedTrackingRate);
    }
    if (std::exchange(lastOffset_, Offset()) != Offset()) onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    offsetAtGrab_ = Offset();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_) return;
    const Vec2 pulled = rect().ScreenToLocal(event.position) - rect().ScreenToLocal(event.pressPosition);
    const Vec2 wanted = offsetAtGrab_ + pulled * Axes();
    // Inside the range both ends of the Lerp are equal and the content follows the finger. A pull
    // 100 units past an end shows as 35.
    SetOffset(Lerp(Resting(wanted), wanted, kOverdragShare));
}

void ScrollView::OnWheel(const PointerEvent& event, float notches) {
    if (dragging_) return;
    const Vec2 way = vertical ? Vec2(0, -notches) : Vec2(notches * horizontal, 0);
    velocity = {};
    // The inner Resting starts the step from the end, not from an overdragged offset; the outer
    // one stops it there.
    SetOffset(Resting(Resting(Offset()) + way * kUnitsPerWheelNotch));
}

// Content smaller than the view rests at its top left.
Rect ScrollView::Travel() const {
    const Rect view = rect().LocalRect(), inner = content->LocalRect();
    const Vec2 topLeft = view.At(anchor::kTopLeft) - inner.At(anchor::kTopLeft);
    const Vec2 hidden = glm::max(inner.Size() - view.Size(), Vec2(0));
    // Content 1000 tall in a view of 400 may rise by 600 from the top. Smaller content hides 0, so
    // min equals max.
    return {topLeft - Vec2(hidden.x, 0), topLeft + Vec2(0, hidden.y)};
}

Vec2 ScrollView::Resting(Vec2 offset) const {
    const Rect travel = Travel();
    // An axis that is switched off has weight 0 and keeps its offset unclamped.
    return glm::mix(offset, glm::clamp(offset, travel.min, travel.max), Axes());
}

Vec2 ScrollView::Offset() const { return content->node().LocalPosition(); }

void ScrollView::SetOffset(Vec2 offset) {
    if (offset != Offset()) content->node().SetLocalPosition({offset, 0});
}

void ScrollView::Coast(float seconds) {
    const Vec2 offset = Offset() + velocity * Axes() * seconds;
    const Vec2 resting = Resting(offset);
    // Exponential decay makes the spring independent of the frame rate: at 60 frames a second
    // about 79% of the overshoot is left after each frame.
    const float springLeft = std::exp(-kSpringRate * seconds);
    velocity *= offset == resting ? std::pow(kSpeedLeftAfterASecond, seconds) : springLeft * springLeft;
    if (glm::length(velocity) < kSlowestCoast) velocity = {};
    // Snapping ends the approach, which would otherwise creep on and keep raising the event.
    SetOffset(glm::distance(offset, resting) < kRestingDistance ? resting : Lerp(resting, offset, springLeft));
}

}  // namespace mall
