// The game's two typefaces: rounded letters and colour emoji. Lengths are in ems, so they scale with the font size.
// The files are opened on first use; a missing one throws, naming the package to install.
#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math.h"

namespace mall::font {

constexpr float kLineHeight = 1.2f;
// Baseline to the top of the line, placed so that capitals and digits sit in the line's middle.
constexpr float kAscent = 0.95f;
constexpr float kCapHeight = 0.7f;
constexpr float kEmojiSide = 1.15f;

// How far every edge of a letter is pushed out: the typeface's own bold is too thin for a game.
constexpr float Weight(bool bold) { return bold ? 0.026f : 0.01f; }

// The signed distance to a letter's edge, positive inside. One field serves every size, weight and outline.
struct DistanceField {
    static constexpr float kCellsPerEm = 128;
    static constexpr float kReach = 0.25f;  // how far outside the letter the field extends

    // `point` is measured from the pen on the baseline, Y up.
    float At(Vec2 point) const;

    Vec2 inkMin{0}, inkMax{0};  // equal for a blank
    Vec2 topLeft{0};
    int width = 0, height = 0;
    std::vector<float> cells;
};

bool HasLetter(char32_t character);
bool HasEmoji(char32_t character);
float Advance(char32_t letter);
const DistanceField& FieldOf(char32_t letter);
// A square picture, with a dark rim.
TexturePtr DrawEmoji(std::string_view emoji);

}  // namespace mall::font
