// The fixture that launches through the real loading scene, into maps that hold nothing but their interface.
#pragma once

#include "content/prefabs/interface.h"
#include "content/scenes/loading.h"
#include "core/debug/game_options.h"
#include "economy/map_registry.h"
#include "support/game/game_test.h"

namespace mall {

class LaunchTest : public KitTest {
public:
    static constexpr int kMaps = 3;

    void Launch() {
        engine->AddScene("Loading", BuildLoadingScene);
        for (int map = 0; map < kMaps; ++map) {
            engine->AddScene("Map" + std::to_string(map), [](Node& root) {
                GameTest::AddMapServices(root);
                prefabs::AddInterface(root);
            });
        }
        MapRegistry::Install(std::vector<MapDefinition>(kMaps));
        engine->AfterEachSceneLoad(GameOptions::OnStartup);
        engine->Launch();
    }

    void AwaitMap() {
        ASSERT_TRUE(RunUntil([] { return Scene::ActiveIndex() > 0; }));
    }

    void LaunchIntoMap() {
        Launch();
        AwaitMap();
    }
};

}  // namespace mall
