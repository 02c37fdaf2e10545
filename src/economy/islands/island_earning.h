#pragma once

#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

// One island of the islands map.
class IslandEarning final : public Component {
public:
    // Some island's panel has been opened.
    static inline PerRun<bool> IslandPanelOpened;
};

}  // namespace mall
