// The toy islands of the islands map. The sea is at y = 0, and whatever stands on an island has its origin on the turf.
#pragma once

#include <array>

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

inline constexpr float kIslandRadius = 7.5f;
inline constexpr float kTurfHeight = 1.3f;
inline constexpr Color kSeaColor = Color::Hex(0x36AEEA);

struct IslandLook {
    using Piece = void (*)(MeshBuilder&);

    Color turf, shore;
    // In the order in which they appear.
    std::array<Piece, 3> pieces;
};

// The looks come round again after the fifth map.
const IslandLook& LookOfIsland(int mapIndex);

// The seed decides the line of the coast.
void IslandLand(MeshBuilder& m, int seed, Color turf, Color shore);
// Hides an island.
void CloudBank(MeshBuilder& m);
// Endless water, with ripples over this stretch of +Z.
void OpenSea(MeshBuilder& m, float length);
// A line of buoys from the origin's island to another.
void SeaRoute(MeshBuilder& m, Vec3 to);
void Sailboat(MeshBuilder& m, Color sail);
void Islet(MeshBuilder& m);
void Whale(MeshBuilder& m);
// A few gulls on a circle of this radius, flying clockwise.
void Gulls(MeshBuilder& m, float radius);
void HotAirBalloon(MeshBuilder& m, Color stripes);
void SmallCloud(MeshBuilder& m);

}  // namespace mall::models
