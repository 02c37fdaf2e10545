// The shell of a mall. Places on a floor plan are (x, z), and the camera looks along +Z.
//
// An upper storey is a terrace behind the ground one, so that neither ever hides the player. Shells are drawn from
// everywhere; what stands on a storey is drawn only while the player is on it.
#pragma once

#include <vector>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"
#include "core/kinds/layers.h"
#include "engine/scene/node.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

class CustomerManager;

// World heights.
inline constexpr float kGroundLevel = 1.1f;
inline constexpr float kUpperLevel = kGroundLevel + 4.5f;

inline Vec3 OnFloor(Vec2 place) { return {place.x, 0, place.y}; }

struct Storey {
    // A gap in the front or the back wall.
    struct Opening {
        float x = 0;
        float width = 0;
    };

    Rect plan;
    Ref<Node> node;  // at the height of the floor, and on its layer
    Ref<CustomerManager> customers;
    std::vector<Opening> frontOpenings, backOpenings;

    bool IsUpstairs() const { return node->layer != kGroundFloorLayer; }
};

namespace shell {

// The floor, and low walls round it.
void AddFloorAndWalls(const Storey& storey, const Palette& palette, const Decor& decor);
// What the ground storey looks like from upstairs. It is switched off.
Node& AddRoof(const Storey& ground, const Palette& palette);
// From the back of the one storey to the front of the other, both of which get an opening for it.
inline constexpr float kEscalatorWidth = 3.6f;
void AddEscalator(Storey& ground, Storey& upper, float x, const Palette& palette);

// A hut that customers come out of and vanish into. Answers with the point inside.
Node& AddKiosk(Node& parent, std::string name, Vec2 place, const Palette& palette);

// Something to walk on.
void AddGround(Node& parent, std::string name, Rect area);
// A wall that is not drawn and stops only the player.
Node& AddBlock(Node& parent, std::string name, Rect area);
// Barriers, dust and crates over a part of a storey that is not open yet.
Node& AddBuildingSite(const Storey& storey, Rect area, const Palette& palette);

}  // namespace shell
}  // namespace mall
