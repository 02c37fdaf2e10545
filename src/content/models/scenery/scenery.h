// What fills the space between the shops. Each is a model for Model() or MeshBuilder::Put, in metres, standing on its
// origin. Furniture faces -Z, towards the camera; a car drives along +Z; whatever has a length runs along X.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- Greenery

void PottedPlant(MeshBuilder& m, Color pot, Color foliage);
void FlowerBed(MeshBuilder& m, float length, Color foliage, Color petals);
void Bush(MeshBuilder& m, Color foliage);
void RoundTree(MeshBuilder& m, Color foliage);
void PalmTree(MeshBuilder& m, Color foliage);
void PineTree(MeshBuilder& m, Color foliage, bool snowy);
void Rock(MeshBuilder& m);

// ---- Furnishings

void Bench(MeshBuilder& m, Color frame);
void Lamp(MeshBuilder& m, Color post);
void Bin(MeshBuilder& m, Color body);
void Signpost(MeshBuilder& m, Color upper, Color lower);
void Parasol(MeshBuilder& m, Color stripe);
// 3.6 across.
void Fountain(MeshBuilder& m, Color trim);
// Too low to hide anybody.
void LowWall(MeshBuilder& m, float length, Color wall, Color trim);
// Slopes down towards -Z from its origin, which is the middle of its upper edge.
void Awning(MeshBuilder& m, float length, Color stripe);

// ---- The street

void Fence(MeshBuilder& m, float length, Color color);
// Two lanes, 7 wide in all.
void Road(MeshBuilder& m, float length);
// Stripes across a road.
void ZebraCrossing(MeshBuilder& m);
void Car(MeshBuilder& m, Color body);

}  // namespace mall::models
