// Flat, textured, coloured triangles in painting order: what widgets and sprites boil down to.
// X runs right and Y up. On the screen overlay the unit is a pixel and the origin the bottom left corner; in the world
// a matrix places the list (see RenderQueue::AddFlat). Both faces of a triangle are drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math.h"

namespace mall {

struct DrawVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Pixel color = kWhitePixel;
};

struct ClipRect {
    Vec2 min{0};
    Vec2 max{0};
    bool operator==(const ClipRect&) const = default;
};

class DrawList {
public:
    // A run of indices drawn in one go. Neighbouring additions with the same texture and clip share one.
    struct Command {
        TexturePtr texture;  // none draws plain colour
        std::optional<ClipRect> clip;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // Applies to what is added from now on. Only the screen overlay is clipped.
    std::optional<ClipRect> clip;

    // Triangles that all share the first vertex: any convex outline, or a pie slice.
    void AddFan(const TexturePtr& texture, std::span<const DrawVertex> vertices);
    // The corners go round the quad, in either direction.
    void AddQuad(const TexturePtr& texture, const std::array<DrawVertex, 4>& corners) { AddFan(texture, corners); }
    // Keeps its memory, so a list that is refilled every frame stops allocating.
    void Clear();

    bool Empty() const { return indices_.empty(); }
    std::span<const DrawVertex> Vertices() const { return vertices_; }
    std::span<const std::uint32_t> Indices() const { return indices_; }
    std::span<const Command> Commands() const { return commands_; }

private:
    Command& CommandFor(const TexturePtr& texture);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
};

}  // namespace mall
