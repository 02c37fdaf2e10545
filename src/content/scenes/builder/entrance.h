// The forecourt, where a map begins: the player picks up the starting money, pays for the door and cuts the ribbon.
#pragma once

#include <vector>

#include "content/scenes/builder/storey.h"

namespace mall {

class MeshRenderer;
class OwnershipBase;
class ParticleSystem;
class Storage;

struct MallEntrance {
    // The one ownership that a prestige leaves alone.
    static constexpr std::string_view kDoorId = "mallDoor";

    Ref<OwnershipBase> door;
    Ref<Node> start;   // where the player stands on a new map
    Ref<Node> inside;  // a few steps past the door
    Ref<Node> customersCome, customersGo;

    // The bills lie below the one node, which lies below the other.
    Ref<Storage> startingMoney;
    Ref<Node> moneyGrid;

    // The two halves of the ribbon with the bow between them in the list. Their grandparent is the whole decoration.
    std::vector<Ref<MeshRenderer>> ribbons;
    std::vector<Ref<ParticleSystem>> confetti;

    // Walls for the player only. The first keeps them in the forecourt and is on; the second shuts them in the mall.
    Ref<Node> forecourtFence, doorway;
};

// Also opens the storey's front wall.
MallEntrance AddEntrance(Storey& ground, float x, const Palette& palette, const Decor& decor);

}  // namespace mall
