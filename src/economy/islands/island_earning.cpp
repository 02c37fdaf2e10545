/*
 * Shows the money waiting on the selected island, pays it out for an ad or for currency, and sells
 * upgrades that raise its hourly rate. The waiting money is the sum of two saved amounts, the
 * piles and the idle earnings, shown up to a cap. IslandPanel::selectedIsland is read afresh by
 * these methods, so it must be set before the section is enabled. A bought card raises the rate,
 * marks itself as sold in Prefs, slides away and then asks the section for a replacement.
 */
#include "economy/islands/island_earning.h"

#include <algorithm>

#include "core/helpers/transform_extensions.h"
#include "core/helpers/value_convertor.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/islands/island.h"
#include "economy/islands/island_panel.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/map_registry.h"
#include "economy/maps/prestige_earner.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_storage.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/strings.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"
#include "ui/notice_toast.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr const char* kPlacement = "islandEarning";
constexpr float kShareWorthCollecting = 0.1f;
constexpr float kRefillDelay = 0.2f;

int SelectedStage() { return IslandPanel::selectedIsland->islandIndex; }

// Both amounts are returned in 64 bits, so their sum cannot overflow; a negative saved value
// counts as nothing.
std::int64_t MoneyInPiles(int stage) { return std::max(Prefs::GetInt(MoneyStorageManager::TotalMoneyKey(stage)), 0); }
std::int64_t IdleMoney(int stage) { return std::max(Prefs::GetInt(PrestigeEarner::EarningKey(stage)), 0); }
int Cap(const Island& island) { return island.GetMaxMoneyValue(island.PrestigedCount()); }

std::string PerHourText(int value) { return fmt::format("+{}/h", ValueConvertor::FormatNumber(value)); }

// Taking 30 from a total of 100 saves 70 and has the stage's separate keys scaled by 70 to 100, so
// that they keep in step with the total. Taking nothing from a total above zero leaves those keys
// alone, and the scaling is never reached with a total of zero.
void TakeFromPiles(int stage, std::int64_t amount) {
    const int total = SaturateToInt(MoneyInPiles(stage));
    const int remaining = SaturateToInt(std::max<std::int64_t>(total - amount, 0));
    Prefs::SetInt(MoneyStorageManager::TotalMoneyKey(stage), remaining);
    if (remaining == 0) {
        MoneyStorageManager::DeleteKeysForStage(stage);
    } else if (remaining < total) {
        MoneyStorageManager::ScaleKeysForStage(stage, remaining, total);
    }
}

Routine VisitShop(Ref<Node> overlay) {
    overlay->SetActive(false);
    UIManager::instance->OpenCashOffers();
    // Waits for the whole list of popups to empty, not just for the shop to close, before the
    // overlay comes back.
    co_await CoroutineUtils::WaitUntilBool([] { return PopupManager::instance->popupOrderList.empty(); });
    overlay->SetActive(true);
}

}  // namespace

// ---- The earnings

bool IslandEarning::NeedCollectMoney(const Island& island) {
    const std::int64_t waiting = MoneyInPiles(island.islandIndex) + IdleMoney(island.islandIndex);
    // With a cap of 5000, 500 waiting is not yet enough and 501 is. The floor of 1 avoids dividing
    // by a cap of zero.
    return static_cast<float>(waiting) / static_cast<float>(std::max(Cap(island), 1)) > kShareWorthCollecting;
}

// Looks at the first unbought upgrade alone; a cheaper one further on does not count.
bool IslandEarning::NeedUpgrade(const Island& island) {
    const IslandPanelData* next = island.islandPanelDatas.GetSingleIslandPanelData();
    return next && CurrencyManager::instance->HasCurrencyValue(CurrencyType::Gem, next->diamondValue);
}

bool IslandEarning::IsSameStage() { return SelectedStage() == SaveManager::GetCurrentMapIndex(); }

