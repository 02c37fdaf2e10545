// The chain of maps, counted from 0. Without a registry every question is answered with the caller's own value.
#pragma once

#include <string>
#include <vector>

namespace mall {

struct MapDefinition {
    std::string id;
    std::string sceneName;
    std::string displayName;
    bool enabled = true;  // the map is released
};

struct MapRegistry {
    // For the rest of the run.
    static void Install(std::vector<MapDefinition> maps);
    static bool HasRegistry();

    static int CountOr(int legacyCount);
    // Null for a map that does not exist.
    static const MapDefinition* Get(int mapIndex);
    static constexpr int BuildIndex(int mapIndex) { return mapIndex + 1; }
    // The end of the leading run of released maps, which a remote value can bring forward. Never negative.
    static int MaxReachableMapIndex(int legacyLastIndex);
};

}  // namespace mall
