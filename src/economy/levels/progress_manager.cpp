/*
 * Keeps a map's level and experience, from loading through each gain to the numbers that the
 * player reads. OnCreate loads the saved values; CatchUp then brings in leftover stars, a prize
 * still owed and experience that the level lacks. Landed stars and corrections alike go through
 * Gain, which raises the level, tells the listeners, saves, and compares the result with the
 * ownerships again. Stars under way stay listed in starsInFlight_ so that this comparison does not
 * add them twice. OnValidate has to fill the milestones before anything is loaded.
 */
#include "economy/levels/progress_manager.h"

#include <algorithm>
#include <numeric>

#include "core/helpers/transform_extensions.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/levels/level_gates.h"
#include "economy/map_registry.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/ownership_with_options.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/widgets/input.h"
#include "services/event_manager.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

// Keys reach the game only while the debug console is on.
constexpr Key kFreeStarsKey{'g'};
constexpr int kFreeStars = 3;

// Adds in 64 bits, so that a total beyond the int range is clamped instead of overflowing.
int Sum(int a, int b) { return SaturateToInt(std::int64_t{a} + b); }

void LoadProgress(ProgressData& data) {
    const int storedLevel = SaveManager::LoadProgressLevel(data.progressType);
    // With 5 levels, a stored 7 becomes 4 and is written back below. This needs at least one
    // milestone, or the upper bound would be -1.
    data.progressCurrentLevel = std::clamp(storedLevel, 0, data.LevelCount() - 1);
    data.progressCurrentExperience = std::max(SaveManager::LoadProgressExp(data.progressType), 0);
    if (data.progressCurrentLevel != storedLevel)
        SaveManager::SaveProgressLevel(data.progressType, data.progressCurrentLevel);
}

void SaveProgress(const ProgressData& data) {
    SaveManager::SaveProgressExp(data.progressType, data.progressCurrentExperience);
    SaveManager::SaveProgressLevel(data.progressType, data.progressCurrentLevel);
}

void OpenMaxLevelObjectsIfDue(ProgressData& data) {
    // Both tests are needed: one large gain can carry the experience past the milestone of a
    // middle level, where isMaxLevel() holds though levels remain.
    if (data.objectsOpened || !ProgressManager::IsProgressMaxLevel(data) || !data.isMaxLevel()) return;
    data.objectsOpened = true;
    SetAllActive(data.maxLevelOpens, true);
}

void StoreUncollectedStars(int stars) {
    Prefs::SetInt(ProgressManager::UncollectedStarsKey, stars);
    Prefs::Flush();
}

}  // namespace

// ---- Starting

void ProgressManager::OnValidate() {
    if (expData.targetExpList.empty()) expData = *MapRegistry::ExpDataOr(SaveManager::GetCurrentMapIndex(), &expData);
    for (ProgressData& data : progressDatas) {
        if (data.mileStones.empty()) {
            for (const int target : expData.targetExpList) data.mileStones.push_back({target});
        }
        Require(!data.mileStones.empty(), "the map has no level table");
        // LastTarget() takes the last entry as the total of the whole run, which holds only in
        // this order. Equal neighbours pass.
        Require(std::ranges::is_sorted(data.mileStones, {}, &ProgressMileStone::mileStoneTarget),
                "milestones must ascend");
    }
}

void ProgressManager::OnCreate() {
    instance = this;
    for (ProgressData& data : progressDatas) {
        LoadProgress(data);
        OnAddingProgress.Raise(data);
    }
}

Routine ProgressManager::CatchUp() {
    // A run that was already complete when loaded gets its objects here, since Gain returns early
    // for it.
    for (ProgressData& data : progressDatas) OpenMaxLevelObjectsIfDue(data);
    AddProgressAtStart();
    // Asked after the stored stars are added, so that it concerns the level they lead to. If they
    // raised the level, its key is already set.
    if (!Prefs::HasKey(GetLevelStartedEventPref())) SendLevelStarted();
    // Before all ownerships are checked, their total could be too low and hide missing experience.
    co_await CoroutineUtils::WaitUntilBool([] { return OwnershipManager::instance->IsAllOwnershipsIsChecked(); });
    if (Prefs::GetInt(LevelUpPendingKey()) > 0)
        PopupManager::instance->ShowPopup(PopupType::LevelUp, Priority::VeryHigh);
    co_await StaticRoutines::wait_1;
    CheckMissingProgress(ProgressType::Level);
}

void ProgressManager::AddProgressAtStart() {
    if (Prefs::HasKey(UncollectedStarsKey)) Gain(ProgressType::Level, std::max(Prefs::GetInt(UncollectedStarsKey), 0));
}

