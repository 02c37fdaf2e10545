/*
 * The queue's outlines are gathered into one list of points and indices, uploaded afresh and drawn
 * depth-only. The caller binds and clears the shadow map first.
 */
#include "desktop/gl/shadow_painter.h"

#include "desktop/gl/shaders.h"

namespace mall::gl {
namespace {

constexpr float kSlopeBias = 1.5f;
// Stored depths are pushed away from the sun, more so on slanted surfaces, to keep lit faces from
// shadowing themselves.
constexpr float kDepthBias = 8;

}  // namespace

ShadowPainter::ShadowPainter(DrawStats& stats)
    : stats_(stats), program_(shaders::kShadowVertex, shaders::kShadowFragment) {}

void ShadowPainter::Paint(const RenderQueue& queue) {
    outlines_.Gather(queue);
    const auto count = static_cast<int>(outlines_.Indices().size());
    // The map stays as cleared, so nothing is in shadow.
    if (count == 0) return;

    glBindVertexArray(geometry_.layout);
    Upload(GL_ELEMENT_ARRAY_BUFFER, geometry_.indices, outlines_.Indices());
    Upload(GL_ARRAY_BUFFER, geometry_.vertices, outlines_.Points());
    Attribute(shaders::kPosition, 3, GL_FLOAT, sizeof(Vec3), 0);

    program_.Use();
    // A triangle blocks the sun whichever way it faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kDepthBias);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.CountCall(count);
}

}  // namespace mall::gl
