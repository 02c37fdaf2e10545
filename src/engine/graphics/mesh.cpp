#include "engine/graphics/mesh.h"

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

int Mesh::BlendShapeCount() const { return Slots().empty() ? 0 : static_cast<int>(slots_.front().morphs.size()); }

int Mesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const Slot& slot : Slots()) indices += slot.indices.size();
    return static_cast<int>(indices / 3);
}

void Mesh::Make() const {
    if (!recipe_) return;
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

}  // namespace mall
