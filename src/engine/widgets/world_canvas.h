#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/renderer.h"

namespace mall {

// Shows the images and texts at and below its node in the world: signs, bubbles, floor markings. They lie in the
// node's XY plane, at its scale, and read from -Z. It costs nothing until it is drawn. One below another draws its own
// branch, with its own settings, and is left out of the one above.
class WorldCanvas final : public Renderer {
public:
    // Is drawn square to the camera, however its node is turned.
    bool facesCamera = true;
    // Is never hidden by what stands in front.
    bool onTop = false;

    void Submit(RenderQueue& queue) override;

    // ---- As the main camera sees it

    // Those on its layers, the one drawn last first.
    static std::vector<Ref<WorldCanvas>> InView();
    static Ref<Node> HitAt(Vec2 pixel);
    // Where the world position of one of its widgets is drawn; nothing if that is behind the camera.
    std::optional<Vec2> PixelOf(Vec3 point) const;

private:
    bool IsCollapsed() const;
    Mat4 DrawnPose(Quat cameraRotation) const;
};

}  // namespace mall
