// A rectangle of a texture. A plain value: copy it freely. The default one is "no sprite" and tests false.
#pragma once

#include "engine/graphics/texture.h"
#include "engine/math.h"

namespace mall {

struct Sprite {
    // The edges, in pixels, that keep their size when the sprite is drawn in nine slices.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };

    TexturePtr texture;
    Vec2 uvMin{0, 0};  // top left
    Vec2 uvMax{1, 1};  // bottom right
    Border border;
    float pixelsPerUnit = 100;

    // In pixels; zero without a texture.
    Vec2 Size() const { return texture ? (uvMax - uvMin) * Vec2(texture->Width(), texture->Height()) : Vec2(0); }

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite&) const = default;
};

// White shapes to tint, made once per run.
namespace sprites {
Sprite Disc();
Sprite Ring();
Sprite Sparkle();
Sprite RoundedSquare();  // has a border, so it stretches to any size
}  // namespace sprites

}  // namespace mall
