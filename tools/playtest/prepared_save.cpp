#include "playtest/prepared_save.h"

#include <stdexcept>

#include <fmt/format.h>

#include "content/scenes/builder/price_list.h"
#include "core/save_manager.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"

namespace mall {
namespace {

constexpr std::string_view kComicSeenPref = "CinematicIntro";

void SaveLessonsAsLearnt() {
    Prefs::SetInt(kComicSeenPref, 1);
    Prefs::SetInt(MapButton::kClickedPref, 1);
    for (const Tutorial lesson : EnumValues<Tutorial>()) SaveManager::SaveTutorial(lesson);
}

}  // namespace

void SaveAsHavingReached(int mapIndex) {
    if (!MapRegistry::Get(mapIndex)) throw std::out_of_range(fmt::format("There is no map {}", mapIndex));
    // Only the doors not yet passed are: a map the save has reached already is travelled to, as from the islands map,
    // which leaves the maps beyond it and the arrival last shown as they were.
    const int reached = Prefs::GetInt(SaveManager::kLastOpenedStagePref);
    for (int passed = reached; passed < mapIndex; ++passed) {
        SaveManager::SaveMapIndex(passed);
        SaveAsOwningAll();
        SaveManager::SetMapDoorPassed();
    }
    if (mapIndex >= reached) IslandGroupManager::MapUpdate(mapIndex);
    Prefs::SetInt(Playerstats::kCurrentStagePref, mapIndex);
    SaveManager::SaveMapIndex(mapIndex);
}

void SaveAsOwningAll() {
    const PriceList prices(SaveManager::GetCurrentMapIndex());
    for (const PriceList::Row& row : prices.Rows()) {
        if (SaveManager::LoadOwnership(row.id) == 0) SaveManager::SaveOwnership(row.id, 1);
    }
    const std::vector<int> milestones = prices.Milestones();
    SaveManager::SaveProgressLevel(ProgressType::Level, static_cast<int>(milestones.size()) - 1);
    SaveManager::SaveProgressExp(ProgressType::Level, milestones.back());
    SaveManager::SetCanPrestige(true);
    SaveLessonsAsLearnt();
}

}  // namespace mall
