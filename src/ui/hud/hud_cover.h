// The pieces of the HUD that hide the world behind them: the header's counters and the columns of side buttons.
// Labels that float over the world ask where they are, and keep out from under them.
#pragma once

#include <vector>

#include "engine/widgets/rect_transform.h"

namespace mall {

// Goes on a node of a screen canvas. While its node is active, everything drawn below it counts as one cover.
class HudCover final : public Component {
public:
    // On the screen, in pixels from the bottom left corner: the box around each image and text drawn in the active
    // covers, as they stood when first asked in this frame.
    static const std::vector<Rect>& Areas();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mall
