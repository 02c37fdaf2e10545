// Tells the player, in a notice, what became of their save: that it was damaged and a new game began, that it
// cannot be written, or that it was taken away and written again. Each thing is told once, a moment after a map has
// come up.
#pragma once

#include "engine/scene/component.h"

namespace mall {

class SaveNotices final : public Component {
public:
    static constexpr float kDelaySeconds = 1.5f;  // real time, so that the map is seen first

    void Start() override { StartRoutine(TellInTurn()); }

private:
    Routine TellInTurn();
};

}  // namespace mall
