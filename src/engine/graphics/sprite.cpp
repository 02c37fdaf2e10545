#include "engine/graphics/sprite.h"

#include <map>

#include "engine/per_run.h"

namespace mall::sprites {
namespace {

constexpr int kSize = 128;
constexpr float kPixel = 2.0f / kSize;
constexpr float kRim = 1 - kPixel;

// How solid a shape is at a point of the square from (-1, -1) to (1, 1).
using Coverage = float (*)(Vec2 point);

Sprite Painted(Coverage coverage) {
    static PerRun<std::map<Coverage, TexturePtr>> textures;
    TexturePtr& texture = (*textures)[coverage];
    if (!texture) {
        texture = Texture::Paint(kSize, kSize, {.mipmaps = true},
                                 [&](Vec2 uv) { return kWhite.WithAlpha(coverage(uv * 2.0f - 1.0f)); });
    }
    return {texture};
}

// Turns a distance outside an edge into a coverage that fades over one pixel.
float Inside(float distance) { return Clamp01(0.5f - distance / kPixel); }

}  // namespace

Sprite Disc() {
    return Painted([](Vec2 p) { return Inside(glm::length(p) - kRim); });
}

Sprite Ring() {
    constexpr float kHalfWidth = 0.11f;
    return Painted([](Vec2 p) { return Inside(std::abs(glm::length(p) - kRim + kHalfWidth) - kHalfWidth); });
}

Sprite Sparkle() {
    return Painted(
        [](Vec2 p) { return Inside((std::pow(std::abs(p.x), 0.6f) + std::pow(std::abs(p.y), 0.6f) - 1) / 2); });
}

Sprite RoundedSquare() {
    constexpr float kRadius = 0.5f;
    constexpr float kCorner = kRadius / kPixel + 1;
    Sprite sprite =
        Painted([](Vec2 p) { return Inside(glm::length(glm::max(glm::abs(p) - kRim + kRadius, 0.0f)) - kRadius); });
    sprite.border = {kCorner, kCorner, kCorner, kCorner};
    return sprite;
}

}  // namespace mall::sprites
