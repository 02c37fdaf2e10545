#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/text/date_time.h"
#include "engine/text/numbers.h"
#include "playtest/playtest.h"
#include "playtest/rough/kills.h"
#include "playtest/script.h"

// Mesa keeps some memory in static variables, and is unloaded before LeakSanitizer looks for who holds it.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\n"; }

namespace mall {
namespace {

void ReadTime(const std::string& text, AppSettings& settings) {
    const std::optional<DateTime> time = DateTime::Parse(text);
    if (!time) throw CLI::ValidationError("--now", "expected a time such as 2026-01-31T12:00:00Z");
    settings.launchUnixSeconds = (*time - DateTime::FromUnixSeconds(0)).TotalSeconds();
}

void ReadSize(const std::string& text, AppSettings& settings) {
    const std::size_t cross = std::min(text.find('x'), text.size());
    settings.screenWidth = ParseInt(text.substr(0, cross)).value_or(0);
    settings.screenHeight = cross < text.size() ? ParseInt(text.substr(cross + 1)).value_or(0) : 0;
    if (std::min(settings.screenWidth, settings.screenHeight) <= 0) {
        throw CLI::ValidationError("--size", "expected a size such as 540x960");
    }
}

void DeclareOptions(CLI::App& commandLine, PlaytestOptions& options) {
    AppSettings& app = options.app;
    const auto addRead = [&](const char* name, void (*read)(const std::string&, AppSettings&), const char* help) {
        return commandLine.add_option_function<std::string>(
            name, [read, &app](const auto& text) { read(text, app); }, help);
    };
    commandLine.add_option("--data-dir", app.dataDir, "Where the game is saved")->type_name("DIR")->required();
    commandLine.add_option("--config-dir", app.configDir, "Where its configuration is read (default: data/config)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    commandLine.add_option("--seed", app.seed, "Of the random numbers")->type_name("N");
    addRead("--now", ReadTime, "The wall clock at launch (default: 2026-01-31T12:00:00Z)")->type_name("TIME");
    addRead("--size", ReadSize, "Of the screen (default: 540x960)")->type_name("WxH");
    commandLine.add_option("--log", options.logFile, "Gets every log line")->type_name("FILE");
    commandLine.add_flag("--draw", options.drawEveryFrame, "Draw every frame, off screen");
    commandLine.add_option("--map", options.map, "Start as a player who has reached this map")->type_name("N");
    commandLine.add_flag("--own-all", options.ownAll, "Start as a player who owns all of the map");
    commandLine.add_option("--money", options.money, "Start with this much money")->type_name("N");
    commandLine.add_option("--gems", options.gems, "Start with this many gems")->type_name("N");
}

bool Run(const PlaytestOptions& options, const std::string& scriptName) {
    std::ifstream file;
    if (scriptName != "-") file.open(scriptName);
    if (!file) throw std::runtime_error("Cannot read " + scriptName);

    Playtest game(options);
    const bool passed = RunScript(game, file.is_open() ? file : std::cin, std::cout, std::cerr);
    std::cout << game.Finish() << '\n';
    return passed && Errors::UncaughtCount() == 0;
}

}  // namespace
}  // namespace mall

int main(int argc, char** argv) try {
    mall::PlaytestOptions options;
    std::string script;
    int kills = 0;
    int killMoments = 0;
    CLI::App commandLine("Plays the game without a window, and ends with a line of figures in JSON.", "playtest");
    mall::DeclareOptions(commandLine, options);
    CLI::App& task = *commandLine.add_option_group("Task")->require_option(1);
    task.add_option("SCRIPT", script, "A file of commands, or - for standard input");
    task.add_option("--kills", kills, "Play on through this many kills")
        ->type_name("N")
        ->check(CLI::PositiveNumber.description(""));
    task.add_option("--kill-lessons", killMoments, "Kill a new game at this many moments of its lessons")
        ->type_name("N")
        ->check(CLI::PositiveNumber.description(""));
    commandLine.footer("Commands:\n" + mall::DescribeCommands());
    CLI11_PARSE(commandLine, argc, argv);

    if (killMoments > 0) {
        mall::SweepKillsThroughLessons(options, killMoments, std::cout);
        return EXIT_SUCCESS;
    }
    if (kills == 0) return mall::Run(options, script) ? EXIT_SUCCESS : EXIT_FAILURE;
    mall::PlayThroughKills(options, kills, std::cout);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return EXIT_FAILURE;
}
