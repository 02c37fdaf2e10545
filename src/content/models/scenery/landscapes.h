// What is seen from the malls by the sea, in the mountains and in the night city. All stand on their origin and face
// -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- The sea

// A patch of ripples, about 5 across.
void Ripples(MeshBuilder& m);
// Planks on piles.
void Pier(MeshBuilder& m, Vec2 size);
void Yacht(MeshBuilder& m, Color sail);
void Buoy(MeshBuilder& m);

// ---- The mountains

void Snowman(MeshBuilder& m, Color scarf);
void Chalet(MeshBuilder& m, Color shutters);
void Peak(MeshBuilder& m, float height);

// ---- The night city

// 7 square, with lit windows and a band of light round the roof.
void Skyscraper(MeshBuilder& m, int storeys, Color light);
// A glowing ring on a board, 1.4 wide.
void NeonSign(MeshBuilder& m, Color ring, Color frame);

}  // namespace mall::models
