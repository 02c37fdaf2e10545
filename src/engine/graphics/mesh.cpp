/*
 * Holds a mesh back until something asks for it: each getter passes through Make, which follows
 * the recipe once and fills the slots and both bounds together. Coarsened stands apart and welds
 * the vertices of a single slot by grid cell.
 */
#include "engine/graphics/mesh.h"

#include <array>
#include <map>

namespace mall {

const std::vector<Mesh::Slot>& Mesh::Slots() const {
    Make();
    return slots_;
}

const Bounds& Mesh::LocalBounds() const {
    Make();
    return bounds_;
}

const Bounds& Mesh::Reach() const {
    Make();
    return reach_;
}

// The call to Slots comes first because it fills slots_; the first slot then answers for the whole
// mesh.
int Mesh::BlendShapeCount() const { return Slots().empty() ? 0 : static_cast<int>(slots_.front().morphs.size()); }

int Mesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const Slot& slot : Slots()) indices += slot.indices.size();
    return static_cast<int>(indices / 3);
}

void Mesh::Make() const {
    if (!recipe_) return;
    // Emptying recipe_ is what makes later calls return early.
    slots_ = std::exchange(recipe_, nullptr)();
    for (const Slot& slot : slots_) {
        for (std::size_t i = 0; i < slot.vertices.size(); ++i) {
            const Vec3 position = slot.vertices[i].position;
            bounds_.Add(position);
            reach_.Add(position);
            for (const auto& morph : slot.morphs) reach_.Add(position + morph[i]);
        }
    }
}

Mesh::Slot Coarsened(const Mesh::Slot& slot, float cellSize) {
    Mesh::Slot coarse;
    std::map<std::array<float, 3>, std::uint32_t> vertexOfCell;
    std::vector<std::uint32_t> mergedInto;
    std::vector<float> members;
    for (const MeshVertex& vertex : slot.vertices) {
        const Vec3 cell = glm::floor(vertex.position / cellSize);
        const auto [entry, isNew] = vertexOfCell.try_emplace({cell.x, cell.y, cell.z}, coarse.vertices.size());
        // The first vertex in a cell lends its normal, uv and colour; only the position is
        // averaged.
        if (isNew) {
            coarse.vertices.push_back(vertex);
            members.push_back(0);
        }
        Vec3& mean = coarse.vertices[entry->second].position;
        // A running mean: positions 0, 3 and 6 take it to 0, 1.5 and 3.
        mean += (vertex.position - mean) / ++members[entry->second];
        mergedInto.push_back(entry->second);
    }
    for (std::size_t i = 0; i < slot.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return mergedInto[slot.indices[i + k]]; };
        const std::uint32_t a = corner(0), b = corner(1), c = corner(2);
        // A triangle with two corners in one cell has no area left.
        if (a != b && b != c && c != a) coarse.indices.insert(coarse.indices.end(), {a, b, c});
    }
    return coarse;
}

}  // namespace mall
