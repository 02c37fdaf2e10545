// The panel that a tap on an island opens.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class IslandPanel;

namespace panels {

struct IslandPanelParts {
    IslandPanel& panel;
    Node& closeButton;
};

// It starts inactive. Its prizes fly from `prizeSpot`, in the world.
IslandPanelParts AddIslandPanel(Node& canvas, Node& prizeSpot);

}  // namespace panels
}  // namespace mall
