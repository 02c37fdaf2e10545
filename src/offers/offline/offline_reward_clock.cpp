/*
 * Stores the moment the player leaves, and reads it back through the clock guard. Pausing, losing
 * focus and quitting all lead to SaveOnLeave, which stays silent until this launch has evaluated
 * the old time and while a reward is on hold. TryLoad needs LongestPaid to be set beforehand.
 */
#include "offers/offline/offline_reward_clock.h"

#include <algorithm>

#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"

namespace mall {

std::optional<DateTime> OfflineRewardClock::TryLoadStored() {
    return DateTime::ParseExact(Prefs::GetString(kTimeKey), kUtcMillisecondsPattern);
}

std::optional<DateTime> OfflineRewardClock::TryLoad() {
    const std::optional<DateTime> stored = TryLoadStored();
    if (!stored) return {};
    // The time the player left is stored only as the player leaves again, never as the guard reads it.
    GuardedTime leftAt(kTimeKey, GuardedPays::ForTheAbsence);
    return leftAt.Read(*stored, WallClock::UtcNow(), *LongestPaid);
}

void OfflineRewardClock::SaveNow(std::string_view reason) {
    const DateTime now = WallClock::UtcNow();
    const std::optional<DateTime> stored = TryLoad();
    // With 14:00 read back and a clock that says 13:00, 14:00 is kept.
    const DateTime leftAt = stored ? std::max(now, *stored) : now;
    Prefs::SetString(kTimeKey, ToText(leftAt, kUtcMillisecondsPattern));
    // Written out at once, since the game may not get another chance after a pause.
    Prefs::Flush();
    Log::Info("[OfflineReward] clock saved ({})", reason);
}

void OfflineRewardClock::SaveOnLeave(std::string_view reason) {
    if (*EvaluatedThisLaunch && !*HoldForUnclaimedReward) SaveNow(reason);
}

void OfflineRewardClockHook::Bootstrap() {
    Scene::PersistentRoot().AddChild("[OfflineRewardClock]").Add<OfflineRewardClockHook>();
}

void OfflineRewardClockHook::OnApplicationPause(bool paused) {
    if (paused) OfflineRewardClock::SaveOnLeave("pause");
}

void OfflineRewardClockHook::OnApplicationFocus(bool focused) {
    if (!focused) OfflineRewardClock::SaveOnLeave("focus lost");
}

}  // namespace mall
