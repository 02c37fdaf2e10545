/*
 * Moves a camera over level ground by dragging, flinging and pinching. Each pan or zoom reads the
 * ground point in the middle of the view and the distance to it back from the node, changes one of
 * them and places the node again within the limits. Dragging also feeds a smoothed speed, which
 * carries the view on after release.
 */
#include "ui/camera/touch_camera.h"

#include <algorithm>
#include <cmath>

#include "economy/maps/playerstats.h"
#include "engine/graphics/camera.h"
#include "engine/time.h"
#include "engine/widgets/pointer_events.h"

namespace mall {
namespace {

constexpr float kTapSlackPixels = 12;
constexpr float kGlideFriction = 6;  // per second
// Of the latest frame in the speed of a fling.
constexpr float kFlingSmoothing = 0.4f;

}  // namespace

void TouchCamera::SetBoundaryOffsets() {
    // The flag is set only once the stats exist, since the first test cuts the second short.
    if (!Playerstats::instance || std::exchange(boundaryOffsetsSet_, true)) return;
    const Vec2 offset = boundaryOffsets.at(Playerstats::instance->currentStage());
    boundaryMin += offset;
    boundaryMax += offset;
}

void TouchCamera::OnValidate() {
    camera_ = node().Get<Camera>();
    Require(camera_ && node().Parent() && node().Forward().y < 0, "needs a camera that looks down on its parent");
}

void TouchCamera::Update() {
    if (Input::PointerWentDown()) {
        pressedAt_ = Input::PointerPosition();
        isHeld_ = !PointerEvents::IsOverPanel(pressedAt_);  // signs in the world are dragged along with the ground
        velocity_ = {};
    }
    if (!Input::PointerIsHeld()) isHeld_ = isDragging_ = false;

    if (isHeld_) {
        FollowFinger();
    } else {
        Glide();
    }
    if (const float factor = Input::PinchFactor(); factor != 1) Zoom(factor);
}

void TouchCamera::OnDisable() {
    isHeld_ = isDragging_ = false;
    velocity_ = {};
}

// The ground stays under the finger.
void TouchCamera::FollowFinger() {
    const Touch& touch = Input::Touches().front();
    // Latches for the rest of the touch: a finger that comes back within 12 pixels of its start is
    // still dragging.
    isDragging_ |= Input::Touches().size() > 1 || glm::distance(touch.position, pressedAt_) > kTapSlackPixels;
    if (!isDragging_) return;
    const Vec3 way = GroundAt(touch.position - touch.delta) - GroundAt(touch.position);
    Pan(way);
    // A finger held still before release lets the fling die away, as each still frame keeps 60
    // percent of the speed: 10 becomes 6, then 3.6.
    if (Time::Delta() > 0) velocity_ = glm::mix(velocity_, way / Time::Delta(), kFlingSmoothing);
}

void TouchCamera::Glide() {
    if (velocity_ == Vec3(0)) return;
    Pan(velocity_ * Time::Delta());
    // The exponential makes the slowdown the same at any frame rate.
    velocity_ *= std::exp(-kGlideFriction * Time::Delta());
}

void TouchCamera::Zoom(float factor) {
    if (!std::isfinite(factor) || factor <= 0) return;  // no hand pinches so
    Place(Focus(), std::clamp(Distance() / factor, minDistance, maxDistance));
}

void TouchCamera::Pan(Vec3 way) { Place(Focus() + way, Distance()); }

void TouchCamera::Place(Vec3 focus, float distance) {
    const Vec2 allowed = glm::clamp(Vec2{focus.x, focus.z}, boundaryMin, boundaryMax);
    node().SetLocalPosition(Vec3{allowed.x, 0, allowed.y} - node().Forward() * distance);
}

float TouchCamera::Distance() const { return node().LocalPosition().y / -node().Forward().y; }

Vec3 TouchCamera::Focus() const { return node().LocalPosition() + node().Forward() * Distance(); }

Vec3 TouchCamera::GroundAt(Vec2 pixel) const {
    const Ray ray = camera_->ScreenPointToRay(pixel);
    return ray.At((node().Parent()->Position().y - ray.origin.y) / ray.direction.y);
}

}  // namespace mall
