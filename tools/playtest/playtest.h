// The real game without a window, from its loading scene on, as fast as the machine goes. Every frame is 1/60 s to
// the game's clocks, so the same options and the same calls give the same game.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "desktop/display.h"
#include "engine/engine.h"
#include "playtest/autoplay/auto_player.h"
#include "playtest/durations.h"
#include "playtest/tally.h"

namespace mall {

struct PlaytestOptions {
    AppSettings app;
    // Gets every log line, even while the game has its logger off.
    std::filesystem::path logFile;
    bool drawEveryFrame = false;
    // Before the launch, the save becomes that of a player who has reached this map, or owns all of it.
    std::optional<int> map;
    bool ownAll = false;
    std::optional<int> money, gems;
};

class Playtest {
public:
    using Condition = std::function<bool()>;

    struct Costs {
        // The game's own work, without the automatic player's and without drawing.
        Durations frames;
        // The same by the processor's clock, which stands still while other programs have their turn.
        Durations framesOnProcessor;
        Durations pictures;
        // Each figure is the highest of any picture.
        DrawStats heaviestPicture;
    };

    explicit Playtest(const PlaytestOptions& options);
    ~Playtest();

    // For a costly condition: asks it once a second, and only while there is a map.
    static Condition Occasionally(Condition condition);

    void Wait(double seconds);
    // One frame that takes this long.
    void Stall(double seconds) { engine_.Frame(static_cast<float>(seconds)); }
    void Play(double seconds);
    // Leaves the exit alone.
    void PlayHere(double seconds);
    // These answer false if the time ran out first.
    [[nodiscard]] bool PlayUntil(const Condition& condition, double seconds);
    [[nodiscard]] bool PlayMap(double seconds);
    [[nodiscard]] bool ServeEveryShop(double seconds);
    // Until the player stands on the next map, or back on the last one.
    [[nodiscard]] bool TakeExit(double seconds);
    // Until the player stands on the emptied map.
    [[nodiscard]] bool Prestige(double seconds);
    [[nodiscard]] bool WalkTo(Vec3 goal, double seconds);
    // Waits for the loading to end, and a map to be there.
    [[nodiscard]] bool WaitForMap(double seconds);

    // Throws a TapError.
    void Tap(std::string_view nameOrText);
    void Shoot(const std::filesystem::path& file);
    void SetPaused(bool paused) { engine_.SetPaused(paused); }
    void SetFocused(bool focused) { engine_.SetFocused(focused); }

    // 0 draws none.
    void DrawEvery(int frames) { framesPerPicture_ = frames; }

    const Tally& Figures() const { return tally_; }
    // Those since the last call.
    Costs TakeCosts() { return std::exchange(costs_, {}); }
    // Quits as a player would, and answers with the figures of the run as one line of JSON.
    std::string Finish();

private:
    using Clock = std::chrono::steady_clock;

    bool PlayHereUntil(const Condition& costlyCondition, double seconds);
    bool RunUntil(const Condition& isOver, double seconds);
    void Frame();
    Display& Screen();

    Clock::time_point startedAt_ = Clock::now();
    std::ofstream log_;
    Engine engine_;
    std::optional<Display> display_;
    int framesPerPicture_;

    AutoPlayer player_;
    Tally tally_;
    Costs costs_;
};

}  // namespace mall