void IslandEarning::OnEnable() {
    *IslandPanelOpened = true;
    const int stage = SelectedStage();
    if (const Ref<MapSceneForGameScene> overlay = MapSceneForGameScene::instance; overlay && IsSameStage()) {
        // On the map being played, the overlay's total is written to the save first, because
        // MoneyInPiles reads it from there further down.
        Prefs::SetInt(MoneyStorageManager::TotalMoneyKey(stage), overlay->totalMoneyStoredCached());
        storageWatch_ =
            overlay->OnTotalMoneyStoredCachedChanged.Add(this, &IslandEarning::OnTotalMoneyOnStorageChanged);
    }
    if (PrestigeEarner::Instance) {
        earnerWatch_ = PrestigeEarner::Instance->OnEarningChanged.Add(this, &IslandEarning::UpdateMoneyValue);
    }

    // Set before SetEarningValue, which cuts the amount down to it.
    maxMoneyValue_ = Cap(*IslandPanel::selectedIsland);
    maxMoneyText->text = ValueConvertor::FormatNumber(maxMoneyValue_);
    SetEarningValue(MoneyInPiles(stage) + IdleMoney(stage));
    ShowEarningPerHour();
    ButtonActivateForClaim();

    // The number of cards listed decides the next free position, so both lists start empty before
    // the first cards are made.
    indexesOnUI_.clear();
    islandUpgradeElements_.clear();
    PresentUpgradeElements();
}

void IslandEarning::OnDisable() {
    earnerWatch_.Remove();
    storageWatch_.Remove();
}

// The money of the map being played cannot be claimed here; its lock is shown instead, and no ad
// opportunity is logged.
void IslandEarning::ButtonActivateForClaim() const {
    const bool canClaim = !IsSameStage();
    SetAllActive(buttonClaimObjects, canClaim);
    SetAllActive(buttonLockObjects, !canClaim);
    if (canClaim) kit::ZavKit::LogRewardedOpportunity();
}

void IslandEarning::UpdateMoneyValue(int stageIndex, int islandEarning) {
    // The event carries the idle money of one stage, which need not be the selected one. The piles
    // are added here, as OnEnable does.
    if (stageIndex == SelectedStage()) SetEarningValue(islandEarning + MoneyInPiles(stageIndex));
}

void IslandEarning::SetEarningValue(std::int64_t value) {
    // The capped figure is also what a claim pays: with 7000 waiting and a cap of 5000, it is
    // 5000. The text ends in a slash because the cap stands in a label of its own.
    selectedIslandEarningValue_ = SaturateToInt(std::min<std::int64_t>(value, maxMoneyValue_));
    moneyText->text = ValueConvertor::FormatNumber(selectedIslandEarningValue_) + "/";
}

void IslandEarning::ShowEarningPerHour() const {
    earningPerHourText->text =
        PerHourText(std::max(Prefs::GetInt(PrestigeEarner::EarningPerHourKey(SelectedStage())), 0));
}

// ---- Collecting them

void IslandEarning::OnClaimWithRewardedClick() {
    // With nothing to collect, no ad is shown.
    if (selectedIslandEarningValue_ == 0) return;
    NoticeToast::CheckRewardedReady();
    ShowRewardedAd(kPlacement, this, &IslandEarning::GiveReward);
}

void IslandEarning::OnClaimWithCurrency() {
    CurrencyManager& wallet = *CurrencyManager::instance;
    // The balance is checked before the earnings, so a player who cannot pay is led to the shop
    // even when nothing is waiting. The charge is made only once both checks have passed.
    if (!wallet.HasCurrencyValue(currencyType, RequiredCurrency)) return OpenShopPanel();
    if (selectedIslandEarningValue_ == 0) return;
    wallet.ChangeCurrencyValue(currencyType, -RequiredCurrency);
    islandPanel->SetClaimButtonInteractable();
    GiveReward();
}

