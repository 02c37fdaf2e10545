// Levels and prestige as the save has them, for any map, loaded or not.
#pragma once

#include <string>
#include <vector>

#include "economy/levels/exp_data.h"
#include "engine/scene/component.h"

namespace mall {

class ExpManager final : public Component {
public:
    static inline Ref<ExpManager> instance;
    static Ref<ExpManager> Instance() { return instance; }

    // By map, for those whose registry entry has no level table.
    std::vector<ExpData> expDatas;

    // Throws std::out_of_range for a map without a table.
    const ExpData& GetExpData(int mapIndex) const;
    std::string GetCurrentMapName() const;

    static int PrestigedCount(int stage);
    // The levels of the finished runs less one; 0 before the first prestige.
    static int ExtraLevelCount(int stage, const ExpData& expData);
    static int GetMaxLevelForNextPrestige(int prestigedCount, int targetExpListCount) {
        return prestigedCount * targetExpListCount;
    }

    // As the player sees it: one more than the real level once the map may be prestiged.
    int GetLevelInMap(int mapIndex) const;
    // From 1, over all runs.
    int GetRealLevelInMap(int mapIndex) const;

    void OnCreate() override { instance = this; }
};

// The factor by which prestige raises every price of the current map. It is created before the ownerships.
class ExpRewards final : public Component {
public:
    static inline Ref<ExpRewards> Instance;

    // By prestige count.
    std::vector<int> prestigeMultipliers{1};
    // Added for each prestige beyond the table.
    int prestigeMultiplierIncreasePerStage = 0;
    int prestigeMultiplier = 1;

    void SetPrestigeMultiplier(int prestigeCount);
    int GetPrestigeMultiplier() const { return prestigeMultiplier; }

    void OnValidate() override { Require(!prestigeMultipliers.empty(), "needs a prestige multiplier"); }
    void OnCreate() override;
};

}  // namespace mall
