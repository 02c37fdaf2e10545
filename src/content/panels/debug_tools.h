#pragma once

namespace mall {

namespace panels {

// The testers' console, cheats and save download, for the rest of the run. Only a remote value brings them into view.
void AddDebugTools();

}  // namespace panels
}  // namespace mall
