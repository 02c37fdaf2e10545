// A floor with the player on it, and a finger for the joystick.
#pragma once

#include "content/models/palettes.h"
#include "content/prefabs/player.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/widgets/input.h"
#include "player/player_movement.h"
#include "support/game/game_test.h"

namespace mall {

class PlayerTest : public GameTest {
public:
    static constexpr float kGround = 1.1f, kFloorSide = 60;

    void AddFloorAndPlayer(Node& root, const prefabs::PlayerOptions& options = {}) {
        Node& floor = AddModel(root, "Floor", kUp * kGround, Model(Floor)).node();
        floor.Add<BoxCollider>(Vec3{kFloorSide, 1, kFloorSide}, Vec3{0, -0.5f, 0});
        player = prefabs::AddPlayer(root, kUp * kGround, options);
    }

    // The finger stays down until LetGo.
    void Steer(Vec2 direction) { Drag(kThumb, kThumb + direction * 60.0f, 1); }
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
    static constexpr Vec2 kThumb{270, 200};

    static void Floor(MeshBuilder& m) {
        m.Tiles({}, Vec2(kFloorSide), 2, palettes::city.floor, palettes::city.floorPattern);
    }
};

}  // namespace mall
