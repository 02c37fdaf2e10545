/*
 * Turns two tables into the money terms of one map. Read opens both, takes the map's row from the
 * islands and its column from the upgrades, and gathers the numbers into one IslandTerms.
 * NumberTable stands between it and the data set: it splits a cell at its spaces and parses word
 * by word, and a word that is no whole number ends the reading with an error that names the table,
 * row and column.
 */
#include "content/scenes/builder/island_terms.h"

#include <fmt/format.h>

#include "core/database/data_set.h"
#include "engine/scene/component.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

// Every cell holds one whole number, or several with spaces between.
class NumberTable {
public:
    explicit NumberTable(const std::string& id) : asset_("tables/" + id + ".csv"), table_({id, asset_}) {}

    const std::vector<std::string>& Rows() const { return table_.Entries(); }
    int Number(std::string_view row, std::string_view column) const { return Numbers(row, column).front(); }

    std::vector<int> Numbers(std::string_view row, std::string_view column) const {
        const DataCell* cell = table_.Find(row, column);
        std::vector<int> numbers;
        for (const std::string& word : Split(cell ? cell->text : "", ' ')) {
            const std::optional<int> number = ParseInt(word);
            if (!number) throw WiringError(fmt::format("{} needs a number at {}, {}", asset_, row, column));
            numbers.push_back(*number);
        }
        return numbers;
    }

private:
    // Stays above the table, because members are initialised in this order and the table's
    // initialiser reads it.
    std::string asset_;
    DataSet table_;
};

}  // namespace

IslandTerms IslandTerms::Read(int mapIndex) {
    // Indexes count from 0 and the tables from 1, so index 0 reads Map1.
    const std::string map = fmt::format("Map{}", mapIndex + 1);
    const NumberTable islands("Islands"), upgrades("IslandUpgrades");
    // With "cap" it reads the list under "caps" and the step under "capIncrease".
    const auto byPrestige = [&](const std::string& what) {
        return PrestigeTable{islands.Numbers(map, what + "s"), islands.Number(map, what + "Increase")};
    };

    IslandTerms terms{.earningPerHour = islands.Number(map, "earningPerHour"),
                      .prizes = {.moneyPrizes = byPrestige("moneyPrize"),
                                 .diamondPrizes = byPrestige("gemPrize"),
                                 .maxMoneyValues = byPrestige("cap")},
                      .upgrades = {mapIndex}};
    for (const std::string& title : upgrades.Rows()) {
        terms.upgrades.Add(title, upgrades.Number(title, "gems"), upgrades.Number(title, map));
    }
    return terms;
}

}  // namespace mall
