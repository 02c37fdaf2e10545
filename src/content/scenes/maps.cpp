/*
 * Turns the list of map plans into scenes and registry entries. InstallMaps walks the list once,
 * and for each plan stores a definition made by Define and registers a scene under the plan's
 * name. BuildMap runs later, when the engine builds that scene, and lets the plan lay itself out
 * through a MapBuilder.
 */
#include "content/scenes/maps.h"

#include <fmt/format.h>

#include "content/prefabs/islands.h"
#include "content/scenes/builder/island_terms.h"
#include "content/scenes/builder/map_builder.h"
#include "economy/map_registry.h"
#include "engine/engine.h"

namespace mall {
namespace {

// A map's place here is its index, which goes into its door keys, its levels and its island terms.
// Inserting or reordering would shift them all, so add new maps at the end.
constexpr const MapPlan* kMaps[] = {&kCity, &kBoulevard, &kMarina, &kMountain, &kNeon};

MapDefinition Define(const MapPlan& plan, int mapIndex) {
    const std::string name(plan.name);
    const IslandTerms island = IslandTerms::Read(mapIndex);
    // For map 2 and "Ownership" this gives "Stage2Ownership", then the door's id, then "1_1".
    const auto doorKey = [&](std::string_view saved) {
        return fmt::format("Stage{}{}{}1_1", mapIndex, saved, MallEntrance::kDoorId);
    };
    return {.id = name,
            .sceneName = name,
            .displayName = name,
            .analyticsName = name,
            .fundName = name + " Pass",
            .expData = plan.Levels(mapIndex),
            .moneySprite = panels::icons::kMoney,
            .exclusionKeys = {doorKey("Ownership"), doorKey("OwnershipP")},
            .defaultEarningPerHour = island.earningPerHour,
            .earningData = island.prizes,
            .islandPanelData = island.upgrades};
}

void BuildMap(Node& scene, const MapPlan& plan, int mapIndex) {
    MapBuilder map(scene, plan, mapIndex);
    plan.layOut(map);
    map.Finish();
    prefabs::AddIslandsOverlay(scene, map.managers.ui);
}

}  // namespace

int MapCount() { return std::size(kMaps); }

void InstallMaps(Engine& engine) {
    std::vector<MapDefinition> definitions;
    for (const MapPlan* plan : kMaps) {
        const int mapIndex = static_cast<int>(definitions.size());
        definitions.push_back(Define(*plan, mapIndex));
        // Captures the pointer and the index by value, since the scene is built after this loop
        // has ended. The plans are globals, so the pointer stays good.
        engine.AddScene(std::string(plan->name), [=](Node& scene) { BuildMap(scene, *plan, mapIndex); });
    }
    engine.AddScene("Islands", prefabs::BuildIslandsScene);
    MapRegistry::Install(std::move(definitions));
}

}  // namespace mall
