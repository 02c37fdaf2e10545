// Everything that every map has once, whatever its floor plan. A feature that all maps share is added here.
#pragma once

#include <vector>

#include "content/panels/level_panels.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/interface.h"
#include "content/prefabs/people/player.h"
#include "content/prefabs/people/wardrobe.h"
#include "engine/graphics/lighting.h"

namespace mall {

class CompassManager;
class FloorDetector;
class OwnershipBase;
class OwnershipManager;
class Pool;
class ShopManager;

struct MapManagers {
    Ref<Pool> pool;
    prefabs::Player player;
    prefabs::Interface ui;
    prefabs::Economy economy;
    prefabs::Wardrobe wardrobe;
    Ref<OwnershipManager> ownerships;
    Ref<ShopManager> shops;
    Ref<FloorDetector> floors;
    Ref<CompassManager> compass;
};

struct ManagerOptions {
    int mapIndex = 0;
    ExpData levels;
    Lighting lighting;
    bool footprints = false;
};

// The lifecycle hub, the settings, the sound and an empty pool.
Pool& AddMapServices(Node& scene);
// Those and the rest, before the floor plan.
MapManagers AddMapManagers(Node& scene, const ManagerOptions& options);

// What a floor plan has come to.
struct MapContents {
    // In the order of sale.
    std::vector<Ref<OwnershipBase>> purchases;
    std::vector<prefabs::LevelFeature> levelFeatures;
    std::vector<Ref<Node>> boosterSpots, moneyBagSpots;
};

// After the floor plan.
void AddMapFeatures(Node& scene, const MapManagers& managers, const MapContents& contents);

}  // namespace mall
