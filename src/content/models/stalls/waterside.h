// Pools and the quay. Seats and boats point along +Z, the way their sitter faces; the rest faces -Z.
#pragma once

#include "content/models/stalls/stalls.h"

namespace mall::models {

// ---- Pools

// A raised basin that runs along X, with more afloat in it at every level.
void SwimmingPool(MeshBuilder& m, Vec2 size, Color color, Grade grade);

// Each is lain on at this height.
inline constexpr Vec3 kLoungerSize{1.1f, 0.45f, 2};
void SunbedFrame(MeshBuilder& m, Color color);
void AirMattress(MeshBuilder& m, Color color);
void Hammock(MeshBuilder& m, Color color);
void Lounger(MeshBuilder& m, Color color);
// A wet towel and a spilt drink.
void Leftovers(MeshBuilder& m);

// ---- The quay

// It runs along X, and into a boathouse at either end.
inline constexpr float kBoathouseLength = 2.9f;
void Canal(MeshBuilder& m, Vec2 size, Color color, Grade grade);

// Each fits in a boathouse, and floats on y = 0.
void Speedboat(MeshBuilder& m, Color color);
void Tugboat(MeshBuilder& m, Color color);
void Dinghy(MeshBuilder& m, Color color);

void Parcel(MeshBuilder& m);

}  // namespace mall::models
