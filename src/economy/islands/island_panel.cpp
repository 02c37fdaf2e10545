/*
 * Shows the selected island and carries out its prestige. Opening stores the island first, because
 * enabling the node reads its balance through that static reference. A prestige begins with prizes
 * in flight; when the gems land, one uninterrupted step pays both prizes, wipes the run, raises
 * the count and leaves for a reloaded map. Money goes through one helper that chooses between the
 * wallet and the save, so both ways of earning agree on where the balance lives.
 */
#include "economy/islands/island_panel.h"

#include <algorithm>

#include "core/helpers/value_convertor.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/levels/exp_manager.h"
#include "economy/maps/prestige_data.h"
#include "economy/maps/stage_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/strings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/hud/reward_flyer.h"

namespace mall {
namespace {

constexpr float kPrestigesToFillBar = 3;
constexpr int kBillsInFlight = 10, kGemsInFlight = 5;

// The current map's balance is held by the wallet, which would write over a change made behind its back.
void PayIntoIsland(int stage, int money) {
    if (stage == SaveManager::GetCurrentMapIndex()) {
        CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Money, money, false);
        return;
    }
    // Held in 64 bits, so that the sum cannot overflow before it is cut to the range of an int.
    const std::int64_t stored = IslandPanel::GetMoneyValueForIsland(stage);
    SaveManager::SaveCurrency(CurrencyType::Money, SaturateToInt(stored + money), stage);
}

std::string Balance(CurrencyType currency) {
    return ValueConvertor::FormatNumber(CurrencyManager::instance->GetWholeValue(currency));
}

}  // namespace

// ---- Showing an island

void IslandPanel::OpenIslandPanel(Island& island) {
    selectedIsland = island;
    prestigeUpgradePanel->SetActive(false);
    enterIslandPanel->SetActive(true);
    currencyHeader->SetActive(true);
    islandLevelText->text = island.LevelText();
    islandNameText->text = island.islandName;
    islandName3Text->text = ToUpper(island.islandName);
    ShowPrestigeOffer(island);
    node().SetActive(true);
}

void IslandPanel::ShowPrestigeOffer(const Island& island) const {
    const int prestiges = island.PrestigedCount();
    prestigeObject->SetActive(island.isIslandCompleted());
    cannotPrestigeObject->SetActive(!island.isIslandCompleted());
    // One prestige fills a third of the bar, and from the third on it is full.
    barFill->fillAmount = std::min(static_cast<float>(prestiges) / kPrestigesToFillBar, 1.0f);
    moneyPrizeTxt->text = ValueConvertor::FormatNumber(island.GetMoneyPrize(prestiges));
    tokenPrizeTxt->text = std::to_string(island.GetDiamondPrize(prestiges));
    if (island.isIslandCompleted()) return;

    Log::Info("prestiged count: {}", prestiges);
    const ExpData& levels = ExpManager::instance->GetExpData(island.islandIndex);
    // Levels count on through all runs. With 10 levels a run and one prestige behind, the goal is
    // 20, or 21 where prestigeAtMax asks for one more.
    const int level = (prestiges + 1) * levels.LevelCount() + (levels.prestigeAtMax ? 1 : 0);
    cannotPrestigeLevelTxt->text = fmt::format("REACH LEVEL {} TO UNLOCK", level);
}

void IslandPanel::OnEnable() {
    Instance = this;
    ShowMoney();
    SetClaimButtonInteractable();
    tokenText->text = Balance(CurrencyType::Token);
    if (IslandGroupManager::instance) IslandGroupManager::instance->SetEnableTouchCameraComponents(false);
}

void IslandPanel::OnDisable() {
    if (IslandGroupManager::instance) IslandGroupManager::instance->SetEnableTouchCameraComponents(true);
    if (MapSceneForGameScene::instance) MapSceneForGameScene::instance->DecorationUpdate();
}

int IslandPanel::GetMoneyValueForIsland(int stage) {
    // A negative balance counts as empty, so a payment into it starts from 0.
    return std::max(SaveManager::Load(CurrencyType::Money, stage), 0);
}

void IslandPanel::ShowMoney() const {
    moneyText->text = ValueConvertor::FormatNumber(GetMoneyValueForIsland(selectedIsland->islandIndex));
}

