// The parts of a map's HUD. prefabs::AddInterface puts them together.
#pragma once

#include "content/panels/kit/pieces.h"
#include "core/kinds/economy_types.h"

namespace mall {

class Animator;
class Pool;
class UIElementMover;
class UIHeader;

namespace panels {

Picture CurrencyIcon(CurrencyType currency);

// The level bar and the map's name on the left, and the three currencies on the right.
UIHeader& AddHeader(Node& canvas);
// A column of side buttons that hangs from a top corner, below the header.
Node& AddSideColumn(Node& canvas, std::string name, Vec2 corner);
// Starts inactive. It takes no touches: that is left to the panel before it.
Animator& AddDimmer(Node& popupHost);
// Also gives the pool the icons that fly.
UIElementMover& AddIconMover(Node& canvas, Pool& pool);

}  // namespace panels
}  // namespace mall
