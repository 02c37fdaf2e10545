/*
 * Fills one card for each option of a station and carries the player's pick back to it. Setup
 * stores the station and fills the cards; free, gem and ad choices then all pass through
 * ChooseOption, which accepts a pick only while the station is still choosing. Cards reach the
 * panel through its static Instance, so it must exist before a card is clicked. Cards are reused
 * between stations, so Setup rewrites their contents and OnDisable hides them all.
 */
#include "economy/ownership/shop_option_panel.h"

#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/rewarded_ad.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "offers/in_app_purchase_panel.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr int kUsualCardCount = 3;
constexpr float kSlideFromY = -3000;
constexpr float kSlideSeconds = 0.5f;

constexpr const char* kReadyPoll = "RefreshRewardedInteractable";

}  // namespace

// ---- A card

void ShopOptionItem::OnCreate() {
    btnChoose->onClick.Add(this, &ShopOptionItem::OnChooseClicked);
    btnChooseRW->onClick.Add(this, &ShopOptionItem::OnChooseRWClicked);
    btnPreview->onClick.Add(this, &ShopOptionItem::OnPreviewClicked);
    btnChooseWithGem->OnButtonClicked.Add(this, &ShopOptionItem::OnChooseWithGemClicked);
}

void ShopOptionItem::Setup(const ShopOption& option, int index) {
    // Activation may run OnEnable while the card still has its previous kind. The polling is
    // therefore started again at the end of Setup, when isSpecial_ is right.
    node().SetActive(true);
    optionIndex_ = index;
    starAmount_ = option.StarMultiplier;
    gemCost_ = option.GemCost;
    isSpecial_ = option.IsSpecial;

    imgOption->sprite = option.Icon;
    if (imgLookSwatch) {
        imgLookSwatch->sprite = option.lookSwatch;
        // The swatch and the brand icon are optional in an option. Their nodes are switched both
        // ways, because a reused card may have hidden or shown them for the last station.
        imgLookSwatch->node().SetActive(static_cast<bool>(option.lookSwatch));
    }
    stationName->text = option.stationName;
    stationTag->sprite = option.stationTag;
    stationIcon->sprite = option.stationBrandIcon;
    stationIcon->node().SetActive(static_cast<bool>(option.stationBrandIcon));
    txtStarMultiplier->text = Format("+{0}", option.StarMultiplier);
    txtMoneyMultiplier->text = Format("x{0}", option.MoneyMultiplier);

    ShowKind();
    // The first card starts out highlighted, until a preview moves the highlight.
    SetHighlighted(index == 0);
    StartRewardedReadyPolling();
}

void ShopOptionItem::ShowKind() {
    for (const auto& [normal, special] : normalSpecials) {
        normal->SetActive(!isSpecial_);
        special->SetActive(isSpecial_);
    }
    btnChoose->node().SetActive(!isSpecial_);
    btnChooseRW->node().SetActive(isSpecial_);
    btnChooseWithGem->node().SetActive(isSpecial_);
    // The gem price is set just for special cards, as the gem button is hidden on the others.
    if (isSpecial_) btnChooseWithGem->SetButton(gemCost_);
    // Only the height changes. With the default sizes a special card is 750 high and a normal one
    // 560.
    rect().SetSize({rect().Size().x, isSpecial_ ? specialHeight : normalHeight});
}

// Both backgrounds are set each time, so at most one is on and the one for the other kind goes off
// when a card is reused.
void ShopOptionItem::SetHighlighted(bool highlighted) {
    selectedBgNormal->SetActive(highlighted && !isSpecial_);
    selectedBgSpecial->SetActive(highlighted && isSpecial_);
}

void ShopOptionItem::OnChooseClicked() { ShopOptionPanel::Instance->ChooseOption(optionIndex_, starAmount_); }

void ShopOptionItem::OnPreviewClicked() { ShopOptionPanel::Instance->PreviewOption(optionIndex_); }

void ShopOptionItem::OnChooseWithGemClicked(bool isEnough) {
    ShopOptionPanel& panel = *ShopOptionPanel::Instance;
    // Tested before the payment. ChooseOption would also ignore a late click, but by then the gems
    // would be gone.
    if (!panel.AwaitsChoice()) return;
    if (!isEnough) return panel.OnGemIsNotEnough();
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-gemCost_));
    panel.ChooseOption(optionIndex_, starAmount_);
}

void ShopOptionItem::OnChooseRWClicked() {
    ShowRewardedAd(kOwnershipUpgradePlacement, this, &ShopOptionItem::RewardedComplete);
}

void ShopOptionItem::RewardedComplete() {
    ShopOptionPanel& panel = *ShopOptionPanel::Instance;
    panel.ChooseOption(optionIndex_, starAmount_);
    // The panel keeps its station after the choice, so it can still be read here for the event.
    EventManager::instance->OwnershipRewardedUpgradeEvent(*panel.CurrentOwnership(), optionIndex_);
}

