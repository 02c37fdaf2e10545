// Remembers when the player left the game.
//
// The stored time does not move until this launch has looked at it, nor while a reward for it is unclaimed: that
// reward is then offered again at the next launch, counted from the old time. Nor does it ever move back, or a clock
// set back and forth would pay the same hours again; only a time that a clock set back far has left ahead gives way
// to now, until the clock is back (see ClockGuard).
#pragma once

#include <optional>
#include <string_view>

#include "engine/per_run.h"
#include "engine/scene/component.h"
#include "engine/text/wall_clock.h"

namespace mall {

struct OfflineRewardClock {
    static constexpr std::string_view kTimeKey = "OfflineRewardTimeUtc";

    static inline PerRun<bool> EvaluatedThisLaunch;
    static inline PerRun<bool> HoldForUnclaimedReward;
    // The longest absence that is paid, for the clock guard to count what a clock set back has been paid.
    static inline PerRun<TimeSpan> LongestPaid;

    // The time the player left as stored, and as the clock guard reads it.
    static std::optional<DateTime> TryLoadStored();
    static std::optional<DateTime> TryLoad();
    // Stores now, unless the time the player left is later.
    static void SaveNow(std::string_view reason);
    static void SaveOnLeave(std::string_view reason);
};

class OfflineRewardClockHook final : public Component {
public:
    // A launch hook: the clock belongs to no scene.
    static void Bootstrap();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override { OfflineRewardClock::SaveOnLeave("quit"); }
};

}  // namespace mall
