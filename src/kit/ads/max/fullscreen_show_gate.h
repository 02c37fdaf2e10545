// Makes sense of an SDK that repeats and reorders its callbacks, for the last few shows of one ad format.
// A show counts as "shown" exactly once, when it has both displayed and paid, and gives at most one reward.
// Safe to call from any thread. An empty unit stands for the most recent show.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace mall::kit {

class FullscreenShowGate {
public:
    static constexpr std::size_t History = 4;

    enum class DisplayState { Pending, Displayed, Failed, Ended };

    // When the format's shown event is to be raised: at once, at the display, or never.
    enum class ShownDecision { Now, Held, Dropped };

    struct RevenueDecision {
        int Count = 1;
        ShownDecision Shown = ShownDecision::Now;

        bool IsDuplicate() const { return Count > 1; }
    };

    // True when an old show had to be forgotten while its shown event was still held.
    bool BeginShow(std::string_view unit);

    RevenueDecision OnRevenue(std::string_view unit);

    // True when the shown event was held and must be raised now.
    bool OnDisplayed(std::string_view unit) { return End(unit, DisplayState::Displayed); }

    // True when the shown event was held and is now lost.
    bool OnDisplayFailed(std::string_view unit) { return End(unit, DisplayState::Failed); }
    bool OnHidden(std::string_view unit) { return End(unit, DisplayState::Ended); }

    // Ends the wait for a display; only the first outcome of a show counts. True when its shown event was held.
    bool End(std::string_view unit, DisplayState state);

    // True once per show. A show that the gate does not know is never blocked.
    bool TryGrantReward(std::string_view unit);

private:
    struct Show {
        std::string Unit;
        int RevenueCount = 0;
        DisplayState Display = DisplayState::Pending;
        bool ShownHeld = false;
        bool RewardGranted = false;
    };

    Show* Find(std::string_view unit);

    std::mutex lock_;
    std::deque<Show> shows_;  // oldest first
};

}  // namespace mall::kit
