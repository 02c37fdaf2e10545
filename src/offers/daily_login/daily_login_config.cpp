/*
 * Reads and checks the reward words of the login table, and works out what a reward is worth and
 * which picture it has at the moment of asking. The table check uses the same word parser, so a
 * row passes only if each of its words would be paid as written. Amounts and pictures depend on
 * the current bag value, map and booster, so they can change between calls.
 */
#include "offers/daily_login/daily_login_config.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/database/data_set.h"
#include "core/save_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "player/boosters/booster.h"

namespace mall {

std::optional<DailyLoginRewardWord> ParseDailyLoginRewardWord(std::string_view word) {
    using enum DailyLoginRewardType;
    const std::vector<std::string> parts = Split(word, '_');
    const std::optional<DailyLoginRewardType> type = ParseEnum<DailyLoginRewardType>(parts.front());
    if (!type) return std::nullopt;
    // "Gem" alone counts as 1. "Skin_hero" has no number after its '_', so its value falls back to
    // 1, and the test below leaves skins out.
    const std::optional<float> amount = parts.size() > 1 ? ParseFloat(parts.back()) : std::optional<float>(1);
    DailyLoginRewardWord read{.type = *type, .value = amount.value_or(1)};
    if (*type != Skin) {
        const bool isWhole = *type == Gem || *type == Token;
        // Gem_0.5 is not paid as written, since gems need at least 1, while Booster_0.5 is.
        // Infinity and NaN fail for both.
        read.paidAsWritten = amount && std::isfinite(*amount) && (isWhole ? *amount >= 1 : *amount > 0);
    }
    return read;
}

std::vector<std::string> CheckDailyLoginTable(const DataSet* table) {
    if (!table) return {};
    std::vector<std::string> mistakes;
    for (const std::string& row : table->Entries()) {
        const DataCell* cell = table->Find(row, "rewards");
        if (!cell) {
            mistakes.push_back(fmt::format("{}, row {}: has no rewards", table->Asset(), row));
            continue;
        }
        const auto isPaid = [](std::string_view word) {
            const std::optional<DailyLoginRewardWord> read = ParseDailyLoginRewardWord(word);
            return read && read->paidAsWritten;
        };
        // An unknown kind fails like a bad amount. A row gives one mistake that quotes all its
        // rewards, however many words are wrong.
        if (std::ranges::all_of(Split(cell->text, ' '), isPaid)) continue;
        mistakes.push_back(
            fmt::format("{}, row {}: rewards must be prizes such as Gem_20 MoneyBag_1.5: a kind, '_' and "
                        "an amount above 0, for gems and tokens 1 or more, not '{}'",
                        table->Asset(), row, cell->text));
    }
    return mistakes;
}

int DailyLoginRewardDefinition::CurrentAmount() const {
    if (rewardType != DailyLoginRewardType::MoneyBag) return SaturateToInt(rewardValue);
    // Here the value counts bags: 1.5 bags worth 200 each give 300. Results too large for an int
    // are held at its limit.
    return SaturateToInt(rewardValue * static_cast<float>(OwnershipManager::instance->GetMoneyBagValue(false)));
}

Picture DailyLoginRewardDefinition::GetCurrentMapMoneySprite() const {
    const int map = SaveManager::GetCurrentMapIndex();
    // A map without a picture is logged and gets the first one, or the plain icon when the list is
    // empty.
    if (map >= 0 && map < std::ssize(MoneyList)) return MoneyList[map];
    Log::Error("Current map index is out of bounds!");
    return MoneyList.empty() ? icon : MoneyList.front();
}

Picture DailyLoginRewardDefinition::GetCurrentBoosterSprite() const {
    if (BoosterList.empty()) return icon;
    const int count = static_cast<int>(BoosterList.size());
    const int kind = Booster::KindOfNextGift(count);
    // An index outside the list falls back to the first picture.
    return BoosterList[kind >= 0 && kind < count ? kind : 0];
}

}  // namespace mall
