/*
 * Starts the services that a map needs, at construction and again after a relaunch: the persistent
 * ones, the event manager, those of the map, then one frame. The static helpers change or read
 * what is already running.
 */
#include "support/game/game_test.h"

#include "content/prefabs/event_manager.h"
#include "content/scenes/builder/map_managers.h"
#include "core/core_services.h"
#include "core/database/database_controller.h"
#include "core/pool.h"
#include "core/settings/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/text_assets.h"

namespace mall {

GameTest::GameTest() { StartServices(); }

void GameTest::Relaunch() {
    KitTest::Relaunch();
    StartServices();
}

void GameTest::StartServices() {
    Build(AddPersistentServices);
    Build(prefabs::AddEventManager);
    Build(AddMapServices);
    Step();
}

// Qualified, because the bare name would find this member and call itself without end.
void GameTest::AddMapServices(Node& scene) { mall::AddMapServices(scene); }

void GameTest::AddPoolTemplate(PoolObjectType type, Prefab prefab) {
    Pool::instance->AddTemplate(type, std::move(prefab));
}

void GameTest::UseTable(std::string_view dataSetId, std::string csv) {
    const std::string asset = fmt::format("tests/{}.csv", dataSetId);
    TextAssets::Override(asset, std::move(csv));

    const Ref<DatabaseController> old = Scene::Find<DatabaseController>();
    // Copied while the old controller still exists. Any entry with the same id is dropped before
    // the new one goes in, so a second table for an id replaces the first.
    DatabaseConfig config = *old->config;
    std::erase_if(config.allDataSets, [&](const DataSetConfig& dataSet) { return dataSet.id == dataSetId; });
    config.allDataSets.push_back({.id = std::string(dataSetId), .dataAsset = asset});
    Destroy(old->node());
    Scene::Root().AddChild("DatabaseController",
                           [config](Node& node) { node.Add<DatabaseController>().config = config; });
}

bool GameTest::IsPlaying(SoundTypes sound) { return SoundManager::instance->audioDictionary.at(sound)->IsPlaying(); }

}  // namespace mall
