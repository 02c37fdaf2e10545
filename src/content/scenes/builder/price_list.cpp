/*
 * Reads a map's price table into rows and works out from their number and order which level a
 * purchase belongs to.
 */
#include "content/scenes/builder/price_list.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/database/data_set.h"

namespace mall {

PriceList::PriceList(int mapIndex) {
    const DataSet table({.id = AssetName(mapIndex), .dataAsset = AssetName(mapIndex)});
    for (const std::string& id : table.Entries()) {
        const auto number = [&](std::string_view column) {
            const DataCell* cell = table.Find(id, column);
            return cell ? cell->integer : 0;
        };
        rows_.push_back({id, number("cost"), number("exp")});
    }
}

std::string PriceList::AssetName(int mapIndex) { return fmt::format("tables/Ownerships_Map{}.csv", mapIndex + 1); }

int PriceList::LevelCount() const { return std::max(1, static_cast<int>(rows_.size()) / kPurchasesPerLevel); }

int PriceList::LevelAfter(int purchases) const { return std::min(purchases / kPurchasesPerLevel, LevelCount() - 1); }

std::vector<int> PriceList::Milestones() const {
    std::vector<int> milestones(LevelCount());
    // Each row overwrites its level's total, so the last one stays. With 12 rows there are two
    // levels: rows 1 to 4 write the first, and LevelAfter caps the rest at the second. An empty
    // table gives a single 0.
    for (int purchases = 0, total = 0; const Row& row : rows_) milestones[LevelAfter(purchases++)] = total += row.exp;
    return milestones;
}

}  // namespace mall