void ShopOptionItem::StartRewardedReadyPolling() {
    // Setup and OnEnable can both start the polling for the same card. Cancelling first keeps it
    // to one timer.
    StopRewardedReadyPolling();
    // A card whose popup is still hidden starts no timer here; its OnEnable starts one when it is
    // shown. Normal cards have no ad button to keep up to date.
    if (!isSpecial_ || !IsActiveAndEnabled()) return;
    // The repeating call first fires after a full interval, so this sets the button's state for
    // the first 0.2 seconds.
    RefreshRewardedInteractable();
    InvokeRepeating(kReadyPoll, RewardedReadyPollInterval, RewardedReadyPollInterval,
                    [this] { RefreshRewardedInteractable(); });
}

void ShopOptionItem::StopRewardedReadyPolling() { CancelInvoke(kReadyPoll); }

void ShopOptionItem::RefreshRewardedInteractable() {
    const kit::IAdsService* ads = kit::ZavKit::Ads();
    // Without an ads service the button stays disabled, as it does while no ad is ready.
    btnChooseRW->interactable = ads && ads->IsRewardedReady();
}

// ---- The panel

void ShopOptionPanel::OnValidate() {
    Require(cardTemplate && layoutPanel && txtLevel, "the option panel needs its card template, its row and its title");
}

void ShopOptionPanel::OnCreate() {
    Instance = this;
    // Builds the usual three cards in advance and keeps them hidden until Setup needs them.
    for (int index = 0; index < kUsualCardCount; ++index) Card(index).node().SetActive(false);
}

void ShopOptionPanel::OnEnable() {
    kit::ZavKit::LogRewardedOpportunity();
    // The row slides from below to where it rests now. The tween is kept so that OnDisable can
    // finish it.
    slideIn_ = Tweens::LocalMove(layoutPanel, Axis::Y, kSlideFromY, kSlideSeconds).From().SetEase(Ease::OutBack);
}

void ShopOptionPanel::OnDisable() {
    // If the popup is hidden during the slide, the row must still end at its resting place,
    // because the next slide takes the position it finds as its end.
    slideIn_.Complete();
    // Setup switches on only the cards it fills. Without this, a station with two options after
    // one with four would still show the last two old cards.
    for (const Ref<ShopOptionItem> card : shopOptionItems_) card->node().SetActive(false);
}

// Adds cards until the index exists: with three present, Card(4) adds Option4 and Option5. The
// reference is to the card itself and not to the list's slot, so it stays good when the list
// grows.
ShopOptionItem& ShopOptionPanel::Card(int index) {
    while (std::ssize(shopOptionItems_) <= index) {
        const std::string name = Format("Option{0}", shopOptionItems_.size() + 1);
        shopOptionItems_.push_back(layoutPanel->AddChild(name, cardTemplate).Get<ShopOptionItem>());
    }
    return *shopOptionItems_[index];
}

void ShopOptionPanel::Setup(Ref<OwnershipWithOptions> ownership) {
    currentOwnership_ = ownership;
    txtLevel->text = Format("LEVEL {0}", ownership->level);
    for (int index = 0; index < ownership->OptionCount(); ++index) Card(index).Setup(ownership->options[index], index);
}

void ShopOptionPanel::PreviewOption(int index) {
    currentOwnership_->PreviewOption(index);
    // Goes over the station's own options and not all cards, since cards beyond that count are
    // hidden.
    for (int each = 0; each < currentOwnership_->OptionCount(); ++each) Card(each).SetHighlighted(each == index);
}

void ShopOptionPanel::ChooseOption(int index, int expAmount) {
    // The popup takes a moment to close, and an ad's reward can come late. This keeps a second
    // pick from changing the station or adding stars again.
    if (!AwaitsChoice()) return;
    OwnershipManager::instance->SetOwnershipWithOptions(currentOwnership_, index);
    PopupManager::instance->HidePopup(PopupType::ShopOptionPanel);
    if (expAmount > 0) UIManager::instance->ProgressAdding(expAmount);
    // The camera is released only after a choice. Leaving for the purchase panel does not release
    // it, because the choice is still open.
    currentOwnership_->ReleaseCamera();
}

void ShopOptionPanel::OnGemIsNotEnough() {
    PopupManager::instance->HidePopup(PopupType::ShopOptionPanel);
    InAppPurchasePanel::OnClose().Add(this, &ShopOptionPanel::OnIAPPanelClosed);
}

void ShopOptionPanel::OnIAPPanelClosed() {
    InAppPurchasePanel::OnClose().Remove(this, &ShopOptionPanel::OnIAPPanelClosed);
    // Hiding the popup switched the cards off, and Setup is not run again on the way back. They
    // are switched on here with the contents they already have.
    for (int index = 0; index < currentOwnership_->OptionCount(); ++index) Card(index).node().SetActive(true);
    PopupManager::instance->ShowPopup(PopupType::ShopOptionPanel, Priority::Urgent);
}

}  // namespace mall
