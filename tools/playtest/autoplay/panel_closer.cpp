#include "playtest/autoplay/panel_closer.h"

#include <algorithm>
#include <string_view>

#include "engine/widgets/screen_reader.h"
#include "player/player_movement.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr int kFramesToRead = 30;
// After this many presses in vain, as in a lesson that insists on one button, the others get their turns.
constexpr int kPressesBeforeExploring = 6;

// By how their names begin, the best first. The lesson on the islands is left only by visiting one.
constexpr std::string_view kWaysOut[] = {"CloseAd",  "Skip", "Accept", "Choose", "Enter", "Claim", "Collect",
                                         "Continue", "OK",   "Close",  "Leave",  "No",    "Back",  "Visit"};
// Anywhere in a name.
constexpr std::string_view kCostly[] = {"WithAd", "ForAd", "Watch", "RW", "Rewarded", "Gem", "Prestige"};

bool IsOutOfReach(const VisibleControl& button) { return button.coveredBy || !button.control->IsInteractable(); }

bool IsCostly(const VisibleControl& button) {
    return std::ranges::any_of(kCostly,
                               [&](std::string_view word) { return button.name.find(word) != std::string::npos; });
}

void Press(const VisibleControl& button) {
    Input::Press(button.position);
    Input::Release();
}

bool IsWayOut(const VisibleControl& button, std::string_view name) { return button.name.starts_with(name); }

const VisibleControl* BestWayOut(const std::vector<VisibleControl>& buttons) {
    for (const std::string_view name : kWaysOut) {
        const auto found = std::ranges::find_if(buttons, [name](const auto& button) { return IsWayOut(button, name); });
        if (found != buttons.end()) return &*found;
    }
    return nullptr;
}

// Otherwise it is only a camera show, and the buttons in sight are those of the HUD.
bool IsPanelUp() {
    const auto popups = PopupManager::instance;
    const auto isActive = [](const PopupBase* popup) { return PopupManager::IsPopupActive(*popup); };
    return !PlayerMovement::instance || (popups && std::ranges::any_of(popups->popupOrderList, isActive));
}

}  // namespace

void PanelCloser::Step(std::initializer_list<std::string_view> wanted) {
    if (++framesWaited_ < kFramesToRead) return;
    framesWaited_ = 0;

    std::vector<VisibleControl> buttons = ScreenReader::Controls();
    std::erase_if(buttons, IsOutOfReach);
    for (const std::string_view name : wanted) {
        const auto found = std::ranges::find(buttons, name, &VisibleControl::name);
        if (found != buttons.end()) return Press(*found);
    }
    std::erase_if(buttons, IsCostly);
    if (buttons.empty()) return;

    const VisibleControl* choice = BestWayOut(buttons);
    if (IsPanelUp() && ++presses_ > kPressesBeforeExploring && (!choice || presses_ % 2)) {
        choice = &buttons[presses_ / 2 % buttons.size()];
    }
    if (choice) Press(*choice);
}

}  // namespace mall
