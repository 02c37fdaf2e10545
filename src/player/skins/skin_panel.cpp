/*
 * Shows the skins as tiles and lets the player look at one, buy it with gems and wear it. Two
 * tiles are remembered: the highlighted one, whose model, text and button are on show, and the
 * selected one, which is worn and saved. A tap moves the highlight; the select and gem buttons act
 * on the highlighted tile and make it the selected one. Initialize sets up the tiles and both
 * marks, and runs from SkinController::Start and whenever the popup is enabled.
 */
#include "player/skins/skin_panel.h"

#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/log.h"
#include "engine/routines/waits.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "player/abilities/abilities_panel.h"
#include "player/skins/skin_controller.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

using enum SkinConfig::SkinGetType;

constexpr std::string_view kPlayerNameKey = "PlayerName";
constexpr float kHideHeaderDelay = 0.15f;
constexpr float kTileSeconds = 0.25f, kTileStagger = 0.025f;

std::string NameOrDefault(const std::string& playerName) { return playerName.empty() ? "Player000" : playerName; }

float BonusOf(const SkinConfig& skin) { return skin.skinPlayerProperties.incomeBonus; }

std::string BonusText(const SkinConfig& skin) { return Format("+{0}%", BonusOf(skin)); }

}  // namespace

// ---- A tile

const SkinConfig& SkinPanelWidget::Skin() const {
    // The tile's place among its siblings picks the skin, so the tiles must stand in the order of
    // skinList. With more tiles than skins, at() throws.
    return SkinController::instance->skinPanelConfig.skinList.at(node().SiblingIndex());
}

void SkinPanelWidget::OnCreate() { widgetButton->onClick.Add(this, &SkinPanelWidget::WidgetButtonClick); }

void SkinPanelWidget::OnDisable() {
    if (notificationDot) notificationDot->SetActive(false);
}

void SkinPanelWidget::InitializeWidget() {
    const SkinConfig& skin = Skin();
    skinImage->sprite = skin.skinSprite;
    bonusText->text = BonusText(skin);
    gemHint->SetActive(skin.skinGetType == Gem);
    // Comes after the gem hint is set, since the unlocked look takes the hint away again.
    if (skin.IsUnlocked()) SetUnlockStatus();
    SetBackground(false);

    auto& unlocked = SkinController::instance->OnSkinUnlocked;
    // Initialization repeats with each opening of the popup. Without this, a tile would be told of
    // one unlock several times.
    unlocked.RemoveAll(this);
    unlocked.Add(this, &SkinPanelWidget::OnSkinUnlocked);
}

void SkinPanelWidget::SetUnlockStatus() {
    canvasGroup->alpha = 1;
    lockObject->SetActive(false);
    gemHint->SetActive(false);
}

void SkinPanelWidget::OnSkinUnlocked(const SkinConfig& skin) {
    if (&skin != &Skin()) return;
    SetUnlockStatus();
    notificationDot->SetActive(true);
    SkinPanel& panel = *SkinController::instance->skinPanel;
    panel.ShowNotification();
    panel.SetSkinNotification(true);
}

void SkinPanelWidget::SetBackground(bool selected) {
    const SkinConfig& skin = Skin();
    const bool special = skin.skinGetType == Gem || skin.skinGetType == Rewarded || skin.isEliteReward;
    defaultBackgroundImage->color = special ? specialSkinBackground : normalSkinBackground;
    selectedBackground->SetActive(selected);
    // A bonus of 0 gets no label, and the selected tile hides its own.
    bonusObject->SetActive(!selected && BonusOf(skin) > 0);
}

void SkinPanelWidget::SetHighlightStatus(bool highlighted) {
    highlightObject->SetActive(highlighted);
    if (highlighted) notificationDot->SetActive(false);
}

void SkinPanelWidget::WidgetButtonClick() {
    Log::Info("++Widget Clicked");
    SkinController::instance->skinPanel->CacheHighlightedWidget(*this);
}

// ---- The popup

void SkinPanel::OnValidate() {
    Require(skinPanel && abilitiesPanel && abilitiesButton, "needs both of its pages");
    Require(gemSpendButton && selectButton && graySelectButton && skinNameInputField, "needs its controls");
}

void SkinPanel::OnCreate() {
    abilitiesButton->onClick.Add(this, &SkinPanel::OpenAbilitiesPanel);
    abilitiesPanel->btnSkin->onClick.Add(this, &SkinPanel::OpenSkinPanel);
    selectButton->onClick.Add(this, &SkinPanel::SelectSkin);
    skinNameInputField->onEndEdit.Add(this, &SkinPanel::SavePlayerName);
    gemSpendButton->OnButtonClicked.Add(this, &SkinPanel::GetSkinWithGem);
}

void SkinPanel::OnEnable() {
    OpenAbilitiesPanel();
    Initialize();
}

void SkinPanel::OnDisable() {
    ClosePanels();
    DisableNotification();
    SetSkinNotification(false);
}

void SkinPanel::Initialize() {
    std::string selected = SaveManager::LoadSelectedSkin();
    // A stored id that is not in the list falls back to the default skin, which
    // SkinController::OnValidate requires to be there.
    if (!SkinController::instance->skinPanelConfig.GetSkinConfig(selected)) selected = DEFAULT_SKIN_ID;

    for (const Ref<SkinPanelWidget> widget : skinPanelWidgets) {
        widget->InitializeWidget();
        if (widget->Skin().skinGetType == Free) SaveManager::SaveSkinStatus(selected, 1);
        if (widget->Skin().skinID != selected) continue;
        // Selected first, then highlighted, because the highlight opens a button for any tile but
        // the selected one. This raises OnSkinSelected as well, so listeners hear it at each
        // opening and not just on a change.
        CacheSelectedWidget(*widget);
        CacheHighlightedWidget(*widget);
    }
    skinNameInputField->text = NameOrDefault(Prefs::GetString(kPlayerNameKey));
}

