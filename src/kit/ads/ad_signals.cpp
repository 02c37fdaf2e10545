/*
 * Maps signals and resource types to fixed names, one switch for each. The views point at string
 * literals, which last for the whole run, so a caller may keep them.
 */
#include "kit/ads/ad_signals.h"

namespace mall::kit {

std::string_view AdSignalNames::For(AdSignalEvent signal) {
    using enum AdSignalEvent;
    // With no default case, a compiler that warns about unhandled enumerators can point out a new
    // one.
    switch (signal) {
        case LevelStart: return "level_start";
        case LevelComplete: return "level_complete";
        case LevelFail: return "level_fail";
        case AppOpen: return "app_open";
        case AdView: return "ad_view";
        case AdClicked: return "ad_clicked";
        case VirtualResourceTransaction: return "virtual_resource_transaction";
        case TutorialComplete: return "tutorial_complete";
        case GameShopEnter: return "game_shop_enter";
        case UseProp: return "use_prop";
        case EnergyDepleted: return "energy_depleted";
        case RewardedAdOpportunity: return "rewarded_ad_opportunity";
    }
    // Reached only by a number cast from outside 1 to 12, such as 0.
    return {};
}

std::string_view AdSignalNames::For(ZavResourceType resourceType) {
    using enum ZavResourceType;
    switch (resourceType) {
        case Coins: return "COINS";
        case Gems: return "GEMS";
        case Energy: return "ENERGY";
        case Hearts: return "HEARTS";
        case Xp: return "XP";
        case Tokens: return "TOKENS";
        case Keys: return "KEYS";
        case Materials: return "MATERIALS";
        case Tickets: return "TICKETS";
        case Other: break;
    }
    // Shared by Other and values outside the enumeration, so unlike a signal a resource type
    // always has a name.
    return "OTHER";
}

}  // namespace mall::kit
