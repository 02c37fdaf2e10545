// Draws the depths that the sun sees into the bound shadow map, in one call.
#pragma once

#include "desktop/draw_stats.h"
#include "desktop/gl/uploads.h"
#include "engine/graphics/shadow_outlines.h"

namespace mall::gl {

class ShadowPainter {
public:
    explicit ShadowPainter(DrawStats& stats);

    void Paint(const RenderQueue& queue);

private:
    DrawStats& stats_;
    Program program_;
    ShadowOutlines outlines_;
    Uploads::Geometry geometry_;
};

}  // namespace mall::gl
