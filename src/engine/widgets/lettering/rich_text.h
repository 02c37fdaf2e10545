// Reads marked-up UTF-8 into styled characters.
// Tags: <b>, <size=90%>, <size=40>, <color=green>, <color=#FF5151>, each with its closing tag, and <br>.
// Anything else between angle brackets is ordinary text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace mall {

struct CharacterStyle {
    float SizeAt(float fontSize) const { return fixedSize.value_or(fontSize * relativeSize); }

    float relativeSize = 1;
    std::optional<float> fixedSize;
    std::optional<Color> color;
    bool bold = false;
};

struct StyledCharacter {
    char32_t letter = 0;  // 0 for an emoji
    std::string emoji;    // the whole sequence, with its joiners and modifiers
    CharacterStyle style;
};

// Malformed UTF-8 and characters that neither typeface has become question marks.
std::vector<StyledCharacter> ParseRichText(std::string_view text, bool readTags = true);

}  // namespace mall
