// The Mountain's village and the slopes round it. All stand on their origin and face -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- The village

void Snowman(MeshBuilder& m, Color scarf);
// A pine with baubles, a star and presents under it, 3 across.
void FestiveTree(MeshBuilder& m);
// With logs to sit on, 3 across.
void Campfire(MeshBuilder& m);
// 3.2 across.
void Igloo(MeshBuilder& m);
// Firewood, 1.8 long.
void Woodpile(MeshBuilder& m);
// A round pond, and the penguins that skate round it.
inline constexpr float kIceRinkRadius = 3.4f;
void IceRink(MeshBuilder& m);
void SkatingPenguins(MeshBuilder& m);

// ---- The slopes

void Chalet(MeshBuilder& m, Color shutters);
void Peak(MeshBuilder& m, float height);
void Railway(MeshBuilder& m, float length);
// An engine and two coaches, heading along +X.
void MountainTrain(MeshBuilder& m, Color color);

}  // namespace mall::models
