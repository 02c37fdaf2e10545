/*
 * Gathers fans into shared vertex and index arrays, opening a new command whenever the texture or
 * clip differs from the last one's.
 */
#include "engine/graphics/draw_list.h"

namespace mall {

void DrawList::AddFan(const TexturePtr& texture, std::span<const DrawVertex> vertices) {
    if (vertices.size() < 3) return;
    // Must come before the indices are added, as a new command starts at their current count.
    CommandFor(texture).indexCount += 3 * (vertices.size() - 2);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Four corners give 0, 1, 2 and 0, 2, 3.
    for (std::uint32_t i = 2; i < vertices.size(); ++i) {
        indices_.insert(indices_.end(), {first, first + i - 1, first + i});
    }
}

void DrawList::Clear() {
    clip.reset();
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

DrawList::Command& DrawList::CommandFor(const TexturePtr& texture) {
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip) {
        commands_.push_back({texture, clip, static_cast<std::uint32_t>(indices_.size())});
    }
    return commands_.back();
}

}  // namespace mall
