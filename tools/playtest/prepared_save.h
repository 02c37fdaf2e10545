// Shortcuts to later parts of the game, written into the save before a launch. The maps must be installed.
#pragma once

namespace mall {

// Has passed the doors of the maps before this one, and starts on it. On a save that has gone further, only travels
// there. Throws for a map that does not exist.
void SaveAsHavingReached(int mapIndex);
// Owns everything on the current map, with the first option wherever there was a choice, and has had its lessons.
void SaveAsOwningAll();

}  // namespace mall
