// A whole run of the game in a window, as the desktop program plays it.
#pragma once

#include <functional>

#include "engine/app.h"

namespace mall {

class Engine;

// Claims the save, opens the window, installs the game and plays it until it quits. The save comes first, so that
// a game that cannot have it stops before any window shows. Throws SaveUnavailable and DisplayUnavailable, and
// DisplayLost once the game has quit after losing its window.
void PlayInWindow(const AppSettings& settings, const std::function<void(Engine&)>& installGame);

}  // namespace mall
