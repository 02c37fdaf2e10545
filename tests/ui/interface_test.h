// A map with nothing in it but a floor, a player, the economy's managers and the whole interface.
#pragma once

#include "content/models/people/person.h"
#include "content/prefabs/interface.h"
#include "content/prefabs/ownerships.h"
#include "core/pool.h"
#include "core/settings/game_settings.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/game/game_test.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {

class InterfaceTest : public GameTest {
public:
    // `extras` adds the test's own panels to the same build.
    void Open(const Prefab& extras = [](Node&) {}, prefabs::InterfaceOptions options = {}) {
        Destroy(GameSettings::instance->node());  // it has started, and would not bind the panel's switches
        Build([&](Node& root) {
            root.AddChild("GameSettings").Add<GameSettings>();
            AddManagers(root.AddChild("Economy"));
            AddModel(root, "Floor", {}, Model(Floor));
            options.player = player = root.AddChild("Player");
            models::Player(player->AddChild("Model").SetLocalEulerAngles({0, 180, 0}));
            ui = prefabs::AddInterface(root, options);
            prefabs::AddOwnershipManagers(root, ui);
            extras(root);
        });
        Step(2);
    }

    static int Held(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }

    prefabs::Interface ui;
    Ref<Node> player;

private:
    static void Floor(MeshBuilder& m) { m.Tiles({}, {80, 80}, 2, Color::Hex(0xFCEBD0), Color::Hex(0xF3D9B4)); }

    static void AddManagers(Node& node) {
        const ExpData levels{.mapName = "Sunny Plaza", .targetExpList = {1000}};
        node.Add<CurrencyManager>();
        node.Add<ExpManager>().expDatas = {levels};
        node.Add<ProgressManager>().expData = levels;
    }
};

}  // namespace mall
