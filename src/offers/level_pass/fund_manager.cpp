/*
 * Reads the pass's table into fundPrizeList, hands the list to the panel, and checks tables for
 * cells that give no prize. Loading and checking both go through PrizeIn, so they agree on what a
 * cell means. FundString picks the table, from the children of panelStageParent or from a map's
 * index.
 */
#include "offers/level_pass/fund_manager.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "core/database/database_controller.h"
#include "core/database/table_checks.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

void SetSkin(FundConfig::FundPrize& prize, const std::string& skinID) {
    if (prize.prizeType == FundPrizeType::Skin) prize.prizeValue = skinID;
}

}  // namespace

Picture FundConfig::GetPrizeSprite(FundPrizeType prizeType, const std::string& prizeValue) const {
    if (prizeType == FundPrizeType::Empty) return {};
    // Throws if a currency has no picture in spriteDictionary.
    if (IsCurrency(prizeType)) return spriteDictionary.at(prizeType);
    if (const SkinConfig* skin = skinConfig.GetSkinConfig(prizeValue)) return skin->GetFundSkinSprite();
    Log::Error("SkinConfig not found for skinID: {}", prizeValue);
    return {};
}

void FundManager::OnValidate() {
    // Must come before the table check, because FundString counts the children of
    // panelStageParent.
    Require(fundPanel && panelStageParent, "the level pass needs its panel, and the node that picks its table");
    Require(fundPanel->mainPrizeHolders.size() == kRowCount && fundPrizeList.size() == kRowCount,
            "the level pass needs a holder and prizes for every row");
    const std::vector<std::string> mistakes =
        CheckPassTable(DatabaseController::FindDataSet(FundString()), FundString(), fundDictionary);
    Require(mistakes.empty(), "the level pass cannot use its table:\n" + ListMistakes(mistakes));
}

// Every row of the track needs three prizes: a slot without one cannot be taken, and the lesson waits on one.
FundManager::Kinds FundManager::AllKinds() {
    Kinds kinds;
    for (const FundPrizeType kind : EnumValues<FundPrizeType>()) kinds[EnumName(kind)] = kind;
    return kinds;
}

std::vector<std::string> FundManager::CheckPassTable(const DataSet* table, const std::string& dataSetId,
                                                     const Kinds& kinds) {
    const std::string file = table ? table->Asset() : "tables/" + dataSetId + ".csv";
    // A missing or empty table is reported as one mistake instead of one for each of its 90 cells.
    if (!table || table->Entries().empty()) {
        return {fmt::format("the level pass needs {}, with a prize in each column of the rows {} to {}", file,
                            kFirstRow, kFirstRow + kRowCount - 1)};
    }
    std::vector<std::string> mistakes;
    for (int row = kFirstRow; row < kFirstRow + kRowCount; ++row) {
        for (const std::string_view column : kColumns) {
            const DataCell* cell = table->Find(std::to_string(row), column);
            const auto prize = cell ? PrizeIn(cell->text, kinds) : std::nullopt;
            // The free and the elite tier give their configured skin, whatever the cell names.
            if (prize && (prize->prizeType != FundPrizeType::Skin || column != "pro" || !prize->prizeValue.empty())) {
                continue;
            }
            mistakes.push_back(fmt::format("{}, row {}: {} needs a prize such as Gem_20, not '{}'", file, row, column,
                                           cell ? cell->text : ""));
        }
    }
    return mistakes;
}

std::vector<std::string> FundManager::CheckTables(const std::function<const DataSet*(const std::string&)>& find,
                                                  int mapCount) {
    const Kinds kinds = AllKinds();
    std::vector<std::string> mistakes;
    for (int map = 0; map < mapCount; ++map) {
        // Map 0 is checked against Fund1, as FundString adds one to the index.
        std::ranges::move(CheckPassTable(find(FundString(map)), FundString(map), kinds), std::back_inserter(mistakes));
    }
    return mistakes;
}

// The panel is set after LoadFunds has finished, as it is given the filled list.
Routine FundManager::FillPanel() {
    co_await LoadFunds();
    fundPanel->SetPanel(fundPrizeList);
    if (!fundPanel->IsAnyProOrEliteClaim()) fundPanel->fundNotification->SetActive(true);
}

Routine FundManager::LoadFunds() {
    // The row name and the list position advance together: the first entry reads row "-1", the
    // thirtieth row "28".
    for (int row = kFirstRow; auto& [freePrize, proPrize, elitePrize] : fundPrizeList) {
        ReadPrize(row, "free", freePrize);
        ReadPrize(row, "pro", proPrize);
        ReadPrize(row, "elite", elitePrize);
        // Replaces the id from the table, so it must follow ReadPrize. The pro prize keeps the id
        // of its cell.
        SetSkin(freePrize, fundConfig.freeSkinPrize);
        SetSkin(elitePrize, fundConfig.eliteSkinPrize);
        ++row;
    }
    co_await NextFrame();
}

// Gem_20 gives the kind Gem and the value "20". A cell without a second part, an unknown word, the
// kind Empty, and a currency amount that is not a positive number, such as Gem_0, all give none.
// Parts after the second are ignored, so Skin_a_b names the skin "a".
std::optional<FundConfig::FundPrize> FundManager::PrizeIn(std::string_view cell, const Kinds& kinds) {
    const auto words = Split(cell, '_');
    if (words.size() < 2) return std::nullopt;
    const auto kind = kinds.find(words[0]);
    if (kind == kinds.end() || kind->second == FundPrizeType::Empty) return std::nullopt;
    if (IsCurrency(kind->second) && ParseInt(words[1]).value_or(0) <= 0) return std::nullopt;
    return FundConfig::FundPrize{kind->second, words[1]};
}

void FundManager::ReadPrize(int row, std::string_view column, FundConfig::FundPrize& prize) const {
    const auto read = PrizeIn(DatabaseController::GetString(FundString(), std::to_string(row), column), fundDictionary);
    // A cell that gives no prize leaves the entry as it was, which for a fresh list is Empty.
    if (read) prize = *read;
}

}  // namespace mall
