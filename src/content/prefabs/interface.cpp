/*
 * Assembles the player's interface on layered canvases and gathers its parts in one Interface
 * value. AddInterface builds the HUD first, because the popups and buttons that follow attach to
 * the nodes and managers it leaves in that value. A popup is a hidden panel plus an entry in the
 * popup manager's list, and the buttons that open or close it refer to it by its PopupType.
 */
#include "content/prefabs/interface.h"

#include "content/panels/hud.h"
#include "content/panels/intro_comic.h"
#include "content/panels/settings_panel.h"
#include "core/pool.h"
#include "core/settings/game_settings.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/text/enum_names.h"
#include "ui/buttons/button_feedback.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/hud_cover.h"
#include "ui/hud/ui_element_mover.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/pop_up_priority_shower.h"
#include "ui/popups/popup_buttons.h"
#include "ui/popups/popup_manager.h"
#include "ui/save_notices.h"
#include "ui/store_review_manager.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// Throws while the scene is being built, with the name of the missing service, rather than leaving
// an empty reference to be met later.
template <class Service>
Service& FindService() {
    const Ref<Service> service = Scene::Find<Service>();
    if (!service) throw WiringError("Interface: the scene needs its " + TypeName(typeid(Service)) + " first");
    return *service;
}

// Back to front: the counters stay readable over a popup, and icons fly over everything. "Controls" and "Counters"
// are for the islands to hide, since popups switch what is in them on and off.
Interface AddHud(Node& canvas, Pool& pool) {
    Interface ui;
    Node& controls = AddBox(canvas, "Controls");
    ui.overlay = AddBox(controls, "Overlay");
    ui.leftColumn = AddSideColumn(controls, "LeftColumn", anchor::kTopLeft);
    ui.rightColumn = AddSideColumn(controls, "RightColumn", anchor::kTopRight);
    ui.leftColumn->Add<HudCover>();
    ui.rightColumn->Add<HudCover>();
    ui.popupHost = AddBox(canvas, "Popups");

    ui.hub = canvas.Add<UIManager>();
    // The dimmer goes in while the popup host is still empty, so panels added later are drawn over
    // it.
    ui.hub->backgroundAnimator = AddDimmer(*ui.popupHost);
    Node& counters = AddBox(canvas, "Counters");
    counters.Add<HudCover>();
    ui.hub->uiHeaderInstance = AddHeader(counters);
    ui.hub->uiElementMover = AddIconMover(canvas, pool);

    ui.popups = canvas.Add<PopupManager>();
    ui.popups->uiManager = ui.hub;
    ui.popups->header = ui.hub->GetHeader();
    // The header is left out: it hangs under Counters, and each popup states for itself whether to
    // hide it.
    ui.popups->closeObjects = {ui.overlay, ui.leftColumn, ui.rightColumn};

    ui.startPopups = canvas.Add<PopUpPriorityShower>();
    ui.review = canvas.Add<StoreReviewManager>();
    canvas.Add<ButtonClickReacter>();
    canvas.Add<SaveNotices>();
    return ui;
}

}  // namespace

Interface AddInterface(Node& root, const InterfaceOptions& options) {
    // Both services are looked up before the first node is added, so a scene that lacks one fails
    // with nothing half built.
    Pool& pool = FindService<Pool>();
    GameSettings& settings = FindService<GameSettings>();

    Interface ui = AddHud(AddCanvas(root, "Hud", kHudOrder).node(), pool);
    ui.cameras = AddCameraRig(root, options.player);
    pool.AddTemplate(PoolObjectType::Arrow, PointerArrow);

    AddSettingsRows(AddPopup(ui, PopupType::Settings, {.title = "Settings"}).body, settings);
    AddHudButton(*ui.rightColumn, "Settings", icons::kSettings, PopupType::Settings);

    if (options.intro) ui.intro = AddIntroComic(AddCanvas(root, "Intro", kComicOrder).node());
    // An empty function counts as false, so a map that gives no check gets no cover. The cover's
    // order of 100 puts it above the comic's 50, so it hides the comic as well.
    if (options.isMapRestored) {
        settings.fakeLoading = AddLoadingCover(AddCanvas(root, "Loading", kLoadingCoverOrder).node());
        settings.isAllOwnershipsChecked = options.isMapRestored;
    }
    return ui;
}

Panel AddPopup(const Interface& ui, PopupType type, const PanelLook& look, PopupManner manner) {
    const Panel panel = AddPanel(*ui.popupHost, EnumName(type), look);
    // A look can come without a close button, and then nothing is wired here to close the popup.
    if (panel.close) panel.close->node().Add<PopupExitButton>().popupType = type;
    RegisterPopup(ui, type, panel.root, manner);
    return panel;
}

// Entries are appended without looking for an earlier one of the same type, so register each type
// once. A panel may lack a Backdrop, but one that has it must carry an Image there.
void RegisterPopup(const Interface& ui, PopupType type, Node& panel, PopupManner manner) {
    if (const Ref<Node> backdrop = panel.Find("Backdrop")) backdrop->Get<Image>()->color = kClear;
    panel.SetActive(false);
    // `slides` is turned round on its way to selfAnimation: the default manner, which slides,
    // stores false.
    ui.popups->popupBases.push_back({.popupType = type,
                                     .popupTransform = panel,
                                     .fadeOutBackground = manner.dims,
                                     .selfAnimation = !manner.slides,
                                     .hideHeader = manner.hidesHeader,
                                     .pauseGame = manner.pausesGame});
}

FatButton& AddHudButton(Node& column, std::string title, Picture icon, PopupType opens) {
    // The title is passed twice and so is not moved: arguments are evaluated in no fixed order,
    // and the other use could receive an emptied string.
    FatButton& button = AddSideButton(column, title, std::move(icon), title);
    button.node().Add<PopupButton>().popupType = opens;
    return button;
}

CurrencySpendButton& AddSpendButton(Node& parent, std::string name, CurrencyType currency, int price,
                                    const Placement& at) {
    const Tone& tone = currency == CurrencyType::Gem ? tones::kGem : tones::kBuy;
    FatButton& button =
        AddButton(parent, std::move(name),
                  {.text = std::to_string(price), .icon = CurrencyIcon(currency), .tone = tone, .at = at});

    auto& spend = button.node().Add<CurrencySpendButton>();
    spend.button = button;
    spend.currencyValue = button.label;
    spend.currencyType = currency;
    spend.neededValue = price;
    // Reads isSpendActive each time it is called, so the answer follows the component instead of
    // being fixed when the button is built.
    button.affords = [spend = Ref(&spend)] { return spend->isSpendActive; };
    return spend;
}

}  // namespace mall::prefabs
