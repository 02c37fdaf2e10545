#include "playtest/rough/kills.h"

#include <csignal>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_with_options.h"
#include "engine/errors.h"
#include "engine/scene/scene.h"
#include "engine/text/date_time.h"
#include "engine/time.h"
#include "playtest/playtest.h"
#include "playtest/rough/dice.h"
#include "playtest/rough/recovery.h"

namespace mall {
namespace {

namespace fs = std::filesystem;

// So long that 200 lives reach the end of the last map.
constexpr double kLongestLife = 150;
constexpr double kLongestWaitForPurchase = 60;
constexpr double kSecondsToGetOn = 400;
constexpr double kLongestBreak = 2 * 24 * 3600;
// A new player hires the first helper a little after this, so the sweep's moments fall before it.
constexpr double kLessonsSeconds = 125;
constexpr double kSecondsToHire = 300;
constexpr const char* kFirstHelper = "hamburgerHelper1_1";

// The first words of what a life tells its killer.
constexpr std::string_view kBought = "bought";
constexpr std::string_view kReady = "ready";

struct Purchase {
    int map = 0;
    std::string id;
    int option = 0;
};

// A copy of this process, which runs one function and can say lines to its parent.
class Child {
public:
    explicit Child(const std::function<void()>& run) {
        int ends[2];
        std::fflush(nullptr);
        if (pipe(ends) != 0 || (id_ = fork()) < 0) throw std::system_error(errno, std::generic_category(), "No child");
        if (id_ == 0) RunAndExit(run, ends[1]);
        close(ends[1]);
        lines_ = fdopen(ends[0], "r");
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { std::fclose(lines_); }

    // In the child. A line arrives whole or not at all.
    static void Say(const std::string& line) { dprintf(STDOUT_FILENO, "%s\n", line.c_str()); }

    // None once the child is gone.
    std::optional<std::string> Hear() {
        char line[256];
        return std::fgets(line, sizeof line, lines_) ? std::optional<std::string>(line) : std::nullopt;
    }

    void Kill() const { kill(id_, SIGKILL); }

    int WaitForStatus() const {
        int status = 0;
        waitpid(id_, &status, 0);
        return status;
    }

private:
    [[noreturn]] static void RunAndExit(const std::function<void()>& run, int output) try {
        dup2(output, STDOUT_FILENO);
        run();
        _exit(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        _exit(EXIT_FAILURE);
    }

    pid_t id_ = 0;
    std::FILE* lines_ = nullptr;
};

// Tells of each purchase once the frame that shows it is over. It asks the scene, and never the save.
class Witness final : public Object {
public:
    // Between frames. True if there was one.
    bool Report() {
        if (const auto manager = OwnershipManager::instance; manager && manager != watched_) Watch(manager);
        for (const Ref<OwnershipBase> ownership : bought_) {
            const auto choice = ownership.As<OwnershipWithOptions>();
            Child::Say(fmt::format("{} {} {} {}", kBought, SaveManager::GetCurrentMapIndex(),
                                   ownership->GetOwnershipID(), choice ? std::max(choice->CurrentOptionNo(), 1) : 1));
        }
        return !std::exchange(bought_, {}).empty();
    }

private:
    void Watch(Ref<OwnershipManager> manager) {
        watched_ = manager;
        for (const Ref<OwnershipBase> ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
            ownership->OnOwnershipBought.Add(this, [this, ownership] { bought_.push_back(ownership); });
        }
    }

    Ref<OwnershipManager> watched_;
    std::vector<Ref<OwnershipBase>> bought_;
};

void InsistOnNoErrors() {
    if (Errors::UncaughtCount() > 0) throw std::runtime_error("An exception went uncaught");
}

// Every other life is given up straight after a purchase, when there is most to lose. It plays on until it is hit.
void Live(const PlaytestOptions& options) {
    Dice dice(options.app.seed);
    Playtest game(options);
    Witness witness;
    const auto play = [&](double seconds, bool untilPurchase) {
        (void)game.PlayUntil([&] { return InsistOnNoErrors(), witness.Report() && untilPurchase; }, seconds);
    };
    play(dice.Between(0, kLongestLife), false);
    if (dice.OneIn(2)) play(kLongestWaitForPurchase, true);
    Child::Say(fmt::format("{} on map {}, {:.0f} s after its launch", kReady, SaveManager::GetCurrentMapIndex(),
                           Time::Real()));
    play(kSecondsToGetOn, false);
}

// The blow falls on the machine's time, and so anywhere in a frame or in a write. Answers where the game was.
std::string LiveAndDie(const PlaytestOptions& options, std::chrono::duration<double> delay,
                       std::vector<Purchase>& purchases) {
    Child life([&] { Live(options); });
    std::string moment;
    while (const std::optional<std::string> line = life.Hear()) {
        std::istringstream words(*line);
        std::string word;
        words >> word;
        if (word == kBought) {
            Purchase& purchase = purchases.emplace_back();
            words >> purchase.map >> purchase.id >> purchase.option;
        } else if (word == kReady) {
            std::getline(words, moment);
            std::this_thread::sleep_for(delay);
            life.Kill();
        }
    }
    const int status = life.WaitForStatus();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) throw std::runtime_error("The game ended by itself");
    return moment;
}

void Examine(const PlaytestOptions& options, const std::vector<Purchase>& purchases) {
    Playtest game(options);
    if (fs::exists(options.app.dataDir / "save.damaged-1.db")) throw std::runtime_error("The save is damaged");
    for (const auto& [map, id, option] : purchases) {
        if (SaveManager::LoadOwnership(id, map) != option) {
            throw std::runtime_error(fmt::format("Option {} of {} on map {} is lost", option, id, map));
        }
    }
    InsistOnProgress(game, kSecondsToGetOn);
    InsistOnNoErrors();
}

// The next life must find the save as the kill left it, a half-written log included.
bool SurvivesExamination(PlaytestOptions options, const std::vector<Purchase>& purchases) {
    const fs::path save = options.app.dataDir;
    const fs::path copy = options.app.dataDir /= "examined";
    fs::create_directories(copy);
    const Finally tidyUp([&] { fs::remove_all(copy); });
    for (const fs::directory_entry& entry : fs::directory_iterator(save)) {
        if (entry.is_regular_file()) fs::copy(entry, copy);
    }
    return Child([&] { Examine(options, purchases); }).WaitForStatus() == 0;
}

// A new game, played until a moment of its lessons and then for as long again as the kill takes to land.
void LiveUntil(const PlaytestOptions& options, double moment) {
    Playtest game(options);
    (void)game.PlayUntil([&] { return InsistOnNoErrors(), Time::Real() >= moment; }, moment + 1);
    Child::Say(fmt::format("{} {:.1f} s after its launch", kReady, Time::Real()));
    game.Play(kLessonsSeconds);
}

void HireTheFirstHelper(const PlaytestOptions& options) {
    Playtest game(options);
    if (fs::exists(options.app.dataDir / "save.damaged-1.db")) throw std::runtime_error("The save is damaged");
    if (!game.PlayUntil([] { return InsistOnNoErrors(), SaveManager::LoadOwnership(kFirstHelper) > 0; },
                        kSecondsToHire)) {
        throw std::runtime_error(fmt::format("No helper was hired within {:.0f} s", kSecondsToHire));
    }
    InsistOnNoErrors();
}

}  // namespace

void SweepKillsThroughLessons(PlaytestOptions options, int moments, std::ostream& output) {
    Dice dice(options.app.seed);
    const fs::path folder = options.app.dataDir;
    for (int index = 0; index < moments; ++index) {
        options.app.dataDir = folder / fmt::format("moment-{}", index + 1);
        fs::remove_all(options.app.dataDir);
        fs::create_directories(options.app.dataDir);
        // Evenly over the lessons, each moment a little off the grid so that different frames are hit.
        const double moment = (index + dice.Between(0, 1)) * kLessonsSeconds / moments;
        const std::chrono::duration<double> delay(dice.Spread(0.0001, 0.02));
        std::string when;
        {
            Child life([&] { LiveUntil(options, moment); });
            while (const std::optional<std::string> line = life.Hear()) {
                if (line->starts_with(kReady)) {
                    when = line->substr(kReady.size() + 1);
                    if (!when.empty() && when.back() == '\n') when.pop_back();
                    std::this_thread::sleep_for(delay);
                    life.Kill();
                }
            }
            const int status = life.WaitForStatus();
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
                throw std::runtime_error(fmt::format("The game ended by itself before the kill at {:.1f} s", moment));
            }
        }
        const PlaytestOptions next{.app = options.app, .logFile = options.logFile};
        if (Child([&] { HireTheFirstHelper(next); }).WaitForStatus() != 0) {
            throw std::runtime_error(
                fmt::format("Killed {}, the save in {} never hired a helper", when, options.app.dataDir.string()));
        }
        output << fmt::format("moment {}: killed {}, then hired", index + 1, when) << std::endl;
        fs::remove_all(options.app.dataDir);
    }
}

void PlayThroughKills(PlaytestOptions options, int kills, std::ostream& output) {
    Dice dice(options.app.seed);
    std::vector<Purchase> purchases;
    for (int kill = 1; kill <= kills; ++kill) {
        const std::chrono::duration<double> delay(dice.Spread(0.0001, 0.05));
        const std::string moment = LiveAndDie(options, delay, purchases);
        output << fmt::format("kill {}{}: {} purchases so far", kill, moment, purchases.size()) << std::endl;

        // Shortcuts into the game are for the first life only.
        options = {.app = options.app, .logFile = options.logFile};
        options.app.seed = dice.Below(std::numeric_limits<int>::max());
        options.app.launchUnixSeconds +=
            std::round(kLongestLife + kLongestWaitForPurchase + dice.Spread(1, kLongestBreak));
        if (!SurvivesExamination(options, purchases)) {
            throw std::runtime_error(fmt::format(
                "The save did not survive kill {} (next launch: --seed {} --now {})", kill, options.app.seed,
                DateTime::FromUnixSeconds(options.app.launchUnixSeconds).ToText("yyyy-MM-ddTHH:mm:ssZ")));
        }
    }
}

}  // namespace mall
