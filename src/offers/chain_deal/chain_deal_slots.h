// What a chain deal gives, slot by slot, and where that list comes from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mall {

enum class ChainRewardKind { Money, Gem, Token, Booster };
enum class ChainSlotType { Free };

struct ChainDealSlotData {
    int slotIndex = 1;  // counted from 1
    ChainSlotType type = ChainSlotType::Free;
    ChainRewardKind rewardKind = ChainRewardKind::Money;
    float amount = 1;  // money bags, gems, tokens, or minutes of a ride

    bool operator==(const ChainDealSlotData&) const = default;
};

// Sorted by index.
using ChainDealSlots = std::vector<ChainDealSlotData>;

struct ChainDealConfig {
    int activeDurationMinutes = 1200;
    int cooldownMinutes = 1440;
    int longCooldownMinutes = 4320;
    int longCooldownEveryN = 3;
    int firstChainMinDaysSinceInstall = 4;
    std::string defaultSlotsCsv = "offers/ChainDealSlots.csv";  // a text asset
    std::string remoteConfigSlotsKey = "chain_deal_slots";
    std::string remoteConfigEnableKey = "chain_deal_enabled";

    // The remote list, else the shipped one, else a single slot: never empty.
    ChainDealSlots LoadSlots() const;
    // What in the shipped table would cost a slot or pay it wrongly; none without a table.
    std::vector<std::string> CheckShippedSlots() const;
};

// {"slots": [{"item": 1, "type": "Free", "rewardType": "Gem", "amount": 5}, ...]}
struct ChainDealSlotsJsonParser {
    // Any fault is logged, and rejects the whole list.
    static std::optional<ChainDealSlots> Parse(std::string_view json);
};

// The header "item,type,rewardType,amount" in any order, then a line for each slot. Line breaks may be written as \n.
struct ChainDealSlotsCsvParser {
    // A fault costs only its line or its cell. A line whose amount is below 0 is skipped. A line with more cells
    // than the first line names is read as far as the first line goes, with a warning.
    static ChainDealSlots Parse(std::string_view csvText);
    // The faults that cost a line or a cell's value, each named with `file` and its line: a missing column, too few
    // cells or more than the first line names, an item that is no whole number, an amount that is no number or is
    // below 0. A kind the reader does not know, and an empty amount, are taken as the reader takes them.
    static std::vector<std::string> Check(std::string_view csvText, std::string_view file);
};

}  // namespace mall
