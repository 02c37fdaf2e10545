// What the sun sees of everything that throws a shadow, as one list of triangles. Hardly two casters share a mesh, so
// placing them here costs less than a draw call for each would, and lets the half that faces away be left out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/render_queue.h"

namespace mall {

class ShadowOutlines {
public:
    // Starts afresh, keeping its memory.
    void Gather(const RenderQueue& queue);

    // In the sun's clip space.
    std::span<const Vec3> Points() const { return points_; }
    std::span<const std::uint32_t> Indices() const { return indices_; }

private:
    const Mesh::Slot& OutlineOf(const RenderQueue::Part& caster);
    void Add(const Mesh::Slot& shape, const Mat4& toSun, bool mirrored);

    // Keyed by owner, so that a new mesh at a dead one's address is never taken for it.
    std::map<std::weak_ptr<const Mesh>, std::vector<Mesh::Slot>, std::owner_less<>> coarse_;
    Mesh::Slot morphed_;
    std::vector<Vec3> points_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace mall
