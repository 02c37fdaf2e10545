// The map's booster: its three vehicles, its parking places, its panel and its timer on the HUD.
#pragma once

#include <vector>

#include "content/prefabs/interface.h"

namespace mall {

class BoosterManager;

namespace prefabs {

struct BoosterOptions {
    // On free floor, each with 1.5 m of room around it, and at least one on every storey.
    std::vector<Vec3> parkingPlaces;
    // Offers begin once this is active: the first shop, say. Without one they begin at once.
    Ref<Node> activator;
};

// The map must also have its player, its floors and its currencies.
BoosterManager& AddBoosters(Node& root, const Interface& ui, const BoosterOptions& options);

}  // namespace prefabs
}  // namespace mall
