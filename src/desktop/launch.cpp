/*
 * RunDesktop fills the settings from this machine, lets the command line override them, chooses
 * the data folder and then plays until the window is done. Each outcome becomes an exit status
 * here. Failures to start go through Refuse, which prints and shows them, while command line
 * mistakes and a lost display are only printed.
 */
#include "desktop/launch.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <random>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/format.h>

#include "desktop/data_folder.h"
#include "desktop/display.h"
#include "desktop/refusal_text.h"
#include "desktop/windowed_game.h"
#include "engine/errors.h"

namespace mall {
namespace {

// The offset is the one in force at the given moment, so it follows summer time. It is counted in
// seconds east of UTC: 19800 gives 330 minutes, and -12600 gives -210. Rounding down keeps times
// before 1970 in their own second.
int UtcOffsetMinutes(double unixSeconds) {
    const auto at = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local{};
    localtime_r(&at, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

AppSettings SettingsOfThisMachine() {
    using namespace std::chrono;
    return {.seed = std::random_device()(),
            .wallClock = [] { return duration<double>(system_clock::now().time_since_epoch()).count(); },
            .utcOffsetMinutes = UtcOffsetMinutes};
}

int Refuse(const std::string& message, const ShowRefusal& show) {
    fmt::print(stderr, "mall: {}\n", message);
    show(message);
    return EXIT_FAILURE;
}

}  // namespace

void ShowRefusalInAWindow(const std::string& message) {
    // Needs no SDL_Init, and fails quietly with no screen to show it on.
    const std::string fitted = FitRefusal(message, RefusalRoomOnScreen());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mall cannot start", fitted.c_str(), nullptr);
}

int RunDesktop(int argc, const char* const* argv, const std::function<void(Engine&)>& installGame,
               const ShowRefusal& show) {
    // Made before the options, because the parser writes straight into its configDir.
    AppSettings settings = SettingsOfThisMachine();
    std::optional<std::filesystem::path> dataDir;
    CLI::App commandLine("Run a mall: serve customers, collect their money, and buy shops and staff.", "mall");
    commandLine
        .add_option("--data-dir", dataDir,
                    "Where the game is saved (default: $XDG_DATA_HOME/mall, else ~/.local/share/mall)")
        ->type_name("DIR");
    // A folder that does not exist is refused during parsing, before any window opens. The empty
    // description keeps the check's own wording out of the help text.
    commandLine
        .add_option("--config-dir", settings.configDir, "Where its configuration is read (default: data/config)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError; exit prints the help and returns 0 for
        // it, and a non-zero status for a mistake.
        return commandLine.exit(error);
    }

    try {
        const DataFolderChoice dataFolder = ChooseDataFolder(dataDir, ThisMachine());
        // Printed before the folder is checked, so that they are seen even when the game is
        // refused.
        for (const std::string& warning : dataFolder.warnings) fmt::print(stderr, "mall: {}\n", warning);
        if (dataFolder.folder.empty()) return Refuse(dataFolder.refusal, show);
        settings.dataDir = dataFolder.folder;
        PlayInWindow(settings, installGame);
        return EXIT_SUCCESS;
    } catch (const std::bad_alloc&) {
        // Stands before the std::exception handler, which would otherwise catch this too and show
        // only its bare what().
        return Refuse(std::string(kNotEnoughMemory), show);
    } catch (const DisplayLost& lost) {
        // Not shown: there is no window to show it in, or the desktop took the game's away.
        fmt::print(stderr, "mall: {}\n", lost.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        return Refuse(error.what(), show);
    }
}

}  // namespace mall
