/*
 * Breaks text into lines greedily and adds up their widths and heights. Typeset alternates between
 * finding where a line ends and measuring it, and FitFontSize runs it at trial sizes. Every width
 * comes from AdvanceOf, so breaking and measuring agree.
 */
#include "engine/widgets/lettering/typesetting.h"

#include <algorithm>
#include <limits>

#include "engine/widgets/lettering/font.h"

namespace mall {
namespace {

// Lets a text fit a box made from its own measure, despite rounding.
constexpr float kFitTolerance = 1.0005f;
// Each halves the range: from 10 to 266, eight leave a gap of 1.
constexpr int kFitBisections = 8;

struct LineBreak {
    std::size_t end;   // of this line
    std::size_t next;  // where the next begins
    bool splitsAWord = false;
};

LineBreak FindBreak(std::span<const StyledCharacter> characters, std::size_t begin, float fontSize, float maxWidth) {
    float width = 0;
    std::optional<LineBreak> atSpace;
    for (std::size_t i = begin; i < characters.size(); ++i) {
        char32_t letter = characters[i].letter;
        if (letter == U'\n') return {i, i + 1};
        width += AdvanceOf(characters[i], fontSize);
        if (letter == U' ') {
            // A run of spaces is one break: with two spaces between "a" and "b", the line ends at
            // 1 and the next begins at 3.
            atSpace = {atSpace && atSpace->next == i ? atSpace->end : i, i + 1};
        } else if (width > maxWidth * kFitTolerance && i > begin) {
            // Reached only past the first character, so a line takes at least one and Typeset
            // can't stall, however narrow the width.
            return atSpace.value_or(LineBreak{i, i, true});
        }
    }
    return {characters.size(), characters.size()};
}

TypesetLine MeasureLine(std::span<const StyledCharacter> characters, std::size_t begin, std::size_t end,
                        float fontSize) {
    // An empty line takes its height from the text's own size; others start at 0, so small text
    // makes a low line.
    TypesetLine line{.begin = begin, .end = end, .fontSize = begin == end ? fontSize : 0};
    for (const StyledCharacter& character : characters.subspan(begin, end - begin)) {
        line.width += AdvanceOf(character, fontSize);
        line.fontSize = std::max(line.fontSize, character.style.SizeAt(fontSize));
    }
    return line;
}

}  // namespace

float AdvanceOf(const StyledCharacter& character, float fontSize) {
    float ems = font::kEmojiSide;
    if (character.letter) ems = font::Advance(character.letter) + 2 * font::Weight(character.style.bold);
    return ems * character.style.SizeAt(fontSize);
}

TypesetText Typeset(std::span<const StyledCharacter> characters, float fontSize, float maxWidth) {
    TypesetText text;
    // A line feed at the very end adds no empty line after it.
    for (std::size_t begin = 0; begin < characters.size();) {
        LineBreak lineBreak = FindBreak(characters, begin, fontSize, maxWidth);
        const TypesetLine& line = text.lines.emplace_back(MeasureLine(characters, begin, lineBreak.end, fontSize));
        text.size = {std::max(text.size.x, line.width), text.size.y + line.fontSize * font::kLineHeight};
        text.splitsAWord |= lineBreak.splitsAWord;
        begin = lineBreak.next;
    }
    return text;
}

float FitFontSize(std::span<const StyledCharacter> characters, Vec2 box, bool wrap, float smallest, float largest) {
    auto fits = [&](float fontSize) {
        TypesetText text = Typeset(characters, fontSize, wrap ? box.x : std::numeric_limits<float>::infinity());
        return !text.splitsAWord && text.size.x <= box.x * kFitTolerance && text.size.y <= box.y * kFitTolerance;
    };
    if (fits(largest)) return largest;
    // `largest` is now a size that failed, and `smallest` moves only to sizes that fit; the
    // original `smallest` is returned untested if none does.
    for (int i = 0; i < kFitBisections; ++i) {
        float middle = (smallest + largest) / 2;
        (fits(middle) ? smallest : largest) = middle;
    }
    return smallest;
}

}  // namespace mall