void SkinPanel::SavePlayerName(const std::string& playerName) {
    skinNameInputField->text = NameOrDefault(playerName);
    // Stores the text as shown, so an emptied field saves the default name.
    Prefs::SetString(kPlayerNameKey, skinNameInputField->text);
}

// ---- Looking at skins, and choosing one

void SkinPanel::CacheHighlightedWidget(SkinPanelWidget& widget) {
    // Off before on, so that highlighting the same tile again, as SetSkinUnlocked does to redraw
    // it, leaves it lit.
    if (CachedHighlightedWidget) CachedHighlightedWidget->SetHighlightStatus(false);
    CachedHighlightedWidget = widget;
    widget.SetHighlightStatus(true);

    const SkinConfig& skin = widget.Skin();
    CloseAllButtons();
    if (cachedSelectedWidget_ != widget) OpenButtonByType(skin);
    // Changes the model shown for the panel; the player's own changes in CacheSelectedWidget.
    skinVisualDictionary.Show(skin.skinID);
    ShowSkinDescription(skin);
    lockObject->SetActive(!skin.IsUnlocked());
}

// Closes nothing itself, so CloseAllButtons has to run first. Locked Progress and Rewarded skins
// get the grey button.
void SkinPanel::OpenButtonByType(const SkinConfig& skin) {
    if (skin.IsUnlocked()) {
        selectButton->node().SetActive(true);
    } else if (skin.skinGetType == Gem) {
        gemSpendButton->node().SetActive(true);
        gemSpendButton->SetButton(skin.skinGemValue);
    } else {
        graySelectButton->node().SetActive(true);
    }
}

void SkinPanel::CloseAllButtons() {
    gemSpendButton->node().SetActive(false);
    selectButton->node().SetActive(false);
    graySelectButton->node().SetActive(false);
}

void SkinPanel::ShowSkinDescription(const SkinConfig& skin) {
    // A locked gem skin shows its bonus, while a locked Progress or Rewarded one shows its unlock
    // text instead. A skin within reach whose bonus is 0 shows neither box.
    const bool withinReach = skin.IsUnlocked() || skin.skinGetType == Gem;
    skinBonusInformationText->text = BonusText(skin);
    skinBonusInformationText->node().Parent()->SetActive(withinReach && BonusOf(skin) != 0);
    skinInformationText->text = skin.skinUnlockInformation;
    skinInformationText->node().Parent()->SetActive(!withinReach);
}

void SkinPanel::CacheSelectedWidget(SkinPanelWidget& widget) {
    if (cachedSelectedWidget_) cachedSelectedWidget_->SetBackground(false);
    cachedSelectedWidget_ = widget;
    widget.SetBackground(true);

    const SkinConfig& skin = widget.Skin();
    CurrentSelectedSkin = &skin;
    OnSkinSelected.Raise(skin);
    SkinController::instance->ChangePlayerSkin(skin);
    SaveManager::SaveSelectedSkin(skin.skinID);
}

void SkinPanel::SelectSkin() {
    CacheSelectedWidget(*CachedHighlightedWidget);
    CloseAllButtons();
}

void SkinPanel::GetSkinWithGem(bool success) {
    if (!success) return;
    const SkinConfig& skin = CachedHighlightedWidget->Skin();
    // Selected before it is unlocked, because SetSkinUnlocked highlights the tile again, and that
    // would open a button if the tile were not the selected one yet. A price of 50 changes the
    // gems by -50.
    CacheSelectedWidget(*CachedHighlightedWidget);
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, static_cast<float>(-skin.skinGemValue));
    SkinController::instance->SetSkinUnlocked(skin);
}

// ---- Pages and dots

void SkinPanel::OpenAbilitiesPanel() {
    abilitiesPanel->node().SetActive(true);
    skinPanel->SetActive(false);
    StartRoutine(HideHeader());
}

void SkinPanel::OpenSkinPanel() {
    skinPanel->SetActive(true);
    abilitiesPanel->node().SetActive(false);
    PanelOpenAnimation();
    StartRoutine(HideHeader());
}

void SkinPanel::ClosePanels() {
    skinPanel->SetActive(false);
    abilitiesPanel->node().SetActive(false);
}

// A routine, so that it cannot hide the header after the popup has closed.
Routine SkinPanel::HideHeader() {
    co_await WaitSeconds(kHideHeaderDelay);
    PopupManager::instance->SetHeader(false);
}

void SkinPanel::PanelOpenAnimation() {
    float delay = 0;
    for (const Ref<SkinPanelWidget> widget : skinPanelWidgets) {
        Node& tile = widget->node();
        // Reopening the page may catch a tile still growing, so the old tween is stopped before
        // the scale goes back to 0.
        Tweens::Kill(tile);
        Tweens::Scale(tile.SetLocalScale(0), 1, kTileSeconds).SetEase(Ease::OutBack).SetDelay(delay);
        // The first tile starts at once and the tenth after 0.225 seconds, so ten tiles are done
        // in 0.475.
        delay += kTileStagger;
    }
}

void SkinPanel::SetNotification(bool shown) {
    if (notificationDot) notificationDot->SetActive(shown);
}

void SkinPanel::SetSkinNotification(bool value) { abilitiesPanel->skinButtonNotification->SetActive(value); }

}  // namespace mall
