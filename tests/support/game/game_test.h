// The fixture for the game's rules: a scene with the core services that every map has, on the shipped data.
// The services kit is not started until a test calls StartKit.
#pragma once

#include <string>
#include <string_view>

#include "core/kinds/pool_object_type.h"
#include "core/kinds/sound_types.h"
#include "support/kit/kit_test.h"

namespace mall {

class GameTest : public KitTest {
public:
    // One frame has passed, so every service has had its first.
    GameTest();

    // Quits, and launches again on the same save with fresh services.
    void Relaunch();

    // The lifecycle hub, settings, sound and an empty pool. For a test that loads scenes of its own.
    static void AddMapServices(Node& scene);

    // Gives the pool a template for a kind; a bare node, unless the test needs more.
    static void AddPoolTemplate(PoolObjectType type, Prefab prefab = [](Node&) {});

    // From now until the next launch, the data set reads as this comma-separated text.
    static void UseTable(std::string_view dataSetId, std::string csv);

    static bool IsPlaying(SoundTypes sound);

private:
    void StartServices();
};

}  // namespace mall
