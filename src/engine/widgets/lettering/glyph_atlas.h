// Letters as white pictures to tint, drawn when first asked for and packed into shared pages.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

struct Glyph {
    Sprite sprite;  // none for a blank
    Rect area;      // in ems from the pen
};

// The letter with its edges pushed out by `weight` ems, sharp when an em covers `pixelsPerEm`.
const Glyph& GlyphFor(char32_t letter, float weight, float pixelsPerEm);

}  // namespace mall
