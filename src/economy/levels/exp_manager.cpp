/*
 * Turns what the save holds about a map, its level in this run and its prestige count, into the
 * level the player sees and the factor on prices. Levels are worked out from the save at each
 * call, while the factor is kept from creation until it is set again.
 */
#include "economy/levels/exp_manager.h"

#include <algorithm>

#include "core/save_manager.h"
#include "economy/map_registry.h"
#include "engine/text/numbers.h"

namespace mall {

const ExpData& ExpManager::GetExpData(int mapIndex) const {
    const ExpData* registered = MapRegistry::ExpDataOr(mapIndex, nullptr);
    return registered ? *registered : expDatas.at(mapIndex);
}

std::string ExpManager::GetCurrentMapName() const { return GetExpData(SaveManager::GetCurrentMapIndex()).mapName; }

int ExpManager::PrestigedCount(int stage) { return SaveManager::GetPrestigeCount(stage); }

int ExpManager::ExtraLevelCount(int stage, const ExpData& expData) {
    const int prestiges = PrestigedCount(stage);
    return prestiges > 0 ? prestiges * expData.LevelCount() - 1 : 0;
}

int ExpManager::GetLevelInMap(int mapIndex) const {
    return GetRealLevelInMap(mapIndex) + (SaveManager::GetCanPrestige(mapIndex) ? 1 : 0);
}

int ExpManager::GetRealLevelInMap(int mapIndex) const {
    const int levelCount = GetExpData(mapIndex).LevelCount();
    // A saved level of 4 with 10 levels a run and one prestige gives 4 + 1 + 10 = 15. A level past
    // the table counts as its last, and an empty table gives 1.
    const int level = std::min(SaveManager::LoadProgressLevel(ProgressType::Level, mapIndex), levelCount - 1);
    return std::max(level, 0) + 1 + levelCount * PrestigedCount(mapIndex);
}

void ExpRewards::OnCreate() {
    if (Instance) return;
    Instance = this;
    SetPrestigeMultiplier(SaveManager::GetPrestigeCount());
}

void ExpRewards::SetPrestigeMultiplier(int prestigeCount) {
    const int lastEntry = static_cast<int>(prestigeMultipliers.size()) - 1;
    // With the table 1, 2, 4 and an increase of 3, five prestiges are three beyond the last entry:
    // 4 + 3 * 3 = 13. Within the table this is 0.
    const double beyondTable = std::max(prestigeCount, lastEntry) - lastEntry;
    prestigeMultiplier = SaturateToInt(prestigeMultipliers[std::clamp(prestigeCount, 0, lastEntry)] +
                                       prestigeMultiplierIncreasePerStage * beyondTable);
}

}  // namespace mall
