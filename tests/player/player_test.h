// A floor with the player on it, and a finger for the joystick.
#pragma once

#include "content/models/palettes.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/interface.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/people/player.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/widgets/input.h"
#include "player/player_movement.h"
#include "support/game/game_test.h"
#include "world/floors/floor_detector.h"

namespace mall {

// The player member is empty until AddFloorAndPlayer or AddSmallMap has run inside Build, so the
// walking helpers may be used only after that.
class PlayerTest : public GameTest {
public:
    static constexpr float kGround = 1.1f, kFloorSide = 60;

    void AddFloorAndPlayer(Node& root, const prefabs::PlayerOptions& options = {}) {
        Node& floor = AddModel(root, "Floor", kUp * kGround, Model(Floor)).node();
        // One unit thick and centred half a unit down, so its top lies exactly at kGround, where
        // the feet stand.
        floor.Add<BoxCollider>(Vec3{kFloorSide, 1, kFloorSide}, Vec3{0, -0.5f, 0});
        player = prefabs::AddPlayer(root, kUp * kGround, options);
    }

    // The same with the camera, the HUD, the currencies and the levels.
    prefabs::Interface AddSmallMap(Node& root) {
        // Comes first, because the interface and the economy below are handed the player's camera
        // target.
        AddFloorAndPlayer(root);
        prefabs::AddWorld(root).floors.cameraY = {kGround + prefabs::kShowCameraHeight};
        prefabs::AddCurrencies(root.AddChild("Balances"));
        const prefabs::Interface ui = prefabs::AddInterface(root, {.player = player.cameraTarget});
        prefabs::AddEconomy(root,
                            {.player = player.cameraTarget, .levels = {.targetExpList = {10, 20, 30, 40, 50, 60}}});
        prefabs::AddOwnershipManagers(root, ui);
        return ui;
    }

    // Sets the balance and does not add to it: giving 1 and then 2 leaves 2.
    static void Give(CurrencyType type, float amount) { CurrencyManager::instance->SetCurrencyValue(type, amount); }
    static float Balance(CurrencyType type) { return CurrencyManager::instance->GetCurrencyValue(type); }

    // The finger stays down until LetGo.
    void Steer(Vec2 direction) { Drag(kThumb, kThumb + direction * 60.0f, 1); }
    // Also runs a tenth of a second, so the release is noticed; Walk therefore takes 0.1 longer
    // than the seconds it is given.
    void LetGo() {
        Input::Release();
        Run(0.1);
    }
    void Walk(Vec2 direction, double seconds) {
        Steer(direction);
        Run(seconds);
        LetGo();
    }

    Vec3 Feet() const { return player.node->Position(); }

    prefabs::Player player;

private:
    // Where the finger lands, in screen pixels. Steer drags it 60 pixels for a direction of length
    // 1.
    static constexpr Vec2 kThumb{270, 200};

    static void Floor(MeshBuilder& m) {
        m.Tiles({}, Vec2(kFloorSide), 2, palettes::city.floor, palettes::city.floorPattern);
    }
};

}  // namespace mall
