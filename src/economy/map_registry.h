// The chain of maps, counted from 0. Without a registry every question is answered with the caller's own value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/islands/island_data.h"
#include "economy/levels/exp_data.h"
#include "engine/widgets/picture.h"

namespace mall {

struct MapDefinition {
    std::string id;
    std::string sceneName;
    std::string displayName;
    std::string analyticsName;
    std::string fundName;  // its level pass
    std::optional<ExpData> expData;
    Picture moneySprite;
    // Keys that a prestige deletes beyond those it gathers, and keys that it must leave.
    std::vector<std::string> prestigeStageKeys, exclusionKeys;
    int defaultEarningPerHour = -1;  // below 0: left to the PrestigeEarner
    bool enabled = true;             // the map is released
    bool useOriginalColeslaw = false;
    IslandEarningData earningData;
    IslandPanelDatas islandPanelData;
};

struct MapRegistry {
    // For the rest of the run.
    static void Install(std::vector<MapDefinition> maps);
    static void ResetCache() { Install({}); }
    static bool HasRegistry();

    static int CountOr(int legacyCount);
    // Null for a map that does not exist.
    static const MapDefinition* Get(int mapIndex);
    static const MapDefinition* Current();
    static constexpr int BuildIndex(int mapIndex) { return mapIndex + 1; }
    static bool IsMapScene(std::string_view sceneName);

    // The end of the leading run of released maps, which a remote value can bring forward. Never negative.
    static int MaxReachableMapIndex(int legacyLastIndex);

    // The map's own value, or the caller's if it has none.
    static std::string AnalyticsNameOr(int mapIndex, std::string legacy);
    static std::string FundNameOr(int mapIndex, std::string legacy);
    static Picture MoneySpriteOr(int mapIndex, Picture legacy);
    static const ExpData* ExpDataOr(int mapIndex, const ExpData* legacy);
};

}  // namespace mall
