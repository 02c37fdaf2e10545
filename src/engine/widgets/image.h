#pragma once

#include <optional>

#include "engine/widgets/graphic.h"
#include "engine/widgets/picture.h"

namespace mall {

enum class FillMethod { LeftToRight, RightToLeft, BottomToTop, Clockwise };

// A tinted picture, or with none a plain rectangle. A sprite with a border is drawn in nine slices.
class Image final : public Graphic {
public:
    Picture sprite;
    // How much of it shows, 0..1. A clockwise fill starts at the top.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::LeftToRight;
    // Units for each pixel of the border. Corners shrink evenly where they would not fit.
    float borderScale = 1;
    bool preserveAspect = false;
    // Multiplies the colour more and more towards the lower edge.
    Color bottomTint;

    void Paint(const Painter& painter) const override;
};

}  // namespace mall
