/*
 * Lays out a text on demand and paints its letters and emoji as stamps. LaidOut parses, fits and
 * typesets, then caches the result in `layout_`; measuring and painting both read it there, so
 * they agree. ForEachCharacter turns the cached lines into pen positions, and Paint runs it once
 * for the outlines, if there are any, and once for the fills.
 */
#include "engine/widgets/text.h"

#include <limits>

#include "engine/text/strings.h"
#include "engine/widgets/lettering/font.h"
#include "engine/widgets/lettering/glyph_atlas.h"
#include "engine/widgets/picture.h"

namespace mall {

std::string Text::PlainText() const {
    std::string plain;
    for (const StyledCharacter& character : LaidOut().characters) {
        if (character.letter) AppendUtf8(plain, character.letter);
        plain += character.emoji;
    }
    return plain;
}

Vec2 Text::PreferredSize() const { return LaidOut().preferredSize; }

// The reference points into the cache, so a later call after a change overwrites what it shows.
// Colours, outline and alignment are not part of the comparison, because they matter only when
// painting.
const Text::Layout& Text::LaidOut() const {
    // The minimum is capped at `fontSize`: 32 with a minimum of 40 gives 32 for both. Without
    // autoSize the two are equal, so changing `fontSizeMin` causes no new layout.
    const Frame frame{rect().Size(), fontSize, autoSize ? std::min(fontSizeMin, fontSize) : fontSize,
                      wrap,          richText, bold};
    if (frame == layout_.frame && text == layout_.text) return layout_;

    std::vector<StyledCharacter> characters = ParseRichText(text, richText);
    // Or-ing keeps the bold set by a tag when the field is off.
    for (StyledCharacter& character : characters) character.style.bold |= bold;
    const float maxWidth = wrap ? frame.box.x : std::numeric_limits<float>::infinity();
    const float size = autoSize ? FitFontSize(characters, frame.box, wrap, frame.smallest, frame.largest) : fontSize;
    // Typeset twice: at the full `fontSize` for the preferred size, and at the fitted size for the
    // lines that are drawn.
    layout_ = {text,       frame,
               characters, Typeset(characters, fontSize, maxWidth).size,
               size,       Typeset(characters, size, maxWidth)};
    return layout_;
}

// Gives each character with its pen position and its font size.
template <class Visit>
void Text::ForEachCharacter(Visit visit) const {
    const Layout& layout = LaidOut();
    const Vec2 pinned = rect().LocalRect().At(alignment);
    float top = pinned.y + layout.lines.size.y * (1 - alignment.y);
    for (const TypesetLine& line : layout.lines.lines) {
        Vec2 pen{pinned.x - line.width * alignment.x, top - line.fontSize * font::kAscent};
        for (const StyledCharacter& character :
             std::span(layout.characters).subspan(line.begin, line.end - line.begin)) {
            visit(character, pen, character.style.SizeAt(layout.fontSize));
            pen.x += AdvanceOf(character, layout.fontSize);
        }
        top -= line.fontSize * font::kLineHeight;
    }
}

void Text::Paint(const Painter& painter) const {
    const auto stampLetter = [&](const StyledCharacter& character, Vec2 pen, float size, float swell, Color ink) {
        if (!character.letter) return;
        const float weight = font::Weight(character.style.bold);
        const Glyph& glyph = GlyphFor(character.letter, weight + swell, size * painter.pixelsPerUnit);
        // Shifts by the weight without the swell, so that an outline and its fill stay on the same
        // spot.
        pen.x += weight * size;
        painter.Stamp(glyph.sprite, {pen + glyph.area.min * size, pen + glyph.area.max * size}, ink);
    };

    // All outlines go first, so that none cuts into the letter before it.
    if (outlineWidth > 0) {
        ForEachCharacter([&](const StyledCharacter& character, Vec2 pen, float size) {
            const Color ink = outlineColor.WithAlpha(outlineColor.a * color.a);
            stampLetter(character, pen, size, outlineWidth, ink);
            if (outlineDrop > 0) stampLetter(character, pen - Vec2(0, outlineDrop * size), size, outlineWidth, ink);
        });
    }

    ForEachCharacter([&](const StyledCharacter& character, Vec2 pen, float size) {
        const std::optional<Color> tagged = character.style.color;
        // A tag replaces the colour, but the text's alpha still fades it: 0.5 on both gives 0.25.
        stampLetter(character, pen, size, 0, tagged ? tagged->WithAlpha(tagged->a * color.a) : color);
        if (character.letter) return;
        // Centres the emoji on the height of a capital letter, so it hangs out equally above and
        // below.
        const Vec2 corner = pen + Vec2(0, (font::kCapHeight - font::kEmojiSide) / 2 * size);
        painter.Stamp(Picture::Emoji(character.emoji).Resolve(), {corner, corner + font::kEmojiSide * size},
                      kWhite.WithAlpha(color.a));
    });
}

}  // namespace mall
