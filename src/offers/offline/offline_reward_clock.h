// Remembers when the player left the game.
//
// The stored time does not move until this launch has looked at it, nor while a reward for it is unclaimed: that
// reward is then offered again at the next launch, counted from the old time. Nor does it ever move back, or a clock
// set back and forth would pay the same hours again; only a time more than a day ahead, which a clock set back that
// far has left, gives way to now.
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

    // The furthest ahead of now that the stored time may lie and still be waited for.
    static constexpr TimeSpan kMostAhead = kClockSetBackSlack;

    static std::optional<DateTime> TryLoad();
    // Stores now, unless the stored time is later and no more than a day ahead.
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
