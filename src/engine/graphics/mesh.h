// Triangles with a colour at every corner. A mesh is made by a MeshBuilder, never changes, and is shared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/bounds.h"
#include "engine/graphics/texture.h"
#include "engine/math.h"

namespace mall {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Pixel color = kWhitePixel;
    bool glows = false;  // keeps its colour in any light
};

// Its triangles are worked out the first time anything asks for them, which a run that draws nothing seldom does.
class Mesh {
public:
    // The triangles that take one material. For a triangle (a, b, c), cross(b - a, c - a) points out of its front.
    struct Slot {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        // For each blend shape, how far every vertex has moved at full weight.
        std::vector<std::vector<Vec3>> morphs;
    };
    using Recipe = std::function<std::vector<Slot>()>;

    explicit Mesh(Recipe recipe) : recipe_(std::move(recipe)) {}

    const std::vector<Slot>& Slots() const;
    // With every blend shape at rest.
    const Bounds& LocalBounds() const;
    // Holds the mesh at any one blend shape's full weight too.
    const Bounds& Reach() const;

    int BlendShapeCount() const;
    int TriangleCount() const;

private:
    void Make() const;

    mutable Recipe recipe_;  // dropped once followed
    mutable std::vector<Slot> slots_;
    mutable Bounds bounds_;
    mutable Bounds reach_;
};

// A cheaper stand-in where only the outline matters: vertices within one cell of a grid become one.
Mesh::Slot Coarsened(const Mesh::Slot& slot, float cellSize);

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace mall
