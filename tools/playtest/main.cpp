/*
 * Turns the command line into one of three tasks: a script, a run through many kills, or a sweep
 * of kills over the lessons. A script answers with a pass or a failure, while the kill runs throw
 * when something is wrong. Exceptions that leave a task end up in the handlers of main, which
 * print them and make the exit code a failure.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/errors.h"
#include "engine/storage/text_assets.h"
#include "playtest/command_line.h"
#include "playtest/playtest.h"
#include "playtest/rough/kills.h"
#include "playtest/script.h"

// Mesa keeps some memory in static variables, and is unloaded before LeakSanitizer looks for who holds it.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\n"; }

namespace mall {
namespace {

bool Run(const PlaytestOptions& options, const std::string& scriptName) {
    std::istringstream file;
    if (scriptName != "-") {
        const std::optional<std::string> text = ReadTextFile(scriptName);
        if (!text) throw std::runtime_error("There is no script " + scriptName);
        file.str(*text);
    }

    Playtest game(options);
    // A named script has been read whole by now, while - takes its commands from standard input.
    const bool passed = RunScript(game, scriptName != "-" ? file : std::cin, std::cout, std::cerr);
    std::cout << game.Finish() << '\n';
    // Counted after Finish, so an exception that goes uncaught while the game quits fails the run
    // too.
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
    // Exactly one option of this group must be given, so the tasks exclude each other.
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
    // The check on --kills refuses 0, so 0 here means that the option was not given and the task
    // is a script.
    if (kills == 0) return mall::Run(options, script) ? EXIT_SUCCESS : EXIT_FAILURE;
    mall::PlayThroughKills(options, kills, std::cout);
    return EXIT_SUCCESS;
} catch (const std::bad_alloc&) {
    // Printed with no more memory than the text takes.
    std::fprintf(stderr, "playtest: %s\n", mall::kNotEnoughMemory.data());
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return EXIT_FAILURE;
}
