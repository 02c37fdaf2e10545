// What an island pays, and what it sells.
#pragma once

#include <string>
#include <vector>

namespace mall {

// A value for each count of prestiges, which goes on growing beyond its entries. There is at least one.
struct PrestigeTable {
    std::vector<int> values{0};
    int increasePerPrestige = 0;

    int At(int prestigedCount) const;
};

struct IslandEarningData {
    PrestigeTable moneyPrizes{.increasePerPrestige = 5000};
    PrestigeTable diamondPrizes{.increasePerPrestige = 2};
    PrestigeTable tokenPrizes{.increasePerPrestige = 10};
    // The most that one collection of idle earnings brings.
    PrestigeTable maxMoneyValues{.increasePerPrestige = 5000};
};

// An upgrade of an island's earning per hour, to be bought once.
struct IslandPanelData {
    int id = 0;
    std::string textValue;
    int diamondValue = 0;  // the gems at which the map advertises it
    int tokenValue = 0;    // what its card charges
    int offlineIncreaseValue = 0;
    std::string prefKey;
};

struct IslandPanelDatas {
    int stageIndex = 0;
    // In the order of sale.
    std::vector<IslandPanelData> entries;

    // Ids, and so the save's keys, follow the order of these calls.
    void Add(std::string title, int gemPrice, int gainPerHour);
    // The first that is neither bought nor among these ids; null if there is none.
    const IslandPanelData* GetSingleIslandPanelData(const std::vector<int>& indexesOnPanel = {}) const;
};

}  // namespace mall
