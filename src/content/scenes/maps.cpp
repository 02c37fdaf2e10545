#include "content/scenes/maps.h"

#include "content/prefabs/islands.h"
#include "content/scenes/builder/map_builder.h"
#include "economy/map_registry.h"
#include "engine/engine.h"

namespace mall {
namespace {

constexpr const MapPlan* kMaps[] = {&kCity, &kBoulevard, &kMarina, &kMountain, &kNeon};

// An island's prizes, its cap and its upgrades are all measured in hours of its idle earnings.
IslandEarningData IslandPrizes(int hour) {
    return {.moneyPrizes = {{hour, 2 * hour, 4 * hour}, 3 * hour},
            .diamondPrizes = {{10, 15, 20}, 2},
            .tokenPrizes = {{10}, 10},
            .maxMoneyValues = {{3 * hour, 5 * hour, 8 * hour}, 3 * hour}};
}

IslandPanelDatas IslandUpgrades(int mapIndex, int hour) {
    IslandPanelDatas upgrades{mapIndex};
    upgrades.Add("Posters", 5, hour / 4);
    upgrades.Add("Night shift", 10, hour / 2);
    upgrades.Add("Ferry line", 15, hour * 3 / 4);
    upgrades.Add("Loyalty cards", 20, hour);
    upgrades.Add("Airport", 35, 2 * hour);
    return upgrades;
}

MapDefinition Define(const MapPlan& plan, int mapIndex) {
    const std::string name(plan.name);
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
            .defaultEarningPerHour = plan.earningPerHour,
            .earningData = IslandPrizes(plan.earningPerHour),
            .islandPanelData = IslandUpgrades(mapIndex, plan.earningPerHour)};
}

void BuildMap(Node& scene, const MapPlan& plan, int mapIndex) {
    MapBuilder map(scene, plan, mapIndex);
    plan.layOut(map);
    map.Finish();
    prefabs::AddIslandsOverlay(scene, map.managers.ui);
}

}  // namespace

void InstallMaps(Engine& engine) {
    std::vector<MapDefinition> definitions;
    for (const MapPlan* plan : kMaps) {
        const int mapIndex = static_cast<int>(definitions.size());
        definitions.push_back(Define(*plan, mapIndex));
        engine.AddScene(std::string(plan->name), [=](Node& scene) { BuildMap(scene, *plan, mapIndex); });
    }
    engine.AddScene("Islands", prefabs::BuildIslandsScene);
    MapRegistry::Install(std::move(definitions));
}

}  // namespace mall