void ProgressManager::Update() {
    if (Input::KeyWentDown(kFreeStarsKey)) UIManager::instance->ProgressAdding(kFreeStars);
}

// ---- Gaining experience

std::string ProgressManager::LevelUpPendingKey() { return SaveManager::GetMapPrefix() + "LevelUpPending"; }

void ProgressManager::ClearPendingLevelUp() { Prefs::DeleteKey(LevelUpPendingKey()); }

void ProgressManager::AddProgressWithEffect(int progressExperience) {
    if (progressExperience <= 0) return;
    // Stored and listed before the flight begins, so that a quit or a check in mid-flight already
    // finds the stars.
    StoreUncollectedStars(progressExperience);
    starsInFlight_.push_back(progressExperience);
    UIManager::instance->ProgressAdding(progressExperience);
}

void ProgressManager::AddUncollectedStars(int stars) {
    StoreUncollectedStars(Sum(Prefs::GetInt(UncollectedStarsKey), stars));
}

void ProgressManager::AddProgress(ProgressType type, int progressExperience) {
    // Amounts are matched by value and one entry goes at a time: when a 5 lands, {5, 3, 5} becomes
    // {3, 5}. It must go before Gain, whose check would otherwise count the amount both as flying
    // and as gained.
    const auto landed = std::ranges::find(starsInFlight_, progressExperience);
    if (landed != starsInFlight_.end()) starsInFlight_.erase(landed);
    Gain(type, progressExperience);
}

void ProgressManager::Gain(ProgressType type, int experience) {
    // Removed ahead of the early return, so that stars landing on a finished run do not stay
    // stored for a later start.
    Prefs::DeleteKey(UncollectedStarsKey);
    Prefs::Flush();
    if (IsAllProgressReached(type)) return;

    ProgressData& data = GetProgressDataWithType(type);
    // Tested against the milestone of the level being left, hence before the rise and the
    // addition. With targets 10 and 30, a gain of 35 from zero leads to level 1 with 35
    // experience; the next gain raises the level again.
    const bool levelsUp = IsProgressMileStoneReached(data, experience);
    if (levelsUp) ProgressLevelUp(data);
    data.progressCurrentExperience = Sum(data.progressCurrentExperience, experience);
    OpenMaxLevelObjectsIfDue(data);
    // Listeners see the new level and experience before these are saved.
    OnAddingProgress.Raise(data);
    SaveProgress(data);
    // Written with the level, so that the flush that keeps the one keeps the other.
    if (levelsUp) Prefs::SetInt(LevelUpPendingKey(), 1);
    CheckMissingProgress(type);
}

// The last level has a popup too, though there is no level to rise to.
void ProgressManager::ProgressLevelUp(ProgressData& data) {
    PopupManager::instance->ShowPopup(PopupType::LevelUp, Priority::VeryHigh);
    if (IsProgressMaxLevel(data)) return;
    // Events count levels from 1. Leaving level 0 reports level 1 as finished, then, after the
    // increment, level 2 as started.
    if (EventManager::instance) EventManager::instance->LevelFinishedEvent(data.progressCurrentLevel + 1);
    ++data.progressCurrentLevel;
    SendLevelStarted();
}

// Stars that are still flying are not missing. Nor is the experience of a station whose look is still being chosen,
// since the choice sends it.
void ProgressManager::CheckMissingProgress(ProgressType type) {
    const int owned = OwnershipManager::instance->GetTotalOwnedOwnershipExpCount();
    // If the ownerships hold 40, the level has 30 and 5 are flying, 35 are counted and 5 are
    // missing.
    int counted = std::accumulate(starsInFlight_.begin(), starsInFlight_.end(),
                                  GetProgressDataWithType(type).progressCurrentExperience, Sum);
    if (const Ref<OwnershipWithOptions> choosing = OwnershipWithOptions::lastPaidOwnership;
        choosing && choosing->IsChoosing() && !choosing->IsUpgrade()) {
        counted = Sum(counted, choosing->paymentPoint->exp);
    }
    // A level that is ahead of the ownerships is left as it is.
    if (owned <= counted) {
        Log::Info("DEBUG_CHECK_MISSING_PROGRESS: No difference found, nothing to update.");
        return;
    }
    Log::Info("DEBUG_CHECK_MISSING_PROGRESS: ownerships hold {}, the level {}", owned, counted);
    // Gain comes back to this check, but the sums then agree and it stops. On a finished run Gain
    // returns at once and the difference is dropped.
    Gain(type, owned - counted);
}

