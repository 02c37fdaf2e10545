#include "content/panels/kit/look.h"

namespace mall::panels::shapes {
namespace {

constexpr int kSide = 128;
constexpr float kPixel = 2.0f / kSide;
constexpr Sprite::Border kCorners{kCornerPixels, kCornerPixels, kCornerPixels, kCornerPixels};

// `opacity` is asked about points in -1..1, Y up.
Sprite Mask(float (*opacity)(Vec2 point), Sprite::Border border = {}, int side = kSide) {
    const auto paint = [opacity](Vec2 uv) { return kWhite.WithAlpha(Clamp01(opacity({2 * uv.x - 1, 1 - 2 * uv.y}))); };
    return {.texture = Texture::Paint(side, side, {.mipmaps = true}, paint), .border = border};
}

// The opacity at this depth inside a crisp edge.
float Inside(float depth) { return depth / kPixel + 0.5f; }

float DistanceToStroke(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    return glm::distance(point, from + way * Clamp01(glm::dot(point - from, way) / glm::dot(way, way)));
}

}  // namespace

Sprite Round() {
    return Mask([](Vec2 point) { return Inside(1 - glm::length(point)); }, kCorners);
}

Sprite Blur() {
    return Mask([](Vec2 point) { return glm::smoothstep(0.0f, 1.0f, 1 - glm::length(point)); }, kCorners);
}

Sprite Sunburst() {
    constexpr float kRays = 12;
    const auto opacity = [](Vec2 point) {
        const float ray = glm::smoothstep(-0.15f, 0.15f, std::cos(std::atan2(point.y, point.x) * kRays));
        const float fade = Clamp01(1 - glm::length(point));
        return fade * (ray + fade);
    };
    return Mask(opacity, {}, 2 * kSide);
}

Sprite RibbonTail() {
    return Mask([](Vec2 point) { return Inside(0.8f * (point.x + 0.45f + 0.55f * std::abs(point.y))); });
}

Sprite Tick() {
    return Mask([](Vec2 point) {
        constexpr Vec2 kKnee{-0.22f, -0.48f};
        return Inside(0.24f - std::min(DistanceToStroke(point, {-0.7f, 0}, kKnee),
                                       DistanceToStroke(point, kKnee, {0.7f, 0.52f})));
    });
}

Sprite Cross() {
    return Mask([](Vec2 point) { return Inside(0.27f - DistanceToStroke(glm::abs(point), {0, 0}, {0.65f, 0.65f})); });
}

Sprite Play() {
    return Mask([](Vec2 point) {
        return Inside(std::min(point.x + 0.6f, 0.45f - 0.5f * point.x - 0.866f * std::abs(point.y)));
    });
}

}  // namespace mall::panels::shapes
