// The Marina's beach and the sea round it. All stand on their origin and face -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- The sea

// A patch of ripples, about 5 across.
void Ripples(MeshBuilder& m);
// Planks on piles.
void Pier(MeshBuilder& m, Vec2 size);
// A basin between mooring posts, let into the floor.
void Berth(MeshBuilder& m, Vec2 size);
// Both head along +X.
void Yacht(MeshBuilder& m, Color sail);
void MotorLaunch(MeshBuilder& m, Color hull);
void Buoy(MeshBuilder& m);

// ---- The beach

// 2.4 across.
void Lighthouse(MeshBuilder& m);
// 2 across.
void Sandcastle(MeshBuilder& m);
// A towel and a ball under a parasol.
void BeachCamp(MeshBuilder& m, Color color);
void LifeRingPost(MeshBuilder& m);

}  // namespace mall::models
