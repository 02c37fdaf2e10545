// Draws a whole picture with OpenGL ES 3: for each camera its shadows and its world, then the widgets over all.
#pragma once

#include <optional>

#include "desktop/gl/flat_painter.h"
#include "desktop/gl/mesh_painter.h"
#include "desktop/gl/shadow_painter.h"
#include "desktop/gl/targets.h"

namespace mall::gl {

class Painter {
public:
    DrawStats Paint(int width, int height);
    // Holds the last picture. Throws before the first.
    const ScreenBuffer& Screen() const { return screen_.value(); }

private:
    void PaintWorld(const Camera& camera);
    void Clear(Color color, GLbitfield buffers) const;

    DrawStats stats_;
    Uploads uploads_;
    ShadowPainter shadows_{stats_};
    MeshPainter meshes_{uploads_, stats_};
    FlatPainter flats_{uploads_, stats_};
    ShadowMap shadowMap_{RenderQueue::kShadowMapSize};
    std::optional<ScreenBuffer> screen_;
    RenderQueue queue_;
    DrawList overlay_;
};

}  // namespace mall::gl
