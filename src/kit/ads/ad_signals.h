// What the game can tell the mediation SDK about the player, and the names those signals travel under.
#pragma once

#include <string_view>

namespace mall::kit {

enum class AdSignalEvent {
    LevelStart = 1,
    LevelComplete,
    LevelFail,
    AppOpen,
    AdView,
    AdClicked,
    VirtualResourceTransaction,
    TutorialComplete,
    GameShopEnter,
    UseProp,
    EnergyDepleted,
    RewardedAdOpportunity,
};

enum class ZavResourceType { Coins, Gems, Energy, Hearts, Xp, Tokens, Keys, Materials, Tickets, Other };

struct AdSignalNames {
    // Empty for a value outside the enumeration; such a signal is never sent.
    static std::string_view For(AdSignalEvent signal);
    static std::string_view For(ZavResourceType resourceType);
};

}  // namespace mall::kit
