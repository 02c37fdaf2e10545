#include "content/panels/kit/look.h"

namespace mall::panels {
namespace {

constexpr int kSide = 128;
constexpr float kPixel = 2.0f / kSide;

// Shapes are described in -1..1, Y up.
Vec2 Centered(Vec2 uv) { return {2 * uv.x - 1, 1 - 2 * uv.y}; }

Sprite Mask(float (*opacity)(Vec2 point), Sprite::Border border = {}, int side = kSide) {
    const auto paint = [opacity](Vec2 uv) { return kWhite.WithAlpha(Clamp01(opacity(Centered(uv)))); };
    return {.texture = Texture::Paint(side, side, {.mipmaps = true}, paint), .border = border};
}

// The opacity at this depth inside a crisp edge.
float Inside(float depth) { return depth / kPixel + 0.5f; }

float DistanceToStroke(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    return glm::distance(point, from + way * Clamp01(glm::dot(point - from, way) / glm::dot(way, way)));
}

}  // namespace

namespace shapes {

constexpr Sprite::Border kCorners{kCornerPixels, kCornerPixels, kCornerPixels, kCornerPixels};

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

}  // namespace shapes

// A white screen with a play triangle.
Sprite icons::DrawVideoSign() {
    const auto paint = [](Vec2 uv) {
        const Vec2 point = Centered(uv);
        const float screen = 0.36f - glm::length(glm::max(glm::abs(point) - Vec2(0.6f, 0.42f), Vec2(0)));
        const float triangle = std::min(point.x + 0.26f, 0.21f - 0.5f * point.x - 0.866f * std::abs(point.y));
        const Color face = Lerp(kWhite, tones::kAd.edge, Inside(triangle));
        return Lerp(colors::kInk, face, Inside(screen - 0.11f)).WithAlpha(Clamp01(Inside(screen)));
    };
    return {.texture = Texture::Paint(kSide, kSide, {.mipmaps = true}, paint)};
}

}  // namespace mall::panels
