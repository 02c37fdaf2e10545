/*
 * Answers questions about the chain of maps from one list held for the run, and hands back the
 * caller's value where the list or a field has none. Reads go through Maps(), which notes a
 * missing list once. The two places that touch `installed` directly, the count and the last
 * released index, do so after HasRegistry() has gone that way.
 */
#include "economy/map_registry.h"

#include <algorithm>
#include <utility>

#include "core/save_manager.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

constexpr const char* kMaxMapIndexRcKey = "max_map_index";

PerRun<std::vector<MapDefinition>> installed;
PerRun<bool> absenceReported{false};

// The maps, after saying once in a run that there are none, as every answer then falls back on the scene's own.
const std::vector<MapDefinition>& Maps() {
    if (installed->empty() && !std::exchange(*absenceReported, true)) {
        Log::Info("[MapRegistry] Resources/MapRegistry not found: using legacy per-scene map data");
    }
    return *installed;
}

// Stops at the first map held back, so a released map behind it does not count: released,
// released, held, released gives 2 - 1 = 1. A held first map gives -1, which MaxReachableMapIndex
// raises to 0.
int LastReleasedIndex() {
    const auto firstUnreleased = std::ranges::find(*installed, false, &MapDefinition::enabled);
    return static_cast<int>(firstUnreleased - installed->begin()) - 1;
}

template <class Value>
Value FieldOr(int mapIndex, Value MapDefinition::* field, Value legacy) {
    const MapDefinition* map = MapRegistry::Get(mapIndex);
    // A field equal to its type's default counts as unset, so an empty name yields the caller's.
    return map && map->*field != Value() ? map->*field : legacy;
}

}  // namespace

// Replaces the storage that Get, Current and ExpDataOr point into, so their pointers must not be
// kept across a call.
void MapRegistry::Install(std::vector<MapDefinition> maps) {
    *installed = std::move(maps);
    *absenceReported = false;
}

bool MapRegistry::HasRegistry() { return !Maps().empty(); }

int MapRegistry::CountOr(int legacyCount) { return HasRegistry() ? static_cast<int>(installed->size()) : legacyCount; }

const MapDefinition* MapRegistry::Get(int mapIndex) {
    const std::vector<MapDefinition>& maps = Maps();
    return mapIndex >= 0 && mapIndex < std::ssize(maps) ? &maps[mapIndex] : nullptr;
}

const MapDefinition* MapRegistry::Current() { return Get(SaveManager::GetCurrentMapIndex()); }

bool MapRegistry::IsMapScene(std::string_view sceneName) {
    return !sceneName.empty() && std::ranges::count(Maps(), sceneName, &MapDefinition::sceneName) > 0;
}

int MapRegistry::MaxReachableMapIndex(int legacyLastIndex) {
    const int last = std::max(HasRegistry() ? LastReleasedIndex() : legacyLastIndex, 0);
    const std::int64_t cap = VezoRazuvuDurezi::GetLongFrozen(kMaxMapIndexRcKey);
    // The remote value can only lower the end: with last 4, a cap of 2 gives 2, while 7 or -1
    // leaves 4. Comparing in 64 bits first keeps the cast in range.
    return cap >= 0 && cap < last ? static_cast<int>(cap) : last;
}

std::string MapRegistry::AnalyticsNameOr(int mapIndex, std::string legacy) {
    return FieldOr(mapIndex, &MapDefinition::analyticsName, std::move(legacy));
}

std::string MapRegistry::FundNameOr(int mapIndex, std::string legacy) {
    return FieldOr(mapIndex, &MapDefinition::fundName, std::move(legacy));
}

Picture MapRegistry::MoneySpriteOr(int mapIndex, Picture legacy) {
    return FieldOr(mapIndex, &MapDefinition::moneySprite, std::move(legacy));
}

const ExpData* MapRegistry::ExpDataOr(int mapIndex, const ExpData* legacy) {
    const MapDefinition* map = Get(mapIndex);
    return map && map->expData ? &*map->expData : legacy;
}

}  // namespace mall
