/*
 * Drives the engine frame by frame and gathers figures on the way. The constructor routes the log,
 * prepares the save and launches. RunUntil is then the loop behind waiting, playing and walking,
 * which differ in the condition they hand it; that condition may also steer the automatic player.
 * Frame advances the engine by a fixed step and feeds the costs and the tally. Finish quits the
 * engine and reports on both, so it belongs at the end of a run.
 */
#include "playtest/playtest.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "content/game.h"
#include "core/save_manager.h"
#include "economy/maps/next_stage_changer.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/time.h"
#include "engine/widgets/screen_reader.h"
#include "player/player_movement.h"
#include "playtest/memory_use.h"
#include "playtest/prepared_save.h"

namespace mall {
namespace {

constexpr int kFramesPerSecond = 60;

template <class Action>
float MillisecondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // Whole seconds and nanoseconds become one figure: 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

nlohmann::ordered_json Describe(const std::vector<Tally::Visit>& visits) {
    auto described = nlohmann::ordered_json::array();
    for (const Tally::Visit& visit : visits) {
        auto& entry = described.emplace_back();
        entry["map"] = visit.map;
        // The key is left out for a map that was not fully owned, so that it cannot be mistaken
        // for 0 seconds.
        if (visit.secondsToOwnAll) entry["seconds_to_own_all"] = std::lround(*visit.secondsToOwnAll);
        entry["longest_wait_seconds"] = std::lround(visit.longestWait);
        entry["shops_served"] = visit.shopsPaid.size();
    }
    return described;
}

}  // namespace

Playtest::Playtest(const PlaytestOptions& options)
    : engine_(options.app), framesPerPicture_(options.drawEveryFrame ? 1 : 0) {
    // Standard error is kept for what went wrong.
    Log::SetHandler([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Exception) fmt::print(stderr, "{}\n", line);
    });
    if (!options.logFile.empty()) {
        log_.open(options.logFile);
        if (!log_) throw std::runtime_error("Cannot write " + options.logFile.string());
        // The tap is set before the save is opened, so that lines logged from there on reach the
        // file. It writes through this object, whose log_ is declared before engine_ and so is
        // destroyed after it.
        Log::SetTap([this](LogLevel level, std::string_view line) {
            log_ << fmt::format("{:.2f} {}: {}\n", Time::Real(), EnumName(level), line);
        });
    }
    Prefs::Open();
    InstallGame(engine_);
    // The map goes first, since SaveAsOwningAll fills whichever map the save has as its current
    // one.
    if (options.map) SaveAsHavingReached(*options.map);
    if (options.ownAll) SaveAsOwningAll();
    if (options.money) SaveManager::SaveCurrency(CurrencyType::Money, *options.money);
    if (options.gems) SaveManager::SaveCurrency(CurrencyType::Gem, *options.gems);
    engine_.Launch();
}

Playtest::~Playtest() = default;

// ---- Letting time pass

void Playtest::Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
}

bool Playtest::WaitForMap(double seconds) {
    return RunUntil([] { return static_cast<bool>(PlayerMovement::instance); }, seconds);
}

void Playtest::Play(double seconds) {
    (void)PlayUntil([] { return false; }, seconds);
}

bool Playtest::PlayUntil(const Condition& condition, double seconds) {
    const auto playOn = [&] {
        // The condition is asked before the player acts, so the player takes no further step once
        // it holds.
        if (condition()) return true;
        player_.Step();
        return false;
    };
    return RunUntil(playOn, seconds);
}

Playtest::Condition Playtest::Occasionally(Condition condition) {
    return [condition = std::move(condition)] {
        // The costly condition stands last, so it runs only if both cheap tests pass. It can
        // therefore be noticed up to 59 frames late, and a wait of under a second may end without
        // asking it.
        return Time::FrameCount() % kFramesPerSecond == 0 && PlayerMovement::instance && condition();
    };
}

// Keeps to this map.
bool Playtest::PlayHereUntil(const Condition& costlyCondition, double seconds) {
    player_.takesExit = false;
    // Gives the exit back however the play ends, by an exception too.
    const Finally restore([this] { player_.takesExit = true; });
    return PlayUntil(Occasionally(costlyCondition), seconds);
}

void Playtest::PlayHere(double seconds) {
    (void)PlayHereUntil([] { return false; }, seconds);
}

bool Playtest::PlayMap(double seconds) {
    return PlayHereUntil([this] { return tally_.visits.back().secondsToOwnAll.has_value(); }, seconds);
}

bool Playtest::ServeEveryShop(double seconds) {
    return PlayHereUntil([this] { return tally_.UnservedShops().empty(); }, seconds);
}

bool Playtest::TakeExit(double seconds) {
    const int map = SaveManager::GetCurrentMapIndex();
    bool hasLeft = false;
    const auto isThrough = [&] {
        const auto exit = NextStageChanger::instance;
        const bool isInDoorway = exit && exit->IsStageLoadRequested();
        // Remembered once seen, because both signs can be gone again: a player who comes back to
        // the same map has neither an open request nor a new map index.
        hasLeft = hasLeft || isInDoorway || SaveManager::GetCurrentMapIndex() != map;
        return hasLeft && !isInDoorway && Walker::CanSteer();
    };
    return PlayUntil(isThrough, seconds);
}

