// What a map earns while the player is elsewhere, what its prestiges pay and which upgrades its island sells.
#pragma once

#include "economy/islands/island_data.h"

namespace mall {

struct IslandTerms {
    int earningPerHour = 0;
    IslandEarningData prizes;
    IslandPanelDatas upgrades;

    // From Islands.csv and IslandUpgrades.csv. Throws a WiringError if either lacks a number for the map.
    static IslandTerms Read(int mapIndex);
};

}  // namespace mall
