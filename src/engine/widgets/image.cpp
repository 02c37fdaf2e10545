/*
 * Paints a picture as up to nine slices, each cut to the part that the fill lets show. Paint
 * chooses the area and one or two wedges; PaintWedge lays the slices over the whole area and cuts
 * each outline by the wedge's two lines. Texture place and tint are worked out from where each
 * remaining point lies, so a partial fill crops the picture and does not squeeze it.
 */
#include "engine/widgets/image.h"

#include <array>

namespace mall {
namespace {

// The side of a line that is kept.
struct HalfPlane {
    Vec2 through{0};
    Vec2 inward{0};  // zero keeps everything

    // Positive on the kept side. With a zero direction each depth is 0, which Cut counts as kept.
    float Depth(Vec2 point) const { return glm::dot(point - through, inward); }
};

// A convex part of the picture.
using Wedge = std::array<HalfPlane, 2>;

// A rectangle's outline after at most two cuts.
struct Outline {
    // Cutting a convex outline adds at most one point, so four corners become six at most after
    // two cuts.
    std::array<Vec2, 8> points;
    std::size_t count = 0;

    Outline Cut(const HalfPlane& plane) const {
        Outline kept;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 from = points[i], to = points[(i + 1) % count];
            const float fromDepth = plane.Depth(from), toDepth = plane.Depth(to);
            if (fromDepth >= 0) kept.points[kept.count++] = from;
            // Only for ends strictly on opposite sides, so a corner on the line is not added
            // twice. Depths of 3 and -1 put the new point three quarters of the way along.
            if (fromDepth * toDepth < 0)
                kept.points[kept.count++] = glm::mix(from, to, fromDepth / (fromDepth - toDepth));
        }
        return kept;
    }
};

// Between two shares of a turn, clockwise from the top and at most half a turn apart.
Wedge Sector(Vec2 center, float from, float to) {
    // The direction in which the share grows, square to the spoke at that share: at the top, share
    // 0, it points right. The sector lies onward of its first spoke and short of its second.
    const auto onward = [](float share) { return Vec2(std::cos(2 * kPi * share), -std::sin(2 * kPi * share)); };
    return {{{center, onward(from)}, {center, -onward(to)}}};
}

Rect FitInside(const Rect& area, Vec2 shape) {
    const Vec2 room = area.Size() / shape;
    // The tighter side decides: a shape of 50 by 50 in an area of 200 by 100 has room for 4 and 2,
    // and comes out 100 by 100.
    const Vec2 half = shape * std::min(room.x, room.y) / 2.0f;
    return {area.Center() - half, area.Center() + half};
}

// The lines that cut a sprite in nine, from the bottom left.
struct Slices {
    Slices(const Sprite& sprite, const Rect& area, float borderScale) {
        const Vec2 low{sprite.border.left, sprite.border.bottom}, high{sprite.border.right, sprite.border.top};
        const Vec2 room = area.Size() / glm::max(low + high, Vec2(1));
        // Borders of 40 and 40 in a width of 60 shrink to 0.75, so they take 30 each and leave
        // nothing for the middle.
        const float scale = std::min({borderScale, room.x, room.y});
        points = {area.min, area.min + low * scale, area.max - high * scale, area.max};

        // Bottom and top are swapped so that moving up the rectangle moves up the picture, in step
        // with the points.
        const Rect uv{{sprite.uvMin.x, sprite.uvMax.y}, {sprite.uvMax.x, sprite.uvMin.y}};
        const Vec2 pixels = glm::max(sprite.Size(), Vec2(1));
        uvs = {uv.min, uv.At(low / pixels), uv.At(1.0f - high / pixels), uv.max};
    }

    static Rect Cell(const std::array<Vec2, 4>& lines, int column, int row) {
        return {{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
    }

    std::array<Vec2, 4> points;
    std::array<Vec2, 4> uvs;
};

void PaintWedge(const Image& image, const Painter& painter, const Sprite& sprite, const Rect& area,
                const Wedge& wedge) {
    const Slices slices(sprite, area, image.borderScale);
    for (int slice = 0; slice < 9; ++slice) {
        const Rect cell = Slices::Cell(slices.points, slice % 3, slice / 3);
        const Rect uv = Slices::Cell(slices.uvs, slice % 3, slice / 3);
        // Without a border only the middle cell has a size. Skipping the others also avoids
        // dividing by zero below.
        if (cell.Size().x <= 0 || cell.Size().y <= 0) continue;

        const Outline whole{{cell.min, cell.At({1, 0}), cell.max, cell.At({0, 1})}, 4};
        const Outline shown = whole.Cut(wedge[0]).Cut(wedge[1]);
        std::array<DrawVertex, whole.points.size()> vertices;
        for (std::size_t i = 0; i < shown.count; ++i) {
            const Vec2 point = shown.points[i];
            // Measured over the whole area, not the cell, so that the gradient runs on unbroken
            // across the slices.
            const Color tint = Lerp(image.bottomTint, kWhite, InverseLerp(area.min.y, area.max.y, point.y));
            vertices[i] = painter.Vertex(point, uv.At((point - cell.min) / cell.Size()), image.color * tint);
        }
        if (shown.count >= 3) painter.list.AddFan(sprite.texture, std::span(vertices).first(shown.count));
    }
}

}  // namespace

void Image::Paint(const Painter& painter) const {
    if (fillAmount <= 0) return;
    const Sprite& shown = sprite.Resolve();
    const Rect area = preserveAspect && shown ? FitInside(rect().LocalRect(), shown.Size()) : rect().LocalRect();
    const auto paint = [&](const Wedge& wedge) { PaintWedge(*this, painter, shown, area, wedge); };
    // An empty wedge has two zero directions and cuts nothing.
    if (fillAmount >= 1) return paint({});

    switch (fillMethod) {
        case FillMethod::LeftToRight: return paint({{{area.At({fillAmount, 0}), {-1, 0}}}});
        case FillMethod::RightToLeft: return paint({{{area.At({1 - fillAmount, 0}), {1, 0}}}});
        case FillMethod::BottomToTop: return paint({{{area.At({0, fillAmount}), {0, -1}}}});
        case FillMethod::Clockwise:
            paint(Sector(area.Center(), 0, std::min(fillAmount, 0.5f)));
            // More than half a turn is not convex, so it takes a second sector: 0.75 is painted as
            // 0 to 0.5 and 0.5 to 0.75.
            if (fillAmount > 0.5f) paint(Sector(area.Center(), 0.5f, fillAmount));
    }
}

}  // namespace mall
