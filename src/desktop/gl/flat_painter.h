// Draws what is unlit, see-through and two-sided: sprites, text and particles in the world, and widgets on the screen.
#pragma once

#include <vector>

#include "desktop/draw_stats.h"
#include "desktop/gl/uploads.h"
#include "engine/graphics/render_queue.h"

namespace mall::gl {

class FlatPainter {
public:
    FlatPainter(Uploads& uploads, DrawStats& stats);

    void PaintWorld(const RenderQueue& queue);
    void PaintOverlay(const DrawList& list, Vec2 screenSize);

private:
    template <class Vertex>
    void Begin(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Mat4& viewProjection);
    void Draw(const TexturePtr& texture, std::size_t firstIndex, std::size_t indexCount);

    Uploads& uploads_;
    DrawStats& stats_;
    Program program_;
    Uploads::Geometry geometry_;
    std::vector<std::uint32_t> sortedIndices_;
};

}  // namespace mall::gl
