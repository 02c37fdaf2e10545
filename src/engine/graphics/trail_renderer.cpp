/*
 * Keeps a queue of timed positions and draws a ribbon through them. LateUpdate drops expired
 * points from the back and adds new ones at the front, so times stay sorted and only the back
 * needs testing. Submit then joins each neighbouring pair with a quad.
 */
#include "engine/graphics/trail_renderer.h"

#include "engine/graphics/render_queue.h"
#include "engine/time.h"

namespace mall {

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    while (!points_.empty() && now - points_.back().time > style.time) points_.pop_back();
    // An empty trail counts as run out only if it once had two points; without hasMoved_ a new
    // trail would destroy its node before laying its first point.
    if (style.autodestruct && hasMoved_ && points_.empty()) return Destroy(node());

    if (emitting && (points_.empty() || Distance(points_.front().position, Position()) > style.minVertexDistance)) {
        hasMoved_ |= !points_.empty();
        points_.push_front({Position(), now});
    }
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
    hasMoved_ = false;
}

void TrailRenderer::Submit(RenderQueue& queue) {
    if (points_.size() < 2) return;
    const Look look = CurrentLook();
    const Vec3 normal = style.liesFlat ? kUp : queue.GetView().rotation * kForward;
    const std::size_t last = points_.size() - 1;

    const auto edge = [&](std::size_t i, float side) {
        const float age = InverseLerp(0, style.time, static_cast<float>(Time::Now() - points_[i].time));
        // Runs from the older neighbour to the newer one, which smooths bends; at either end the
        // point stands in for its missing neighbour.
        const Vec3 along = points_[i > 0 ? i - 1 : 0].position - points_[std::min(i + 1, last)].position;
        const float width = Lerp(style.startWidth, style.endWidth, age) * style.widthMultiplier;
        // Side 0 and 1 become half a width either way: 0.15 each for a width of 0.3.
        return WorldVertex{points_[i].position + Normalized(glm::cross(normal, along)) * (side - 0.5f) * width,
                           {age, side},
                           Pixel::From(Lerp(style.startColor, style.endColor, age) * look.color)};
    };

    std::vector<WorldVertex> corners;
    for (std::size_t i = 0; i < last; ++i) {
        corners.insert(corners.end(), {edge(i, 0), edge(i, 1), edge(i + 1, 1), edge(i + 1, 0)});
    }
    queue.AddQuads(look.texture, corners, {sortingOrder, look.onTop});
}

}  // namespace mall
