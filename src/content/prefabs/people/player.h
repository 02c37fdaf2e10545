// The player, and the joystick that steers them. For use inside a prefab or a scene function.
//
//     const Player player = AddPlayer(root, {0, 1.1f, -8});
//     const Interface ui = AddInterface(root, {.player = player.cameraTarget});
#pragma once

#include "engine/scene/node.h"

namespace mall {

class PlayerMovement;
class PlayerStorage;
class Storage;

namespace models {
class Person;
}

namespace prefabs {

struct PlayerOptions {
    // For snow and sand. The scene must already have its Pool.
    bool footprints = false;
};

struct Player {
    Ref<Node> node;          // at the feet
    Ref<Node> cameraTarget;  // glides between physics steps: follow this, not the node
    Ref<PlayerMovement> movement;
    Ref<PlayerStorage> hands;
    Ref<Storage> cart;
    Ref<models::Person> figure;
    Ref<Node> wingController;  // activating it gives the player the wing for good
};

Player AddPlayer(Node& root, Vec3 position, const PlayerOptions& options = {});

}  // namespace prefabs
}  // namespace mall