void ProgressManager::SendLevelStarted() const {
    if (EventManager::instance) EventManager::instance->LevelStartedEvent(GetCurrentLevel() + 1);
    Prefs::SetInt(GetLevelStartedEventPref(), 1);
    // Kept at once, so that the next start does not report the same level again.
    Prefs::Flush();
}

std::string ProgressManager::GetLevelStartedEventPref() const {
    const int map = SaveManager::GetCurrentMapIndex();
    // One key for each map, prestige and level: level 4 after one prestige ends in "_1_4", and map
    // 2 puts "2_" in front. Map 0 has no prefix. Another format would make levels already reported
    // count as new.
    const std::string key =
        fmt::format("LevelStartedEventSend_{}_{}", SaveManager::GetPrestigeCount(), GetCurrentLevel());
    return map > 0 ? fmt::format("{}_{}", map, key) : key;
}

// ---- This run

const ProgressData& ProgressManager::GetProgressDataWithType(ProgressType type) const {
    // For a type that is not in the list the index equals the size, and at() throws.
    return progressDatas.at(std::ranges::find(progressDatas, type, &ProgressData::progressType) -
                            progressDatas.begin());
}

ProgressData& ProgressManager::GetProgressDataWithType(ProgressType type) {
    return const_cast<ProgressData&>(std::as_const(*this).GetProgressDataWithType(type));
}

int ProgressManager::GetCurrentLevel(ProgressType type) const {
    return GetProgressDataWithType(type).progressCurrentLevel;
}

bool ProgressManager::IsAllProgressReached(ProgressType type) const {
    // The milestone alone does not prove the end of the run, as a large gain can pass that of a
    // lower level.
    return IsProgressMaxLevel(GetProgressDataWithType(type)) && IsMaxLevelProgressReached(type);
}

int ProgressManager::GetExtraExperience(const ProgressData& data, int exp) {
    // At 25 of 30, adding 7 gives 2 and adding 3 gives -2. Zero counts as reached.
    return Sum(data.progressCurrentExperience - data.CurrentTarget(), exp);
}

// ---- As the player sees it

int ProgressManager::GetCurrentLevelWithPrestige(ProgressType type) const {
    // The extra one keeps the number steady across a prestige: with 10 levels, a completed first
    // run shows 9 + 1 + 1 = 11, and so does level 0 of the second run.
    return GetPrestigedOwnershipLevel(GetCurrentLevel(type)) + (IsMaxLevelProgressReached(type) ? 1 : 0);
}

std::string ProgressManager::GetCurrentLevelTextWithPrestige(ProgressType type) const {
    return std::to_string(GetCurrentLevelWithPrestige(type));
}

int ProgressManager::GetPrestigedOwnershipLevel(int level) const {
    // With 10 levels and two prestiges, level 3 reads 3 + 1 + 20 = 24.
    return level + 1 + GetProgressDataWithType(ProgressType::Level).LevelCount() * SaveManager::GetPrestigeCount();
}

std::string ProgressManager::GetPrestigedOwnershipText(int level) const {
    return std::to_string(GetPrestigedOwnershipLevel(level));
}

// A gate that asks for the whole run's experience shows the first level of the next run.
int ProgressManager::GetPrestigedTargetLevel(int level, int targetExp) const {
    const ProgressData& data = GetProgressDataWithType(ProgressType::Level);
    // The experience at which this level is entered is the target of the one before. With targets
    // 10, 30 and 60, level 2 starts at 30: a gate there without a target of its own shows 3, and
    // one that asks for 60 shows 4.
    const int expAtLevel = level > 0 && level <= data.LevelCount() ? data.mileStones[level - 1].mileStoneTarget : 0;
    const bool needsWholeRun = level >= data.LevelCount() - 1 && std::max(targetExp, expAtLevel) >= data.LastTarget();
    return GetPrestigedOwnershipLevel(level) + (needsWholeRun ? 1 : 0);
}

int ProgressManager::GetExperienceWithPrestige() const {
    // Each finished run counts as its last target, whatever it ended with: a target of 60 and two
    // prestiges give 120.
    return SaturateToInt(std::int64_t{GetProgressDataWithType(ProgressType::Level).LastTarget()} *
                         SaveManager::GetPrestigeCount());
}

void ProgressManager::OpenProgressLockInfo(Vec3 position, int stageIndex, int targetExp) const {
    // Takes the gate's level as counted in the run, from 0, and turns it into the player's number
    // here.
    progressLockInfo->SpawnLockInfo(position, GetPrestigedTargetLevel(stageIndex, targetExp));
}

void ProgressManager::CloseProgressLockInfo() const { progressLockInfo->ClosePanel(); }

}  // namespace mall
