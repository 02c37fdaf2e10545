/*
 * Judges whether the game can still be played, and throws with a picture of the screen in words
 * when it cannot. One function names the first thing in the way; the check for a way out plays
 * until it names nothing. The check for progress starts with that one, so its counts are taken
 * once a map is loaded and no popup is queued.
 */
#include "playtest/rough/recovery.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/save_manager.h"
#include "engine/text/enum_names.h"
#include "engine/time.h"
#include "engine/widgets/screen_reader.h"
#include "player/player_movement.h"
#include "playtest/playtest.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr double kSecondsToGetOut = 90;

// Empty if there is none.
std::string Hindrance() {
    // Must come first: the managers below are used only once a map has its player.
    if (!PlayerMovement::instance) return "no map is loaded";
    if (Time::Scale() != 1) return fmt::format("the time scale is {}", Time::Scale());

    const PopupManager& popups = *PopupManager::instance;
    if (!popups.popupOrderList.empty()) return EnumName(popups.popupOrderList.front()->popupType) + " is queued";
    const CameraManager& cameras = *CameraManager::instance;
    if (cameras.IsCameraBusy()) return "the camera is held";
    if (!Walker::CanSteer()) return "the player cannot be steered";
    if (cameras.currentCamera != cameras.cameras.front()) return "the camera has not come back";
    if (!popups.header->IsActiveInHierarchy()) return "the header is hidden";
    return {};
}

[[noreturn]] void Complain(std::string_view what) {
    throw std::runtime_error(fmt::format("Stuck on map {} at {:.2f} s: {}\n{}", SaveManager::GetCurrentMapIndex(),
                                         Time::Real(), what, ScreenReader::Describe()));
}

int CustomersServed(const Playtest& game) {
    int customers = 0;
    for (const auto& [shop, served] : game.Figures().served) customers += served;
    return customers;
}

}  // namespace

void InsistOnWayOut(Playtest& game) {
    if (!game.PlayUntil([] { return Hindrance().empty(); }, kSecondsToGetOut)) Complain(Hindrance());
}

void InsistOnProgress(Playtest& game, double seconds) {
    InsistOnWayOut(game);
    const int served = CustomersServed(game);
    const int map = SaveManager::GetCurrentMapIndex();
    const int owned = Tally::Owned();
    // With everything owned on the last map nothing is left to buy, so only the paying customer is
    // waited for.
    const bool isAtEnd = map == SaveManager::MapCount() - 1 && owned == Tally::Ownable();

    const auto hasGotOn = [&] { return isAtEnd || SaveManager::GetCurrentMapIndex() != map || Tally::Owned() > owned; };
    // Both waits get the full time: with 60 seconds the whole check may take 90 + 60 + 60.
    if (!game.PlayUntil(Playtest::Occasionally(hasGotOn), seconds)) {
        Complain(fmt::format("still {} of {} are owned", owned, Tally::Ownable()));
    }
    if (!game.PlayUntil([&] { return CustomersServed(game) > served; }, seconds)) Complain("no customer pays");
}

}  // namespace mall
