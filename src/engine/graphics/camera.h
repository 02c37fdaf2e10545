// The eyes on the world. Screen points are in pixels and viewport points in 0..1, both from the bottom left corner;
// their z is the distance in front of the camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/scene/node.h"

namespace mall {

// Looks along its node's Z axis, and covers the whole screen.
class Camera : public Component {
public:
    static constexpr std::uint32_t kEveryLayer = ~0U;

    float fieldOfView = 60;  // vertical
    bool orthographic = false;
    float orthographicSize = 5;  // half the height of the view
    float nearClipPlane = 1;
    float farClipPlane = 300;
    std::uint32_t cullingMask = kEveryLayer;  // a bit for each layer that shows

    // Cameras draw from the lowest depth up. One that does not clear draws over the picture so far.
    int depth = 0;
    bool clears = true;
    Color backgroundColor = Color::Hex(0x8FD6F5);
    bool isMain = true;

    // The first enabled camera that is marked as main.
    static Ref<Camera> Main();
    // The enabled ones, in drawing order.
    static std::vector<Ref<Camera>> All();

    bool Sees(int layer) const { return (cullingMask >> (layer & 31) & 1) != 0; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    // For a point already in the camera's own space, as ViewMatrix() puts it: many points, one matrix.
    Vec3 ViewToViewportPoint(Vec3 seen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the near plane outwards.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 HalfViewAt(float distance) const;
};

}  // namespace mall
