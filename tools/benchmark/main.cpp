// Measures each fully owned map against the budgets in docs/performance.md.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/scenes/maps.h"
#include "core/save_manager.h"
#include "engine/errors.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "playtest/memory_use.h"
#include "playtest/playtest.h"
#include "tour.h"

namespace mall {
namespace {

constexpr double kLongestLoad = 60;
constexpr double kLongestLeg = 30;
// Game time, which passes much faster than real time here.
constexpr double kSecondsForCrowdsToGather = 300;
constexpr double kHour = 3600;

struct Options {
    std::vector<int> maps;
    bool brief = false;
    int framesPerPicture = 10;
};

// Prints figures beside their budgets.
class Report {
public:
    void Note(std::string_view what, double value) { Print(what, value, ""); }
    // A value that equals its budget still holds, here and in AtLeast.
    void AtMost(std::string_view what, double value, double most) { Judge(what, value, value <= most, "<=", most); }
    void AtLeast(std::string_view what, double value, double least) { Judge(what, value, value >= least, ">=", least); }

    bool AllHeld() const { return allHeld_; }

private:
    void Judge(std::string_view what, double value, bool holds, std::string_view relation, double budget) {
        Print(what, value, fmt::format("{} {}{}", relation, budget, holds ? "" : "  MISSED"));
        // One miss makes the whole report fail, but the measuring goes on so that the other
        // figures are still printed.
        allHeld_ = allHeld_ && holds;
    }

    static void Print(std::string_view what, double value, std::string_view verdict) {
        // Values below 100 get two decimals and larger ones none: 1.5 prints as 1.50, and 812.4 as
        // 812.
        fmt::print("  {:<44}{:>10.{}f}  {}\n", what, value, value < 100 ? 2 : 0, verdict);
        // Shows each figure as soon as it is known, since a run can take long.
        std::fflush(stdout);
    }

