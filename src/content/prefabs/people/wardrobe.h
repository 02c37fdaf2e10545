// The player's abilities and skins: their managers, their shared popup, and its button on the HUD.
#pragma once

#include "content/prefabs/interface.h"
#include "content/prefabs/people/player.h"
#include "player/skins/skin_config.h"

namespace mall {

class AbilitiesManager;
class SkinController;

namespace prefabs {

// The skins that only a prize can unlock, for SkinController::UnlockSkin.
inline constexpr std::string_view kDailyLoginSkin = "hero", kLevelPassSkin = "astronaut";

SkinPanelConfig Skins();
// The costumes of a figure made by models::Player.
SkinVisuals SkinsOf(const models::Person& figure);

struct Wardrobe {
    Ref<AbilitiesManager> abilities;
    Ref<SkinController> skins;
    Ref<Node> hudButton;  // named "Abilities"; a map may keep it back until the first lesson is over
};

// The map must also have its currencies, and its levels for the skins that those unlock.
Wardrobe AddWardrobe(Node& root, const Player& player, const Interface& ui);

}  // namespace prefabs
}  // namespace mall
