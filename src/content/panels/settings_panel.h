// The two screens of GameSettings.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class GameSettings;

namespace panels {

// Fills the body of a panel with the three switches and the version.
void AddSettingsRows(Node& body, GameSettings& settings);
// Fills its canvas, and takes every touch.
Node& AddLoadingCover(Node& canvas);

}  // namespace panels
}  // namespace mall