    bool allHeld_ = true;
};

double LoadAverage() {
    // Stays 0 if the system gives no figure.
    double lastMinute = 0;
    getloadavg(&lastMinute, 1);
    return lastMinute;
}

// Answers with the share of the stops that were reached. A few are on the forecourt, where only customers go.
double WalkEverywhere(Playtest& game) {
    const std::vector<Vec3> stops = PlanTour();
    // The predicate does the walking, one stop after another. A stop not reached within its time
    // limit is counted as missed, and the walk goes on from there.
    const auto reached = std::ranges::count_if(stops, [&](Vec3 stop) { return game.WalkTo(stop, kLongestLeg); });
    return static_cast<double>(reached) / static_cast<double>(stops.size());
}

// The frame that builds the map is by far the longest of the launch.
void MeasureLaunch(Playtest& game, Report& report) {
    // The exception ends the measuring of this map; Measure reports it and answers false.
    if (!game.WaitForMap(kLongestLoad)) throw std::runtime_error("The map does not load");
    fmt::print("{}\n", Scene::ActiveName());
    report.AtMost("building the map, ms", game.TakeCosts().frames.Longest(), 1000);
}

// The speed is that of the whole run, with the automatic player's thinking in it.
void MeasureFrames(Playtest& game, Report& report) {
    game.PlayHere(kSecondsForCrowdsToGather);
    // Throws away the costs of the time before the crowds, so that they do not dilute the
    // percentiles below.
    game.TakeCosts();

    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = Time::Real();
    // The share of stops reached is ignored here; MeasurePictures judges it on its own walk.
    WalkEverywhere(game);
    game.PlayHere(kSecondsForCrowdsToGather);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

    const Playtest::Costs costs = game.TakeCosts();
    // Game seconds divided by wall seconds: 600 seconds of play in 15 real ones would just meet
    // the 40.
    report.AtLeast("times real time", (Time::Real() - gameStart) / wall.count(), 40);
    report.Note("frame, median, ms", costs.frames.Percentile(50));
    report.AtMost("frame, 99th percentile, ms", costs.frames.Percentile(99), 2);
    report.Note("the same in processor time, ms", costs.framesOnProcessor.Percentile(99));
    report.Note("most customers and staff", game.Figures().agentsPeak);
    report.Note("load average", LoadAverage());
}

void MeasureGrowth(Playtest& game, Report& report) {
    const auto playUntilHour = [&](int hour) {
        // The hour is a point on the game clock, not a length of play. With 900 seconds already
        // gone, hour 1 asks for 2700 more.
        game.PlayHere(hour * kHour - Time::Real());
        // Taking the costs at each hour keeps its median free of the frames of the hours before.
        report.Note(fmt::format("hour {}: frame, median, ms", hour), game.TakeCosts().frames.Percentile(50));
        report.Note(fmt::format("hour {}: memory, MB", hour), ResidentMegabytes());
        return ResidentMegabytes();
    };
    const double afterFirst = playUntilHour(1);
    playUntilHour(2);
    // Growth is relative to the first hour: from 100 MB to 104 MB is 4 percent, within the budget.
    report.AtMost("growth from hour 1 to hour 3, %", (playUntilHour(3) / afterFirst - 1) * 100, 5);
}

void MeasurePictures(Playtest& game, int framesPerPicture, Report& report) {
    game.DrawEvery(framesPerPicture);
    game.Wait(1);
    // The first picture is taken out of the costs here, so a slow start of drawing does not count
    // in the figures of the walk.
    report.Note("first picture, ms", game.TakeCosts().pictures.Longest());

    report.AtLeast("stops of the walk reached, %", WalkEverywhere(game) * 100, 90);
    const Playtest::Costs costs = game.TakeCosts();
    // A drawn frame costs its game step plus its picture. With means of 1 ms and 19 ms, that makes
    // 1000 / 20 = 50 a second.
    report.AtLeast("drawn frames a second", 1000 / (costs.frames.Mean() + costs.pictures.Mean()), 30);
    report.Note("picture, 99th percentile, ms", costs.pictures.Percentile(99));
    report.AtMost("most triangles", costs.heaviestPicture.triangles, 80'000);
    report.AtMost("most draw calls", costs.heaviestPicture.drawCalls, 200);
    report.Note("load average", LoadAverage());
}

// Drawing comes last, since the graphics driver's memory is not the game's.
bool Measure(int map, const Options& options) try {
    // The process number keeps the saves of different runs apart.
    const std::filesystem::path save = std::filesystem::temp_directory_path() / fmt::format("mall-{}", getpid());
    // Declared before the game and so destroyed after it: the directory is removed only when the
    // game is gone, also when an exception ends the measuring.
    const Finally tidy([&] { std::filesystem::remove_all(save); });
    Playtest game({.app = {.dataDir = save}, .map = map, .ownAll = true});

    Report report;
    MeasureLaunch(game, report);
    MeasureFrames(game, report);
    if (!options.brief) MeasureGrowth(game, report);
    report.AtMost("most memory without drawing, MB", PeakMegabytes(), 150);
    if (options.framesPerPicture > 0) MeasurePictures(game, options.framesPerPicture, report);
    // Figures gathered after a change of map would be those of another one, so they are rejected
    // even if they met the budgets.
    if (SaveManager::GetCurrentMapIndex() != map) throw std::runtime_error("The player has left the map");
    // An uncaught error fails the map even when every budget held.
    return report.AllHeld() && Errors::UncaughtCount() == 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "map_benchmark: {}\n", error.what());
    return false;
}

// So that no map is charged with the memory of those before it.
bool MeasureInOwnProcess(int map, const Options& options) {
    const pid_t child = fork();
    // The child ends here with its verdict as exit code, and so never returns into the loop in
    // main.
    if (child == 0) std::exit(Measure(map, options) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    // The status is 0 only after a normal exit with success. A crash, a missed budget or a failed
    // fork all count as a failure.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace
}  // namespace mall

int main(int argc, char** argv) {
    mall::Options options;
    // Fills in every map as the default; maps named on the command line take their place.
    for (int map = 0; map < mall::MapCount(); ++map) options.maps.push_back(map);

    CLI::App commandLine("Measures the fully owned maps, and fails if one misses a budget.", "map_benchmark");
    commandLine.add_option("MAP", options.maps, "Counted from 0 (default: all)");
    commandLine.add_flag("--brief", options.brief, "Leave out the three hours of play that show growth");
    commandLine
        .add_option("--draw-every", options.framesPerPicture, "Of the drawn walk's frames (default: 10; 0: none)")
        ->type_name("N");
    // Returns from main on a wrong argument or a request for help, before anything is measured.
    CLI11_PARSE(commandLine, argc, argv);

    bool allHeld = true;
    // The call stands to the left of && so that the remaining maps are still measured after one
    // has failed.
    for (const int map : options.maps) allHeld = mall::MeasureInOwnProcess(map, options) && allHeld;
    return allHeld ? EXIT_SUCCESS : EXIT_FAILURE;
}
