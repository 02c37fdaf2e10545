#include "core/database/table_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include <fmt/ranges.h>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

// Enough to show what is wrong, and not a screen of it.
constexpr std::size_t kListedMistakes = 20;

enum class CellRule {
    Count,        // a whole number above 0
    WholeOrZero,  // a whole number, 0 or more
    Price,        // a whole number, 0 or more, or nothing: 0 and nothing stand for the reader's own price
    Amount,       // a number above 0
    Counts,       // whole numbers above 0, one space between each
    Seconds,      // a number, 0 or more: 0 stands for the reader's own time
};

struct ColumnRule {
    std::string_view column;  // a name, or a name and '#' for every column of that name followed by a number
    CellRule rule;
};

struct TableRules {
    std::string_view family;  // a table's id, perhaps followed by a number, as the tables of a map are
    std::vector<ColumnRule> columns;
};

// Prices, prizes, amounts, targets and times; texts are free. The level pass, the chain deal and the daily login
// check their own tables, since only they know how they read them. A map's table is checked as its builder would,
// so that a mistake in the last map stops the launch and not the player who gets there.
const std::vector<TableRules>& AllRules() {
    using enum CellRule;
    static const std::vector<TableRules> rules = {
        {"Abilities", {{"fakeValue%", Amount}, {"realValue", Amount}, {"cost", WholeOrZero}}},
        {"DailyQuests", {{"target", Count}, {"prize", Count}}},
        {"GemPoints", {{"value", Price}}},
        {"IslandUpgrades", {{"gems", Count}, {"Map#", Count}}},
        // A rate of 0 earns nothing while the player is away.
        {"Islands",
         {{"earningPerHour", WholeOrZero},
          {"caps", Counts},
          {"capIncrease", WholeOrZero},
          {"moneyPrizes", Counts},
          {"moneyPrizeIncrease", WholeOrZero},
          {"gemPrizes", Counts},
          {"gemPrizeIncrease", WholeOrZero}}},
        // A cost of 0 leaves the ownership without a price; experience of 0 gives none, not even the map's extra.
        {"Ownerships_Map", {{"cost", Count}, {"exp", WholeOrZero}}},
        {"Times", {{"cooldown", Seconds}, {"duration", Seconds}}},
    };
    return rules;
}

bool IsOfFamily(std::string_view id, std::string_view family) {
    return id.starts_with(family) && std::ranges::all_of(id.substr(family.size()), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

const TableRules* RulesOf(std::string_view id) {
    const auto& rules = AllRules();
    const auto found =
        std::ranges::find_if(rules, [&](const TableRules& table) { return IsOfFamily(id, table.family); });
    return found == rules.end() ? nullptr : &*found;
}

bool IsCount(std::string_view text) { return ParseInt(text).value_or(0) > 0; }

template <class IsGood>
bool AllWords(std::string_view text, IsGood isGood) {
    return std::ranges::all_of(Split(text, ' '), isGood);
}

// What the cell should have held, or nothing when it is right.
std::optional<std::string_view> Fault(CellRule rule, std::string_view text) {
    switch (rule) {
        case CellRule::Count:
            if (IsCount(text)) return std::nullopt;
            return "a whole number above 0";
        case CellRule::WholeOrZero:
            if (ParseInt(text).value_or(-1) >= 0) return std::nullopt;
            return "a whole number, 0 or more";
        case CellRule::Price:
            if (IsBlank(text) || ParseInt(text).value_or(-1) >= 0) return std::nullopt;
            return "a whole number, 0 or more, or nothing";
        case CellRule::Amount: {
            const float amount = ParseFloat(text, Thousands::Allow).value_or(0);
            if (std::isfinite(amount) && amount > 0) return std::nullopt;
            return "a number above 0";
        }
        case CellRule::Counts:
            if (AllWords(text, IsCount)) return std::nullopt;
            return "whole numbers above 0, with a space between each";
        case CellRule::Seconds: {
            const float seconds = ParseFloat(text, Thousands::Allow).value_or(-1);
            if (std::isfinite(seconds) && seconds >= 0) return std::nullopt;
            return "a number of seconds, 0 or more";
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckTable(const DataSetConfig& config, const DataSet& table) {
    std::vector<std::string> mistakes;
    // Of every table: a cell past the last column is never read, and the cells before it may be read wrongly.
    const auto overlong = [&](const std::string& row) {
        for (const DataSet::OverlongRow& line : table.OverlongRows()) {
            if (line.entryId != row) continue;
            mistakes.push_back(fmt::format("{}, row {}: has {} cells, and the first line names {}: '{}'",
                                           config.dataAsset, row, line.cells, table.HeaderCells(), line.line));
        }
    };
    const TableRules* rules = RulesOf(config.id);
    if (!rules) {
        for (const std::string& row : table.Entries()) overlong(row);
        return mistakes;
    }

    std::vector<ColumnRule> columns;
    for (const ColumnRule& named : rules->columns) {
        if (!named.column.ends_with('#')) {
            columns.push_back(named);
            continue;
        }
        const std::string_view name = named.column.substr(0, named.column.size() - 1);
        for (const std::string& column : table.Columns()) {
            if (column.size() > name.size() && IsOfFamily(column, name)) columns.push_back({column, named.rule});
        }
    }

    for (const std::string& row : table.Entries()) {
        overlong(row);
        for (const auto& [column, rule] : columns) {
            const DataCell* cell = table.Find(row, column);
            if (!cell && rule == CellRule::Price) continue;
            if (!cell) {
                mistakes.push_back(fmt::format("{}, row {}: has no {}", config.dataAsset, row, column));
            } else if (const std::optional<std::string_view> wanted = Fault(rule, cell->text)) {
                mistakes.push_back(fmt::format("{}, row {}: {} must be {}, not '{}'", config.dataAsset, row, column,
                                               *wanted, cell->text));
            }
        }
    }
    return mistakes;
}

std::string ListMistakes(std::vector<std::string> mistakes) {
    if (mistakes.size() > kListedMistakes) {
        const std::size_t unlisted = mistakes.size() - kListedMistakes;
        mistakes.resize(kListedMistakes);
        mistakes.push_back(fmt::format("and {} more", unlisted));
    }
    return fmt::to_string(fmt::join(mistakes, "\n"));
}

}  // namespace mall
