#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "content/game.h"
#include "desktop/data_folder.h"
#include "desktop/windowed_game.h"

namespace mall {
namespace {

int UtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

AppSettings SettingsOfThisMachine() {
    using namespace std::chrono;
    return {.seed = std::random_device()(),
            .wallClock = [] { return duration<double>(system_clock::now().time_since_epoch()).count(); },
            .utcOffsetMinutes = UtcOffsetMinutes()};
}

}  // namespace
}  // namespace mall

int main(int argc, char** argv) try {
    mall::AppSettings settings = mall::SettingsOfThisMachine();
    CLI::App commandLine("Run a mall: serve customers, collect their money, and buy shops and staff.", "mall");
    commandLine
        .add_option("--data-dir", settings.dataDir,
                    "Where the game is saved (default: $XDG_DATA_HOME/mall, else ~/.local/share/mall)")
        ->type_name("DIR");
    commandLine
        .add_option("--config-dir", settings.configDir, "Where its configuration is read (default: data/config)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    CLI11_PARSE(commandLine, argc, argv);

    const mall::DataFolderChoice dataFolder = mall::ChooseDataFolder(settings.dataDir, mall::ThisMachine());
    for (const std::string& warning : dataFolder.warnings) fmt::print(stderr, "mall: {}\n", warning);
    if (dataFolder.folder.empty()) {
        fmt::print(stderr, "mall: {}\n", dataFolder.refusal);
        return EXIT_FAILURE;
    }
    settings.dataDir = dataFolder.folder;

    mall::PlayInWindow(settings, mall::InstallGame);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "mall: {}\n", error.what());
    return EXIT_FAILURE;
}
