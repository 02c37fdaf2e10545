#include "offers/level_pass/fund_manager.h"

#include "core/database/database_controller.h"
#include "engine/log.h"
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
    if (IsCurrency(prizeType)) return spriteDictionary.at(prizeType);
    if (const SkinConfig* skin = skinConfig.GetSkinConfig(prizeValue)) return skin->GetFundSkinSprite();
    Log::Error("SkinConfig not found for skinID: {}", prizeValue);
    return {};
}

void FundManager::OnValidate() {
    Require(fundPanel && panelStageParent, "the level pass needs its panel, and the node that picks its table");
    Require(fundPanel->mainPrizeHolders.size() == kRowCount && fundPrizeList.size() == kRowCount,
            "the level pass needs a holder and prizes for every row");
}

Routine FundManager::FillPanel() {
    co_await LoadFunds();
    fundPanel->SetPanel(fundPrizeList);
    if (!fundPanel->IsAnyProOrEliteClaim()) fundPanel->fundNotification->SetActive(true);
}

Routine FundManager::LoadFunds() {
    for (int row = 0; auto& [freePrize, proPrize, elitePrize] : fundPrizeList) {
        ReadPrize(row, "free", freePrize);
        ReadPrize(row, "pro", proPrize);
        ReadPrize(row, "elite", elitePrize);
        SetSkin(freePrize, fundConfig.freeSkinPrize);
        SetSkin(elitePrize, fundConfig.eliteSkinPrize);
        ++row;
    }
    co_await NextFrame();
}

void FundManager::ReadPrize(int row, std::string_view column, FundConfig::FundPrize& prize) const {
    const auto words = Split(DatabaseController::GetString(FundString(), std::to_string(row - 1), column), '_');
    if (words.size() < 2) return;
    const auto kind = fundDictionary.find(words[0]);
    if (kind == fundDictionary.end() || (IsCurrency(kind->second) && !ParseInt(words[1]))) return;
    prize = {kind->second, words[1]};
}

}  // namespace mall