// Idle money goes first, and what of it exceeds the cap is lost. The piles keep whatever is not taken.
void IslandEarning::GiveReward() {
    const int stage = SelectedStage();
    // Copied before SetEarningValue(0) below clears the field.
    const int reward = selectedIslandEarningValue_;
    // Reads the idle money, so it must come before the line that zeroes it. With 3000 idle, 4000
    // in piles and a cap of 5000, the reward is 5000, of which the piles give 2000 and keep 2000.
    // With 6000 idle, the difference is negative and the piles give nothing.
    TakeFromPiles(stage, std::max<std::int64_t>(reward - IdleMoney(stage), 0));
    Prefs::SetInt(PrestigeEarner::EarningKey(stage), 0);
    SetEarningValue(0);
    Log::Info("{}", reward);
    islandPanel->EarnMoney(reward);
}

void IslandEarning::OpenShopPanel() {
    if (const Ref<MapSceneForGameScene> overlay = MapSceneForGameScene::instance) {
        // Run by the popup manager, not by this section or the overlay, whose node the routine
        // switches off.
        PopupManager::instance->StartRoutine(VisitShop(overlay->node()));
    } else {
        NoticeToast::Show("islands_no_gems", "Not enough gems");
    }
}

// ---- Upgrades

// A map is given its default rate only while it has none, so an early upgrade must bring that rate along.
void IslandEarning::IncreaseEarningPerHour(int value) {
    const int stage = SelectedStage();
    const std::string key = PrestigeEarner::EarningPerHourKey(stage);
    // If no rate is saved, a default of 100 and an upgrade of 200 save 300. A negative saved rate
    // counts as zero.
    const std::int64_t before = Prefs::GetInt(key, MapRegistry::Get(stage)->defaultEarningPerHour);
    const int rate = SaturateToInt(std::max<std::int64_t>(before, 0) + value);
    Prefs::SetInt(key, rate);
    ShowEarningPerHour();
    islandPanel->SetClaimButtonInteractable();
    // An earner that already exists is told the new rate as well as having it saved.
    if (PrestigeEarner::Instance) PrestigeEarner::Instance->UpdateEarnPerPeriod(stage, rate);
}

// Fills the free positions in order and stops early when no upgrade is left to offer. The ids
// already shown are passed along, so an unbought upgrade does not get a second card.
void IslandEarning::PresentUpgradeElements() {
    const IslandPanelDatas& upgrades = IslandPanel::selectedIsland->islandPanelDatas;
    while (islandUpgradeElements_.size() < upgradeElementPoses.size()) {
        const IslandPanelData* next = upgrades.GetSingleIslandPanelData(indexesOnUI_);
        if (!next) return;
        const Ref<IslandUpgradeElement> card = cardTemplate->Clone(IslandElementParent).Get<IslandUpgradeElement>();
        // The data goes in before the card is activated, because its OnEnable compares the balance
        // with the price.
        card->SetPanel(*next, *this);
        // The list's size is the index of the next free position: with two cards listed, the new
        // one goes to position 2.
        card->SetPos(upgradeElementPoses[islandUpgradeElements_.size()]);
        card->node().SetActive(true);
        indexesOnUI_.push_back(next->id);
        islandUpgradeElements_.push_back(card);
    }
}

Routine IslandEarning::Refill(float delay) {
    // Cards whose nodes are destroyed read as null. Dropping them closes the gaps and frees
    // positions at the end for PresentUpgradeElements.
    std::erase_if(islandUpgradeElements_, [](Ref<IslandUpgradeElement> card) { return !card; });
    for (std::size_t slot = 0; const Ref<IslandUpgradeElement> card : islandUpgradeElements_) {
        // A claimed card is already sliding away, so it is not pulled back, but it holds its
        // position until it is destroyed.
        if (!card->IsClaimed()) card->DOPos(upgradeElementPoses[slot], delay);
        ++slot;
    }
    // New cards wait until the remaining ones have moved, or they could appear on top of them.
    co_await WaitSeconds(delay);
    PresentUpgradeElements();
}

