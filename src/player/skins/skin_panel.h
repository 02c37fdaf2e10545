// The popup with two pages: the abilities tree, on which it opens, and the skins.
//
// It is inactive until it is first shown, yet it is in charge of the worn skin from the start of the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/scene/component.h"
#include "player/skins/skin_config.h"

namespace mall {

class AbilitiesPanel;
class Button;
class CanvasGroup;
class CurrencySpendButton;
class Image;
class Text;
class TextInput;

// The tile of the skin that has the same place in the list as the tile among its siblings.
class SkinPanelWidget final : public Component {
public:
    Ref<Button> widgetButton;
    Ref<Image> skinImage;
    Ref<CanvasGroup> canvasGroup;  // built faded, for a locked skin
    Ref<Node> lockObject, gemHint;
    Ref<Node> selectedBackground, highlightObject, notificationDot;
    Ref<Node> bonusObject;
    Ref<Text> bonusText;
    Ref<Image> defaultBackgroundImage;
    Color normalSkinBackground, specialSkinBackground;

    const SkinConfig& Skin() const;

    void InitializeWidget();
    void SetBackground(bool selected);
    void SetHighlightStatus(bool highlighted);

    void OnCreate() override;
    void OnDisable() override;

private:
    void SetUnlockStatus();
    void OnSkinUnlocked(const SkinConfig& skin);
    void WidgetButtonClick();
};

class SkinPanel final : public Component {
public:
    static constexpr std::string_view DEFAULT_SKIN_ID = "default_male";

    // The two pages.
    Ref<Node> skinPanel;
    Ref<AbilitiesPanel> abilitiesPanel;
    Ref<Button> abilitiesButton;

    std::vector<Ref<SkinPanelWidget>> skinPanelWidgets;
    SkinVisuals skinVisualDictionary;  // the previews
    Ref<Node> lockObject;
    // Each is shown and hidden by its parent.
    Ref<Text> skinInformationText, skinBonusInformationText;
    Ref<TextInput> skinNameInputField;
    Ref<CurrencySpendButton> gemSpendButton;
    Ref<Button> selectButton, graySelectButton;
    Ref<Node> notificationDot;  // optional, on whatever opens the popup

    // Others only read these. Both are empty until the panel is initialized.
    const SkinConfig* CurrentSelectedSkin = nullptr;
    Ref<SkinPanelWidget> CachedHighlightedWidget;

    Event<const SkinConfig&> OnSkinSelected;

    // Brings the tiles up to date, and wears the stored skin.
    void Initialize();
    // Previews the tile's skin, with the button that suits it.
    void CacheHighlightedWidget(SkinPanelWidget& widget);

    void OpenAbilitiesPanel();
    void OpenSkinPanel();
    // The popup stays up, empty, and holds the player: whoever calls this opens a page again.
    void ClosePanels();

    void ShowNotification() { SetNotification(true); }
    void DisableNotification() { SetNotification(false); }
    void SetSkinNotification(bool value);

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheSelectedWidget(SkinPanelWidget& widget);
    void SelectSkin();
    void GetSkinWithGem(bool success);
    void SavePlayerName(const std::string& playerName);
    void OpenButtonByType(const SkinConfig& skin);
    void CloseAllButtons();
    void ShowSkinDescription(const SkinConfig& skin);
    void PanelOpenAnimation();
    void SetNotification(bool shown);
    Routine HideHeader();

    Ref<SkinPanelWidget> cachedSelectedWidget_;
};

}  // namespace mall