bool Playtest::Prestige(double seconds) {
    const int map = SaveManager::GetCurrentMapIndex();
    const int before = SaveManager::GetPrestigeCount(map);
    const auto isDone = [&] {
        const bool hasPrestiged = SaveManager::GetPrestigeCount(map) > before;
        if (hasPrestiged && Walker::CanSteer()) return true;
        // Once the count has risen, the player returns to ordinary steps until it can be steered
        // on the emptied map.
        hasPrestiged ? player_.Step() : player_.StepTowardsPrestige();
        return false;
    };
    return RunUntil(isDone, seconds);
}

bool Playtest::WalkTo(Vec3 goal, double seconds) {
    return RunUntil([&] { return player_.StepTowards(goal); }, seconds);
}

// Asks the condition before each frame and once more after the last, so 1 second allows 60 frames
// and 61 questions, and 0 seconds still asks once. Conditions that steer rely on being called once
// per frame.
bool Playtest::RunUntil(const Condition& isOver, double seconds) {
    const Finally liftFinger([this] { player_.Rest(); });
    for (auto framesLeft = std::llround(seconds * kFramesPerSecond); !isOver(); --framesLeft) {
        if (framesLeft <= 0) return false;
        Frame();
    }
    return true;
}

// Stall calls the engine directly, so its long frame is neither timed nor tallied here.
void Playtest::Frame() {
    const double before = ThreadMilliseconds();
    costs_.frames.Add(MillisecondsOf([this] { engine_.Frame(1.0f / kFramesPerSecond); }));
    costs_.framesOnProcessor.Add(ThreadMilliseconds() - before);
    tally_.Observe();
    // The test for 0 comes first, as the remainder by 0 is undefined. With 3, every third frame is
    // drawn.
    if (framesPerPicture_ == 0 || Time::FrameCount() % framesPerPicture_ != 0) return;

    // Fetched outside the timing, so that opening the display does not count as drawing.
    Display& screen = Screen();
    DrawStats picture;
    costs_.pictures.Add(MillisecondsOf([&] { picture = screen.Draw(); }));
    DrawStats& heaviest = costs_.heaviestPicture;
    heaviest.triangles = std::max(heaviest.triangles, picture.triangles);
    heaviest.drawCalls = std::max(heaviest.drawCalls, picture.drawCalls);
}

// ---- The screen

void Playtest::Tap(std::string_view nameOrText) {
    Frame();  // for a finger that was just lifted
    ScreenReader::Tap(nameOrText);
    for (int frame = 0; frame < ScreenReader::kTapFrames; ++frame) Frame();
}

void Playtest::Shoot(const std::filesystem::path& file) {
    Screen().Draw();
    Screen().SavePng(file);
}

Display& Playtest::Screen() {
    // Opened at the first picture, so a run that draws nothing needs no display.
    if (!display_) display_.emplace(Display::OpenOffScreen());
    return *display_;
}

// ---- The report

std::string Playtest::Finish() {
    nlohmann::ordered_json served = nlohmann::ordered_json::object();
    for (const auto& [shop, customers] : tally_.served) served[EnumName(shop)] = customers;
    // Taken before Quit, to describe the game as it was played, while errors, map and money are
    // read after it. The frame percentiles cover only what was timed since the last TakeCosts.
    const int owned = Tally::Owned(), ownable = Tally::Ownable();
    const std::uint64_t stateHash = Tally::StateHash();
    engine_.Quit();

    nlohmann::ordered_json report{
        {"game_seconds", Rounded(Time::Real())},
        {"wall_seconds", Rounded(std::chrono::duration<double>(Clock::now() - startedAt_).count())},
        {"errors", Errors::UncaughtCount()},
        {"abandoned", Errors::AbandonedCount()},
        {"map", SaveManager::GetCurrentMapIndex()},
        {"money", SaveManager::Load(CurrencyType::Money)},
        {"owned", owned},
        {"ownable", ownable},
        {"longest_wait_seconds", Rounded(tally_.LongestWait())},
        {"visits", Describe(tally_.visits)},
        {"served", served},
        {"agents_peak", tally_.agentsPeak},
        {"frame_ms_p50", Rounded(costs_.frames.Percentile(50))},
        {"frame_ms_p99", Rounded(costs_.frames.Percentile(99))},
        {"peak_rss_mb", std::lround(PeakMegabytes())},
        {"state_hash", fmt::format("{:016x}", stateHash)},
    };
    // Depends on the setting at the end of the run, so these keys are absent if drawing was
    // switched off by then.
    if (framesPerPicture_ > 0) {
        report["draw_ms_p50"] = Rounded(costs_.pictures.Percentile(50));
        report["triangles"] = costs_.heaviestPicture.triangles;
        report["draw_calls"] = costs_.heaviestPicture.drawCalls;
    }
    return report.dump();
}

}  // namespace mall
