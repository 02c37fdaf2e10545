/*
 * Paints blended triangles in the order given, for the world and for the screen. Both paint
 * methods call Begin to upload the geometry and set the shared state, then issue one Draw per run
 * of indices, which binds the texture and counts the call. Order matters throughout, because
 * blended colours depend on what is already beneath them.
 */
#include "desktop/gl/flat_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/gl/shaders.h"

namespace mall::gl {
namespace {

// Pulls flats towards the camera, so that one may lie right on a floor or a wall.
constexpr float kDecalSlopeBias = -1;
// Counted in the smallest depth steps, this part still works on a surface that faces the camera
// squarely, where the slope part comes to nothing.
constexpr float kDecalDepthBias = -4;

void ClipTo(const std::optional<ClipRect>& clip) {
    SetEnabled(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    constexpr float kFarOffScreen = 1e6f;
    // Clamping before the conversion keeps huge or infinite bounds within an int. A clip from -20
    // to 100 starts at 0 and is 100 wide. The corners are rounded, not the size, so clips that
    // share an edge meet without a gap.
    const glm::ivec2 min = glm::round(glm::clamp(clip->min, 0.0f, kFarOffScreen));
    // An inverted clip ends up with size 0 and shows nothing; glScissor rejects a negative size.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::clamp(clip->max, 0.0f, kFarOffScreen))) - min, 0);
    glScissor(min.x, min.y, size.x, size.y);
}

}  // namespace

FlatPainter::FlatPainter(Uploads& uploads, DrawStats& stats)
    : uploads_(uploads), stats_(stats), program_(shaders::kFlatVertex, shaders::kFlatFragment) {}

// The indices are laid out in drawing order first, so that neighbours with the same texture share a call.
void FlatPainter::PaintWorld(const RenderQueue& queue) {
    const auto flats = queue.Flats();
    sortedIndices_.clear();
    for (const RenderQueue::Flat& flat : flats) {
        const auto indices = queue.FlatIndices().subspan(flat.firstIndex, flat.indexCount);
        sortedIndices_.insert(sortedIndices_.end(), indices.begin(), indices.end());
    }
    Begin(queue.FlatVertices(), sortedIndices_, queue.GetView().viewProjection);

    // Flats are tested against depth but do not write it, so a see-through one cannot hide another
    // drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDecalSlopeBias, kDecalDepthBias);
    // A run grows while the next flat has the same texture and onTop. With 6, 6 and 12 indices,
    // the first two alike, end reaches 12 before Draw(0, 12), then first moves to 12 and the last
    // flat is drawn as (12, 12).
    for (std::size_t i = 0, first = 0, end = 0; i < flats.size(); ++i) {
        end += flats[i].indexCount;
        const bool nextJoins = i + 1 < flats.size() && flats[i + 1].texture == flats[i].texture &&
                               flats[i + 1].options.onTop == flats[i].options.onTop;
        if (nextJoins) continue;
        SetEnabled(GL_DEPTH_TEST, !flats[i].options.onTop);
        Draw(flats[i].texture, first, end - first);
        first = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clearing the depth buffer obeys this mask too, so it must be on again before the next clear.
    glDepthMask(GL_TRUE);
}

void FlatPainter::PaintOverlay(const DrawList& list, Vec2 screenSize) {
    Begin(list.Vertices(), list.Indices(), glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y));
    glDisable(GL_DEPTH_TEST);
    for (const DrawList::Command& command : list.Commands()) {
        ClipTo(command.clip);
        Draw(command.texture, command.firstIndex, command.indexCount);
    }
    // Switches the scissor test off, or the last widget's clip would cut whatever is drawn next.
    ClipTo({});
}

template <class Vertex>
void FlatPainter::Begin(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                        const Mat4& viewProjection) {
    // The layout must be bound first, since it records the index buffer and the attributes set
    // below.
    glBindVertexArray(geometry_.layout);
    Upload(GL_ELEMENT_ARRAY_BUFFER, geometry_.indices, indices);
    Upload(GL_ARRAY_BUFFER, geometry_.vertices, vertices);
    // The number of components comes from the vertex type, so one template serves both callers.
    // The offset 0 requires position to be the first member of each.
    Attribute(shaders::kPosition, decltype(Vertex::position)::length(), GL_FLOAT, sizeof(Vertex), 0);
    Attribute(shaders::kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    Attribute(shaders::kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));

    program_.Use();
    program_.Set("viewProjection", viewProjection);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void FlatPainter::Draw(const TexturePtr& texture, std::size_t firstIndex, std::size_t indexCount) {
    const auto count = static_cast<int>(indexCount);
    uploads_.Bind(texture);
    // The offset is in bytes: first index 12 means byte 48.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(firstIndex * sizeof(std::uint32_t)));
    stats_.CountCall(count);
}

}  // namespace mall::gl
