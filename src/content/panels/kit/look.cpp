/*
 * Paints the kit's own shapes and signs into square textures, by computing a colour for each uv.
 * The paint functions first move the point into -1..1 coordinates, then measure how deep it lies
 * within an edge; for crisp edges, Inside turns that depth into a blend about one pixel wide. Mask
 * makes white sprites that differ only in alpha, so that an image's colour can tint them, while
 * Swatch and the two icons bring colours of their own.
 */
#include "content/panels/kit/look.h"

namespace mall::panels {
namespace {

constexpr int kSide = 128;
// One pixel in shape coordinates: 2 / 128 = 0.015625. Inside divides by it, so a shape that uses
// Inside has to be painted at kSide, or its soft edge is no longer one pixel wide.
constexpr float kPixel = 2.0f / kSide;

// Shapes are described in -1..1, Y up.
Vec2 Centered(Vec2 uv) { return {2 * uv.x - 1, 1 - 2 * uv.y}; }

// Takes a plain function pointer, so a lambda passed here cannot capture. The clamp is needed
// because Inside grows far beyond 0..1 away from an edge.
Sprite Mask(float (*opacity)(Vec2 point), Sprite::Border border = {}, int side = kSide) {
    const auto paint = [opacity](Vec2 uv) { return kWhite.WithAlpha(Clamp01(opacity(Centered(uv)))); };
    return {.texture = Texture::Paint(side, side, {.mipmaps = true}, paint), .border = border};
}

// The opacity at this depth inside a crisp edge.
float Inside(float depth) { return depth / kPixel + 0.5f; }

// How deep the point lies inside a box with rounded corners; negative outside.
float DepthInRoundBox(Vec2 point, Vec2 center, Vec2 half, float radius) {
    // Positive parts of `beyond` lie in a corner's or side's rounding zone, where the first two
    // terms measure from the rounding's centre. Further in, both parts are negative and the last
    // term adds the remaining depth: half {0.8, 0.76} with radius 0.22 gives 0.22 + 0.54 = 0.76 at
    // the centre.
    const Vec2 beyond = glm::abs(point - center) - half + radius;
    return radius - glm::length(glm::max(beyond, Vec2(0))) - std::min(std::max(beyond.x, beyond.y), 0.0f);
}

// Projects the point onto the segment and clamps to its ends, which gives strokes round caps. The
// two ends must differ, since their squared distance is the divisor.
float DistanceToStroke(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    return glm::distance(point, from + way * Clamp01(glm::dot(point - from, way) / glm::dot(way, way)));
}

// A disc of a two-coloured pattern in a rim of a third colour; `second` says where the second colour shows.
Sprite Swatch(bool (*second)(Vec2 point), Color first, Color other, Color rim) {
    constexpr float kRim = 0.86f;
    const auto paint = [=](Vec2 uv) {
        const Vec2 point = Centered(uv);
        const float distance = glm::length(point);
        const Color inner = second(point) ? other : first;
        const Color color = Lerp(inner, rim, Inside(distance - kRim));
        return color.WithAlpha(Clamp01(Inside(1 - distance)));
    };
    return {.texture = Texture::Paint(kSide, kSide, {.mipmaps = true}, paint)};
}

}  // namespace

namespace shapes {

Sprite ClassicSwatch() {
    // Compares with 0 and not with 1, because the remainder of a negative odd sum is -1: p =
    // {-0.1, 0.1} gives -1 + 0, an odd check.
    return Swatch([](Vec2 p) { return (int(std::floor(p.x * 3)) + int(std::floor(p.y * 3))) % 2 != 0; },
                  Color::Hex(0xFFF4DE), Color::Hex(0xF4A28E), Color::Hex(0xC9623F));
}

Sprite ModernSwatch() {
    return Swatch([](Vec2 p) { return int(std::floor((p.x + p.y) * 3 + 8)) % 2 != 0; }, Color::Hex(0xF8FAFF),
                  Color::Hex(0xBAC5D4), Color::Hex(0x353A52));
}

Sprite DeluxeSwatch() {
    return Swatch(
        [](Vec2 p) {
            const float x = p.x * 2.5f + 8, y = p.y * 2.5f + 8;
            // Diamonds sit where both x and y are whole, 1 / 2.5 = 0.4 apart in shape coordinates,
            // and the sum of the two distances gives them their slanted sides.
            return std::abs(x - std::round(x)) + std::abs(y - std::round(y)) < 0.32f;
        },
        Color::Hex(0xF5BC3C), Color::Hex(0xFFF0B8), Color::Hex(0xB8791A));
}

// For stretching Round and Blur over boxes: of 128 pixels the two borders take 126, leaving 2 in
// the middle to stretch.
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
        // At half the radius fade is 0.5, so a ray gets 0.5 * 1.5 = 0.75 and the gap between rays
        // 0.25.
        return fade * (ray + fade);
    };
    // Twice the usual side is possible because this shape does not use Inside.
    return Mask(opacity, {}, 2 * kSide);
}

