/*
 * Flattens the shadow casters of a gathered render queue into one triangle list in the sun's clip
 * space. For each caster it picks a shape, either morphed afresh or coarsened once per mesh and
 * kept, and places it by the sun's matrix. Triangles that face away or lie off the map are left
 * out.
 */
#include "engine/graphics/shadow_outlines.h"

#include <algorithm>

namespace mall {
namespace {

constexpr float kFinestDetail = 0.12f;  // about the width of a shadow's soft edge

bool IsClockwise(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) < (b.y - a.y) * (c.x - a.x); }

bool IsOffMap(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 min = glm::min(a, glm::min(b, c)), max = glm::max(a, glm::max(b, c));
    // Only a triangle wholly beyond one side is dropped; one that spans the map stays.
    return min.x > 1 || min.y > 1 || max.x < -1 || max.y < -1;
}

}  // namespace

void ShadowOutlines::Gather(const RenderQueue& queue) {
    points_.clear();
    indices_.clear();
    std::erase_if(coarse_, [](const auto& entry) { return entry.first.expired(); });
    for (const RenderQueue::Part& caster : queue.ShadowCasters()) {
        Add(OutlineOf(caster), queue.GetView().sunViewProjection * caster.matrix, caster.mirrored);
    }
}

const Mesh::Slot& ShadowOutlines::OutlineOf(const RenderQueue::Part& caster) {
    if (!caster.weights.empty()) {
        // The next caster with weights overwrites this shape, so it has to be used before then.
        caster.Morph(morphed_.vertices);
        morphed_.indices = caster.mesh->Slots()[caster.slot].indices;
        return morphed_;
    }
    const auto [entry, isNew] = coarse_.try_emplace(caster.mesh);
    if (isNew) {
        for (const Mesh::Slot& slot : caster.mesh->Slots()) entry->second.push_back(Coarsened(slot, kFinestDetail));
    }
    return entry->second[caster.slot];
}

void ShadowOutlines::Add(const Mesh::Slot& shape, const Mat4& toSun, bool mirrored) {
    const auto first = static_cast<std::uint32_t>(points_.size());
    // The sun's view is orthographic, so w stays 1 and can be dropped without a division.
    for (const MeshVertex& vertex : shape.vertices) points_.emplace_back(toSun * Vec4(vertex.position, 1));

    for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
        const std::uint32_t a = first + shape.indices[i], b = first + shape.indices[i + 1],
                            c = first + shape.indices[i + 2];
        // Mirroring reverses the winding, and the comparison turns the answer back.
        const bool facesSun = IsClockwise(points_[a], points_[b], points_[c]) != mirrored;
        if (facesSun && !IsOffMap(points_[a], points_[b], points_[c])) indices_.insert(indices_.end(), {a, b, c});
    }
}

}  // namespace mall
