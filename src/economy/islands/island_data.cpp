/*
 * Works out prizes and caps for a count of prestiges, and finds the next upgrade to sell. Whether
 * an upgrade is bought is not kept in its entry: the presence of its key in Prefs says so.
 */
#include "economy/islands/island_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"

namespace mall {

// With the single value 0 and an increase of 5000, three prestiges give 0 + 5000 * 3 = 15000. A
// negative count reads the first value, and the sum is made in 64 bits before it is capped to an
// int.
int PrestigeTable::At(int prestigedCount) const {
    const int last = static_cast<int>(values.size()) - 1;
    const std::int64_t beyond = std::max(prestigedCount - last, 0);
    return SaturateToInt(values.at(std::clamp(prestigedCount, 0, last)) + increasePerPrestige * beyond);
}

void IslandPanelDatas::Add(std::string title, int gemPrice, int gainPerHour) {
    const int id = static_cast<int>(entries.size());
    // The key takes in `stageIndex`, so that must be set before the first call. For stage 2 the
    // first key is "2PrestigeUpgradeKey0".
    entries.push_back(
        {id, std::move(title), gemPrice, gemPrice, gainPerHour, fmt::format("{}PrestigeUpgradeKey{}", stageIndex, id)});
}

const IslandPanelData* IslandPanelDatas::GetSingleIslandPanelData(const std::vector<int>& indexesOnPanel) const {
    const auto next = std::ranges::find_if(entries, [&](const IslandPanelData& entry) {
        return !Prefs::HasKey(entry.prefKey) && std::ranges::count(indexesOnPanel, entry.id) == 0;
    });
    // Points into `entries`, so a later Add may leave it dangling.
    return next == entries.end() ? nullptr : &*next;
}

}  // namespace mall
