/*
 * Turns a line of points into quads whose width lies across both the line and the view direction.
 */
#include "engine/graphics/line_renderer.h"

#include "engine/graphics/render_queue.h"

namespace mall {

void LineRenderer::Submit(RenderQueue& queue) {
    // Two points are also what keeps the division by `last` below from being one by zero.
    if (positions.size() < 2) return;
    const Look look = CurrentLook();
    const Vec3 normal = queue.GetView().rotation * kForward;
    const std::size_t last = positions.size() - 1;

    const auto edge = [&](std::size_t i, float side) {
        const float share = static_cast<float>(i) / static_cast<float>(last);
        // Runs between the neighbours on both sides, or from the point itself at an end.
        const Vec3 along = positions[i > 0 ? i - 1 : 0] - positions[std::min(i + 1, last)];
        const float width = Lerp(startWidth, endWidth, share) * widthMultiplier;
        return WorldVertex{positions[i] + Normalized(glm::cross(normal, along)) * (side - 0.5f) * width,
                           {share, side},
                           Pixel::From(Lerp(startColor, endColor, share) * look.color)};
    };

    std::vector<WorldVertex> corners;
    for (std::size_t i = 0; i < last; ++i) {
        // Neighbouring quads meet in the same edge, which leaves no gap at a bend.
        corners.insert(corners.end(), {edge(i, 0), edge(i, 1), edge(i + 1, 1), edge(i + 1, 0)});
    }
    queue.AddQuads(look.texture, corners, {sortingOrder, look.onTop});
}

}  // namespace mall
