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
    Amount,       // a number above 0
    Counts,       // whole numbers above 0, one space between each
    Prize,        // a kind, "_" and a whole number above 0, as in Gem_20; a skin's prize names the skin: Skin_hero.
                  // The level pass reads no further than a second "_", so Gem_20_spare is a prize of 20 gems.
    Prizes,       // prizes without a second "_", one space between each; the daily login reads the last part
};

struct ColumnRule {
    std::string_view column;  // kAnyOtherColumn for every column that no other rule of its table names
    CellRule rule;
};

constexpr std::string_view kRowId = "";
constexpr std::string_view kAnyOtherColumn = "*";

struct TableRules {
    std::string_view family;  // a table's id, perhaps followed by a number: Fund for Fund1, Fund2...
    std::vector<ColumnRule> columns;
};

// Prices, prizes, amounts and targets. Times and texts are free.
const std::vector<TableRules>& AllRules() {
    using enum CellRule;
    static const std::vector<TableRules> rules = {
        {"Abilities", {{"fakeValue%", Amount}, {"realValue", Amount}, {"cost", WholeOrZero}}},
        {"ChainDealSlots", {{kRowId, Count}, {"amount", Amount}}},
        {"DailyLogin", {{"rewards", Prizes}}},
        {"DailyQuests", {{"target", Count}, {"prize", Count}}},
        {"Fund", {{"free", Prize}, {"pro", Prize}, {"elite", Prize}}},
        {"GemPoints", {{"value", Count}}},
        {"IslandUpgrades", {{kAnyOtherColumn, Count}}},
        {"Islands",
         {{"earningPerHour", Count},
          {"caps", Counts},
          {"capIncrease", WholeOrZero},
          {"moneyPrizes", Counts},
          {"moneyPrizeIncrease", WholeOrZero},
          {"gemPrizes", Counts},
          {"gemPrizeIncrease", WholeOrZero}}},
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

bool IsPrize(std::string_view text, bool mayGoOn) {
    const std::vector<std::string> parts = Split(text, '_');
    if (parts.size() < 2 || (parts.size() > 2 && !mayGoOn) || parts[0].empty()) return false;
    return parts[0] == "Skin" ? !parts[1].empty() : IsCount(parts[1]);
}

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
        case CellRule::Amount: {
            const float amount = ParseFloat(text, Thousands::Allow).value_or(0);
            if (std::isfinite(amount) && amount > 0) return std::nullopt;
            return "a number above 0";
        }
        case CellRule::Counts:
            if (AllWords(text, IsCount)) return std::nullopt;
            return "whole numbers above 0, with a space between each";
        case CellRule::Prize:
            if (IsPrize(text, true)) return std::nullopt;
            return "a prize and a whole amount above 0, such as Gem_20";
        case CellRule::Prizes:
            if (AllWords(text, [](std::string_view word) { return IsPrize(word, false); })) return std::nullopt;
            return "prizes with whole amounts above 0, such as Gem_20 Token_5";
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckTable(const DataSetConfig& config, const DataSet& table) {
    const TableRules* rules = RulesOf(config.id);
    if (!rules) return {};

    const auto ruleOf = [&](std::string_view column) -> std::optional<CellRule> {
        for (const ColumnRule& named : rules->columns) {
            if (named.column == column) return named.rule;
        }
        return std::nullopt;
    };
    std::vector<ColumnRule> columns;
    for (const ColumnRule& named : rules->columns) {
        if (named.column != kAnyOtherColumn) columns.push_back(named);
    }
    if (const std::optional<CellRule> rest = ruleOf(kAnyOtherColumn)) {
        for (const std::string& column : table.Columns()) {
            if (!ruleOf(column)) columns.push_back({column, *rest});
        }
    }

    std::vector<std::string> mistakes;
    for (const std::string& row : table.Entries()) {
        for (const auto& [column, rule] : columns) {
            std::string_view text = row;
            if (column != kRowId) {
                const DataCell* cell = table.Find(row, column);
                if (!cell) {
                    mistakes.push_back(fmt::format("{}, row {}: has no {}", config.dataAsset, row, column));
                    continue;
                }
                text = cell->text;
            }
            if (const std::optional<std::string_view> wanted = Fault(rule, text)) {
                mistakes.push_back(fmt::format("{}, row {}: {} must be {}, not '{}'", config.dataAsset, row,
                                               column == kRowId ? "its id" : column, *wanted, text));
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
