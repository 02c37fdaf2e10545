/*
 * Binds most options straight to fields of the caller's PlaytestOptions, so that parsing writes
 * there directly. The time and the size go through reader functions instead, since their text has
 * to be converted or split over two fields. The parser holds on to these fields by reference, so
 * the options must outlive the parse.
 */
#include "playtest/command_line.h"

#include "engine/text/date_time.h"
#include "engine/text/numbers.h"

namespace mall {
namespace {

void ReadTime(const std::string& text, AppSettings& settings) {
    const std::optional<DateTime> time = DateTime::Parse(text);
    if (!time) throw CLI::ValidationError("--now", "expected a time such as 2026-01-31T12:00:00Z");
    // DateTime is turned into a plain number here: the seconds from the Unix epoch to the given
    // time.
    settings.launchUnixSeconds = (*time - DateTime::FromUnixSeconds(0)).TotalSeconds();
}

void ReadSize(const std::string& text, AppSettings& settings) {
    // With no x, find gives npos, which min turns into the length of the text. So "540x960" splits
    // at 3 into 540 and 960, while "540" has no second part and gets height 0. Text that is not a
    // number becomes 0 too, and the one check below refuses them all.
    const std::size_t cross = std::min(text.find('x'), text.size());
    settings.screenWidth = ParseInt(text.substr(0, cross)).value_or(0);
    settings.screenHeight = cross < text.size() ? ParseInt(text.substr(cross + 1)).value_or(0) : 0;
    if (std::min(settings.screenWidth, settings.screenHeight) <= 0) {
        throw CLI::ValidationError("--size", "expected a size such as 540x960");
    }
}

}  // namespace

void DeclareOptions(CLI::App& commandLine, PlaytestOptions& options) {
    AppSettings& app = options.app;
    // The callback runs during the parse, after this function has returned, so it copies the
    // function pointer and refers only to the caller's settings.
    const auto addRead = [&](const char* name, void (*read)(const std::string&, AppSettings&), const char* help) {
        return commandLine.add_option_function<std::string>(
            name, [read, &app](const auto& text) { read(text, app); }, help);
    };
    // An empty folder would be no save at all, where the game plays with none only when it is given none.
    const CLI::Validator notEmpty(
        [](const std::string& text) { return text.empty() ? std::string("the folder is empty") : std::string(); }, "");
    commandLine.add_option("--data-dir", app.dataDir, "Where the game is saved")
        ->type_name("DIR")
        ->required()
        ->check(notEmpty);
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

}  // namespace mall
