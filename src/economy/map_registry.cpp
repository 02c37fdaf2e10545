#include "economy/map_registry.h"

#include <algorithm>
#include <utility>

#include "engine/per_run.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

constexpr const char* kMaxMapIndexRcKey = "max_map_index";

PerRun<std::vector<MapDefinition>> installed;

int LastReleasedIndex() {
    const auto firstUnreleased = std::ranges::find(*installed, false, &MapDefinition::enabled);
    return static_cast<int>(firstUnreleased - installed->begin()) - 1;
}

}  // namespace

void MapRegistry::Install(std::vector<MapDefinition> maps) { *installed = std::move(maps); }

bool MapRegistry::HasRegistry() { return !installed->empty(); }

int MapRegistry::CountOr(int legacyCount) { return HasRegistry() ? static_cast<int>(installed->size()) : legacyCount; }

const MapDefinition* MapRegistry::Get(int mapIndex) {
    return mapIndex >= 0 && mapIndex < std::ssize(*installed) ? &(*installed)[mapIndex] : nullptr;
}

int MapRegistry::MaxReachableMapIndex(int legacyLastIndex) {
    const int last = std::max(HasRegistry() ? LastReleasedIndex() : legacyLastIndex, 0);
    const std::int64_t cap = VezoRazuvuDurezi::GetLongFrozen(kMaxMapIndexRcKey);
    return cap >= 0 && cap < last ? static_cast<int>(cap) : last;
}

}  // namespace mall