// ---- A card

void IslandUpgradeElement::SetPanel(const IslandPanelData& data, IslandEarning& earning) {
    data_ = data;
    islandEarning_ = earning;
    // The card charges `tokenValue`, while the map's sign goes by `diamondValue`.
    // IslandPanelDatas::Add gives both the same price.
    for (const Ref<Text> price : currencyTexts) price->text = std::to_string(data.tokenValue);
    if (shortPrice) shortPrice->SetButton(data.tokenValue);
    upgradeText->text = ToUpper(data.textValue);
    offlineIncomeValueText->text = PerHourText(data.offlineIncreaseValue);
}

void IslandUpgradeElement::OnEnable() {
    CurrencyManager& wallet = *CurrencyManager::instance;
    wallet.OnCurrencyUpdated.Add(this, &IslandUpgradeElement::UpdateButton);
    // Called once by hand, so the buttons are right before the balance first changes.
    UpdateButton(currencyType, wallet.GetWholeValue(currencyType));
    fading->alpha = 0;
    FadeTo(1);
}

void IslandUpgradeElement::UpdateButton(CurrencyType changed, int balance) {
    // Changes in other currencies are ignored, and a claimed card keeps its buttons as they are
    // while it leaves.
    if (changed != currencyType || isClaimed_) return;
    // The two buttons take turns: a balance equal to the price is enough for the active one.
    diamondButton->node().SetActive(balance >= data_.tokenValue);
    diamondButtonInactive->node().SetActive(balance < data_.tokenValue);
}

void IslandUpgradeElement::DiamondButtonClicked() {
    if (isClaimed_) return;
    CurrencyManager& wallet = *CurrencyManager::instance;
    if (!wallet.HasCurrencyValue(currencyType, data_.tokenValue)) {
        // The shop is offered for gems alone; with another currency the tap does nothing.
        if (currencyType == CurrencyType::Gem) IslandEarning::OpenShopPanel();
        return;
    }
    // Set before the payment, so that UpdateButton ignores the balance change it causes and a
    // second tap cannot buy again.
    isClaimed_ = true;
    wallet.ChangeCurrencyValue(currencyType, static_cast<float>(-data_.tokenValue));
    islandEarning_->IncreaseEarningPerHour(data_.offlineIncreaseValue);
    // From here on GetSingleIslandPanelData passes over this upgrade, so the refill after the
    // slide brings a different one.
    Prefs::SetInt(data_.prefKey, 1);
    Prefs::Flush();
    StartRoutine(SlideAway());
}

Routine IslandUpgradeElement::SlideAway() {
    FadeTo(0);
    co_await DOPos(RectTransform::Of(node()).AnchoredPosition() + Vec2{rectXOffset, 0}, fadeDuration);
    // Copied out of the card first, so that the last call does not reach into it after its node is
    // destroyed.
    const Ref<IslandEarning> section = islandEarning_;
    Destroy(node());
    section->GetUpgradeElementDelayed(kRefillDelay);
}

void IslandUpgradeElement::FadeTo(float alpha) const {
    // Ends a fade still under way, so that two do not write the same alpha; the new one starts
    // from wherever the old one had got to.
    Tweens::Kill(fading);
    Tweens::Field(fading, fading->alpha, alpha, fadeDuration);
}

void IslandUpgradeElement::SetPos(Vec2 pos) const { RectTransform::Of(node()).SetAnchoredPosition(pos); }

Tween IslandUpgradeElement::DOPos(Vec2 pos, float duration) {
    // The start is read when the move is ordered, so a card sent elsewhere in mid-move carries on
    // from where it is.
    const Vec2 from = RectTransform::Of(node()).AnchoredPosition();
    return Tweens::Between(this, from, pos, duration, [this](Vec2 at) { SetPos(at); });
}

}  // namespace mall
