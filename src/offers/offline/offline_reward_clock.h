// Remembers when the player left the game.
//
// The stored time does not move until this launch has looked at it, nor while a reward for it is unclaimed: that
// reward is then offered again at the next launch, counted from the old time.
#pragma once

#include <optional>
#include <string_view>

#include "engine/per_run.h"
#include "engine/scene/component.h"
#include "engine/text/date_time.h"

namespace mall {

struct OfflineRewardClock {
    static constexpr std::string_view kTimeKey = "OfflineRewardTimeUtc";

    static inline PerRun<bool> EvaluatedThisLaunch;
    static inline PerRun<bool> HoldForUnclaimedReward;

    static std::optional<DateTime> TryLoad();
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
