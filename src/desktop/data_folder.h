// Where the game keeps its save when it is not told: $XDG_DATA_HOME/mall, else ~/.local/share/mall.
//
// Only absolute folders are taken from the environment. A relative one would put the save under whichever folder the
// game was started from, so that a launch from another folder would be a new game.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mall {

// What the choice reads from the machine, handed in so that a test can be any machine.
struct DataFolderSources {
    // An environment variable; nothing when it is unset.
    std::function<std::optional<std::string>(const char* name)> environment;
    // This user's home folder in the user database; nothing when it has none.
    std::function<std::optional<std::string>()> userDatabaseHome;
};

struct DataFolderChoice {
    std::filesystem::path folder;       // empty when there is none: the game must not start
    std::vector<std::string> warnings;  // the settings passed over, and why
    std::string refusal;                // why there is none, for the player
};

// A folder given on the command line stands as it is, and an empty one is refused. Without one, XDG_DATA_HOME when it
// is absolute, else the home folder (HOME when it is absolute, else the user database's) with .local/share.
DataFolderChoice ChooseDataFolder(const std::optional<std::filesystem::path>& given, const DataFolderSources& machine);

// getenv and the user database of the user that runs the game.
DataFolderSources ThisMachine();

}  // namespace mall
