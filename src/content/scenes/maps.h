// The chain of maps. A new one is a file with its MapPlan, its table, and a line in the list in maps.cpp.
#pragma once

namespace mall {

class Engine;
struct MapPlan;

extern const MapPlan kCity;
extern const MapPlan kBoulevard;
extern const MapPlan kMarina;
extern const MapPlan kMountain;
extern const MapPlan kNeon;

int MapCount();

// Adds a scene for each, straight after the loading scene, then that of the islands, and installs the MapRegistry.
void InstallMaps(Engine& engine);

}  // namespace mall
