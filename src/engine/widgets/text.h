#pragma once

#include <string>
#include <vector>

#include "engine/widgets/graphic.h"
#include "engine/widgets/lettering/typesetting.h"

namespace mall {

// UTF-8 text with colour emoji and the tags of lettering/rich_text.h. Setting a field costs nothing: the text is
// laid out only when it is next drawn or measured.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    // Shrinks from `fontSize`, down to `fontSizeMin`, until the text fits its rectangle.
    bool autoSize = false;
    float fontSizeMin = 12;
    bool wrap = false;
    bool richText = true;
    bool bold = false;
    Vec2 alignment = anchor::kCenter;

    Color outlineColor = kBlack;
    float outlineWidth = 0;  // in ems, at most 0.2
    float outlineDrop = 0;   // in ems: how much further the outline reaches below, like a shadow

    // The text without its tags.
    std::string PlainText() const;
    // The room it takes at `fontSize`, wrapped to the rectangle's width if it wraps.
    Vec2 PreferredSize() const;
    // The size it is drawn at, and the room it then takes.
    float FittedFontSize() const { return LaidOut().fontSize; }
    Vec2 FittedSize() const { return LaidOut().lines.size; }

    void Paint(const Painter& painter) const override;

private:
    // Everything that the layout depends on, other than the text.
    struct Frame {
        Vec2 box{0};
        float largest = 0, smallest = 0;
        bool wrap = false, richText = false, bold = false;
        bool operator==(const Frame&) const = default;
    };

    struct Layout {
        std::string text;
        Frame frame;
        std::vector<StyledCharacter> characters;
        Vec2 preferredSize{0};
        float fontSize = 0;
        TypesetText lines;
    };

    const Layout& LaidOut() const;
    template <class Visit>
    void ForEachCharacter(Visit visit) const;

    mutable Layout layout_;
};

}  // namespace mall