Sprite RibbonTail() {
    // The cloth starts at x = -0.45 in the middle and at x = -1 along the top and bottom, which
    // cuts the notch.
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
    // Taking the absolute value folds all four quarters onto one, so a single stroke draws all
    // four arms.
    return Mask([](Vec2 point) { return Inside(0.27f - DistanceToStroke(glm::abs(point), {0, 0}, {0.65f, 0.65f})); });
}

}  // namespace shapes

// A white screen with a play triangle.
Sprite icons::DrawVideoSign() {
    const auto paint = [](Vec2 uv) {
        const Vec2 point = Centered(uv);
        const float screen = 0.36f - glm::length(glm::max(glm::abs(point) - Vec2(0.6f, 0.42f), Vec2(0)));
        // The smallest of three distances to straight sides: the left one stands at x = -0.26, and
        // the slanted two meet at x = 0.42.
        const float triangle = std::min(point.x + 0.26f, 0.21f - 0.5f * point.x - 0.866f * std::abs(point.y));
        const Color face = Lerp(kWhite, tones::kAd.edge, Inside(triangle));
        return Lerp(colors::kInk, face, Inside(screen - 0.11f)).WithAlpha(Clamp01(Inside(screen)));
    };
    return {.texture = Texture::Paint(kSide, kSide, {.mipmaps = true}, paint)};
}

// A page of a wall calendar: a red band with two rings, and rows of days with today marked. It shows no date, so
// it is right on any day.
Sprite icons::DrawCalendar() {
    // The vectors are static because the lambda captures nothing yet binds them to references; the
    // plain numbers are only read as constants.
    static constexpr Vec2 kPageCenter{0, -0.1f}, kPageHalf{0.8f, 0.76f};
    constexpr float kOutline = 0.09f, kBandBottom = 0.3f;
    constexpr int kColumns = 4, kRows = 3;
    static constexpr Vec2 kCellHalf{0.13f, 0.1f};
    static constexpr Vec2 kFirstCell{-0.5f, 0.04f}, kCellStep{1.0f / 3, -0.3f};
    constexpr int kToday = 6;
    const auto paint = [](Vec2 uv) {
        const Vec2 point = Centered(uv);
        const float page = DepthInRoundBox(point, kPageCenter, kPageHalf, 0.22f);
        Color face = point.y > kBandBottom ? tones::kAlert.face : kWhite;
        face = Lerp(face, tones::kAlert.edge, Inside(std::min(point.y - kBandBottom, kBandBottom + 0.07f - point.y)));
        for (int cell = 0; cell < kColumns * kRows; ++cell) {
            // Cells count from the top left, and the negative step in y leads downwards. Cell 6 is
            // column 2, row 1, both from 0.
            const Vec2 center = kFirstCell + kCellStep * Vec2(cell % kColumns, cell / kColumns);
            const Color day = cell == kToday ? tones::kAlert.face : tones::kPlain.edge;
            face = Lerp(face, day, Inside(DepthInRoundBox(point, center, kCellHalf, 0.05f)));
        }
        Color color = Lerp(colors::kInk, face, Inside(page - kOutline));
        float opacity = Inside(page);
        for (const float x : {-0.4f, 0.4f}) {
            const float ring = DepthInRoundBox(point, {x, 0.7f}, {0.09f, 0.2f}, 0.09f);
            color = Lerp(color, colors::kInk, Inside(ring));
            color = Lerp(color, tones::kPlain.edge, Inside(ring - 0.05f));
            // The rings reach y = 0.9 while the page ends at 0.66, so without this their upper
            // parts would be cut off.
            opacity = std::max(opacity, Clamp01(Inside(ring)));
        }
        return color.WithAlpha(Clamp01(opacity));
    };
    return {.texture = Texture::Paint(kSide, kSide, {.mipmaps = true}, paint)};
}

}  // namespace mall::panels
