/*
 * Measures a level as the real time since Start plus the time an earlier run saved. Persist saves
 * the running total without stopping the clock, while Stop returns the reading and clears both
 * memory and storage.
 */
#include "kit/facade/level_clock.h"

#include <utility>

#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

constexpr auto kStoredTimeKey = "ZavKit_LevelTimeSpend";

void ForgetStoredTime() {
    if (!Prefs::HasKey(kStoredTimeKey)) return;
    Prefs::DeleteKey(kStoredTimeKey);
    Prefs::Flush();
}

}  // namespace

void LevelClock::Start() {
    LoadCachedLevelTimeIfNeeded();
    levelStartTime_ = Time::Real();
}

void LevelClock::Persist() const {
    const std::optional<Reading> time = Read();
    if (!time || time->elapsed <= 0) return;
    // The total already holds the cached part, so repeated calls replace one value: 30 s cached
    // and 12 s elapsed store 42.
    Prefs::SetFloat(kStoredTimeKey, static_cast<float>(time->Total()));
    Prefs::Flush();
    KitLog::Debug("Persisted in-progress level time: {0:F1}s (elapsed={1:F1}, cached={2:F1})", time->Total(),
                  time->elapsed, time->cached);
}

std::optional<LevelClock::Reading> LevelClock::Stop() {
    const std::optional<Reading> time = Read();
    levelStartTime_.reset();
    cachedLevelTime_ = 0;
    ForgetStoredTime();  // or the next run would add it to another level
    return time;
}

std::optional<LevelClock::Reading> LevelClock::Read() const {
    if (!levelStartTime_) return std::nullopt;
    return Reading{.elapsed = Time::Real() - *levelStartTime_, .cached = cachedLevelTime_};
}

void LevelClock::LoadCachedLevelTimeIfNeeded() {
    // The exchange marks the load as done even if nothing is stored, so a later Start does not
    // load what Persist wrote in this run.
    if (std::exchange(levelTimePrefsLoaded_, true) || !Prefs::HasKey(kStoredTimeKey)) return;
    cachedLevelTime_ = Prefs::GetFloat(kStoredTimeKey);
    ForgetStoredTime();
    KitLog::Debug("Loaded cached level time: {0:F1}s", cachedLevelTime_);
}

}  // namespace mall::kit
