/*
 * Turns points in a graphic's own space into vertices of the draw list, faded by the painter's
 * alpha.
 */
#include "engine/widgets/graphic.h"

namespace mall {

DrawVertex Painter::Vertex(Vec2 point, Vec2 uv, Color color) const {
    return {Vec2(toList * Vec4(point, 0, 1)), uv, Pixel::From(color.WithAlpha(color.a * alpha))};
}

void Painter::Stamp(const Sprite& sprite, const Rect& area, Color color) const {
    if (!sprite) return;
    const auto corner = [&](Vec2 share) {
        // Shares run upwards and v is flipped: the bottom left corner takes uvMin.x and uvMax.y.
        return Vertex(area.At(share), glm::mix(sprite.uvMin, sprite.uvMax, Vec2(share.x, 1 - share.y)), color);
    };
    list.AddQuad(sprite.texture, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

}  // namespace mall
