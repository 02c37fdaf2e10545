// The desktop program from its command line to its exit status.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

namespace mall {

// Tells the player why the game does not start, where standard error may be seen by nobody: started from a menu.
using ShowRefusal = std::function<void(const std::string& message)>;

// In a window of its own, over whatever is on the screen. Nothing happens where no window can be shown.
void ShowRefusalInAWindow(const std::string& message);

// Reads the command line and plays in a window until the player quits. A game that cannot start says why on standard
// error, and to `show`, and gives EXIT_FAILURE; a mistake on the command line is only printed.
int RunDesktop(int argc, const char* const* argv, const std::function<void(Engine&)>& installGame,
               const ShowRefusal& show);

}  // namespace mall
