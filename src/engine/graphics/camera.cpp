/*
 * Maps points between the world, the viewport and the screen, with every conversion resting on the
 * half extents of the view at a given distance. World points go through the view matrix and are
 * divided by those extents; the way back multiplies by them. Enabled cameras register themselves
 * in a list kept per run, from which the main one and the drawing order are taken.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app.h"
#include "engine/per_run.h"

namespace mall {
namespace {

PerRun<std::vector<Ref<Camera>>> enabledCameras;

Vec2 ScreenSize() { return {App::Settings().screenWidth, App::Settings().screenHeight}; }

}  // namespace

Ref<Camera> Camera::Main() {
    const auto main = std::ranges::find_if(*enabledCameras, [](Ref<Camera> camera) { return camera->isMain; });
    return main == enabledCameras->end() ? nullptr : *main;
}

std::vector<Ref<Camera>> Camera::All() {
    auto cameras = *enabledCameras;
    // The id breaks ties, so cameras of equal depth keep one order from frame to frame.
    std::ranges::sort(cameras, {}, [](Ref<Camera> camera) { return std::pair(camera->depth, camera.Id()); });
    return cameras;
}

Mat4 Camera::ViewMatrix() const {
    // Undoes the position first, then the rotation; the conjugate inverts a unit quaternion. The
    // node's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(node().Rotation())), -Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfViewAt(nearClipPlane);
    return orthographic
               ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane)
               : glm::perspectiveLH_NO(glm::radians(fieldOfView), half.x / half.y, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ViewToViewportPoint(ViewMatrix() * Vec4(world, 1)); }

Vec3 Camera::ViewToViewportPoint(Vec3 seen) const {
    // In perspective the view has no extent at distance zero, and the division below would fail.
    if (!orthographic && seen.z == 0) return {};
    // From -1..1 to 0..1: with an orthographic size of 5, a height of 2.5 becomes 2.5 / 5 * 0.5 +
    // 0.5 = 0.75.
    return {Vec2(seen) / HalfViewAt(seen.z) * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return Position() + node().Rotation() * Vec3((Vec2(viewport) * 2.0f - 1.0f) * HalfViewAt(viewport.z), viewport.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(ScreenSize(), 1); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(screen / Vec3(ScreenSize(), 1)); }

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
    return {origin, Normalized(ViewportToWorldPoint({viewport, farClipPlane}) - origin)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(screen / ScreenSize()); }

void Camera::OnEnable() { enabledCameras->push_back(this); }

void Camera::OnDisable() { std::erase(*enabledCameras, Ref(this)); }

Vec2 Camera::HalfViewAt(float distance) const {
    // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77.
    const float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {height * ScreenSize().x / ScreenSize().y, height};
}

}  // namespace mall
