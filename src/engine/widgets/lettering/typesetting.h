// Breaks styled characters into lines and measures them. Lengths are in the font size's units.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/widgets/lettering/rich_text.h"

namespace mall {

struct TypesetLine {
    std::size_t begin = 0, end = 0;  // indices of its characters, without the break that ended it
    float width = 0;
    float fontSize = 0;  // of its largest character
};

struct TypesetText {
    std::vector<TypesetLine> lines;
    Vec2 size{0};
    bool splitsAWord = false;
};

// How far the pen moves for this character.
float AdvanceOf(const StyledCharacter& character, float fontSize);

// Lines end at line feeds, and at the last space before `maxWidth`; a word too long for a line is split.
TypesetText Typeset(std::span<const StyledCharacter> characters, float fontSize, float maxWidth);

// The largest size in the range at which the text fits the box with its words whole, or else `smallest`.
float FitFontSize(std::span<const StyledCharacter> characters, Vec2 box, bool wrap, float smallest, float largest);

}  // namespace mall
