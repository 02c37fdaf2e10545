// Everything between a map and the player's eyes: cameras, HUD, popups, settings and the intro comic.
// All of this is for use inside a prefab or a scene function.
//
//     const Interface ui = AddInterface(root, {.player = player});
//     const Panel panel = AddPopup(ui, PopupType::DailyQuest, {.title = "Quests"});
//     AddHudButton(*ui.leftColumn, "Quests", icons::kQuests, PopupType::DailyQuest);
#pragma once

#include <functional>
#include <string>

#include "content/panels/kit/panel.h"
#include "content/prefabs/camera_rig.h"
#include "core/kinds/economy_types.h"
#include "core/kinds/popup_type.h"

namespace mall {

class CurrencySpendButton;
class PopUpPriorityShower;
class PopupManager;
class StoreReviewManager;
class UIManager;

namespace prefabs {

// Sorting orders. The joystick goes below the HUD, and a guiding finger between it and the comic.
inline constexpr int kHudOrder = 10, kComicOrder = 50, kLoadingCoverOrder = 100;

struct InterfaceOptions {
    // What the camera follows. Without it the camera looks at the origin.
    Ref<Node> player;
    // With this, a loading cover hides the map until it answers true.
    std::function<bool()> isMapRestored;
    // The comic of the first launch: for the first map.
    bool intro = false;
};

struct Interface {
    Ref<CameraManager> cameras;
    Ref<UIManager> hub;
    Ref<PopupManager> popups;
    Ref<PopUpPriorityShower> startPopups;
    Ref<StoreReviewManager> review;  // set its triggerOwnership

    // These three are hidden while a popup is up. `overlay` covers the screen, for timers, hints and the like.
    Ref<Node> leftColumn, rightColumn, overlay;
    Ref<Node> popupHost;  // covers the screen
    Ref<Node> intro;      // active while the comic plays; none unless asked for
};

// The scene must already have its Pool and its GameSettings. The pool gets the flying icons and the pointer arrow.
Interface AddInterface(Node& root, const InterfaceOptions& options = {});

struct PopupManner {
    bool dims = true;
    bool slides = true;  // otherwise it is just switched on and off
    bool hidesHeader = false;
    bool pausesGame = false;
};

// A panel of the kit as the popup of a type, named after it, with its close button wired.
// Keep it under 720 high, clear of the header.
panels::Panel AddPopup(const Interface& ui, PopupType type, const panels::PanelLook& look, PopupManner manner = {});
// The same for a panel that was built by hand under `ui.popupHost`. It is switched off until its turn, and
// its backdrop is made clear: the host does the dimming.
void RegisterPopup(const Interface& ui, PopupType type, Node& panel, PopupManner manner = {});

// A button for a side column that opens a popup. For any other, use panels::AddSideButton on the column.
panels::FatButton& AddHudButton(Node& column, std::string title, Picture icon, PopupType opens);
// A button with a currency's icon and a price.
CurrencySpendButton& AddSpendButton(Node& parent, std::string name, CurrencyType currency, int price = 0,
                                    const Placement& at = panels::Sized(210, 72));

}  // namespace prefabs
}  // namespace mall