void IslandPanel::SetClaimButtonInteractable() const { diamondText->text = Balance(CurrencyType::Gem); }

void IslandPanel::EarnMoney(int moneyValue) {
    // Paid before the bills fly, so that closing the panel loses nothing. The label follows when
    // they land, if the panel is still there.
    PayIntoIsland(selectedIsland->islandIndex, moneyValue);
    mapUIManager->EarnMoney(kBillsInFlight, moneySpriteTransform->Position(), [panel = Ref(this)] {
        if (panel && selectedIsland) panel->ShowMoney();
    });
}

// ---- Leaving

void IslandPanel::LoadGame(bool prestiged) {
    IslandGroupManager::instance->LoadGame(selectedIsland->islandIndex, prestiged, true);
    node().SetActive(false);
}

void IslandPanel::CloseButtonClicked() const {
    IslandGroupManager& map = *IslandGroupManager::instance;
    map.LoadGame(map.currentStage(), false, true);
}

// ---- Prestige

Routine IslandPanel::TurnPage(Ref<Node> from, Ref<Node> to) {
    // Neither page shows during the pause. The nodes are taken by value because the routine
    // outlives the call.
    from->SetActive(false);
    co_await StaticRoutines::wait_05;
    to->SetActive(true);
}

void IslandPanel::PrestigeUpgradeButtonClicked() { StartRoutine(TurnPage(enterIslandPanel, prestigeUpgradePanel)); }

void IslandPanel::LaterButtonClicked() {
    if (!letsGoButtonClicked_) StartRoutine(TurnPage(prestigeUpgradePanel, enterIslandPanel));
}

void IslandPanel::LetsGoButtonClicked() {
    // A second press while the prizes fly would pay them twice. The flag is not cleared here, as
    // the prestige ends in a scene load.
    if (std::exchange(letsGoButtonClicked_, true)) return;
    mapUIManager->EarnMoney(kBillsInFlight, moneySpriteTransform->Position());
    // Only the gem flight carries the prestige, so it runs once. Nothing is paid if the panel has
    // gone or the app is quitting.
    mapUIManager->EarnGem(kGemsInFlight, diamondSpriteTransform->Position(), [panel = Ref(this)] {
        if (panel && !App::IsQuitting()) panel->Prestige();
    });
}

void IslandPanel::Prestige() {
    const Island& island = *selectedIsland;
    // Read before the reset raises the count, so both prizes are worked out for the run that is
    // ending.
    const int prestiges = island.PrestigedCount();
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem,
                                                   static_cast<float>(island.GetDiamondPrize(prestiges)));
    PayIntoIsland(island.islandIndex, island.GetMoneyPrize(prestiges));
    ShowMoney();
    SetClaimButtonInteractable();
    DOPrestigeReset();
    LoadGame(true);
}

void IslandPanel::DOPrestigeReset() {
    const Island& island = *selectedIsland;
    const int stage = island.islandIndex;
    const int prestiges = island.PrestigedCount();
    // Deleted before the new values are written, so a key that is in the list and also set below
    // keeps its new value.
    for (const std::string& key : PrestigeStageData::Gather(stage).prestigeStageKeys) Prefs::DeleteKey(key);
    CheckForLevelFinishEvent(prestiges);
    Prefs::SetInt(fmt::format("prestiged{}", stage), prestiges + 1);
    Prefs::SetInt(fmt::format("CurrentMission{}", stage), island.currentMissionIdToSet);
    Log::Info("selected island index: {}", stage);
    SaveManager::SetCanPrestige(false, stage);
}

// The first run of a map that has a way on is reported by its door.
void IslandPanel::CheckForLevelFinishEvent(int mapPrestigeCount) {
    const Ref<StageManager> stages = StageManager::instance;
    // With a count of 0 the event goes out only from the last reachable stage; from 1 on it goes
    // out for any stage. Without a StageManager nothing is sent.
    if (stages && (mapPrestigeCount > 0 || stages->IsLastReachableStage(selectedIsland->islandIndex))) {
        StageManager::SendLevelFinishEvent();
    }
}

}  // namespace mall
