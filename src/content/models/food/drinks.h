// What the drink shops sell and make it with, and where it is drunk.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models::drinks {

// ---- Of a size for a tray

void CoffeeCup(MeshBuilder& m);
void BobaCup(MeshBuilder& m);
// The cup in two pieces. Blend shape 0 swells the pearls from nothing.
void MilkTea(MeshBuilder& m);
void Pearls(MeshBuilder& m);
void JuiceCup(MeshBuilder& m);
void Donut(MeshBuilder& m, Color icing);

// ---- For a worktop. A machine pours from its spout, and its crown sits on top.

inline constexpr Vec3 kSpout{0, 0.85f, -0.3f};
inline constexpr Vec3 kCrown{0, 1.35f, 0.2f};

void EspressoMachine(MeshBuilder& m, Color body);
void BeanHopper(MeshBuilder& m);
void TeaUrns(MeshBuilder& m, Color body);
void Shaker(MeshBuilder& m);
void Juicer(MeshBuilder& m, Color body);
void FruitBowl(MeshBuilder& m);

void DonutCase(MeshBuilder& m, Color body);
// Blend shape 0 lifts it.
void DonutCover(MeshBuilder& m, Color frame);

// ---- For the floor

inline constexpr float kCafeTableRadius = 0.72f;
inline constexpr float kCafeTableHeight = 0.85f;
void CafeTable(MeshBuilder& m, Color trim);
// 0.5 high.
void Stool(MeshBuilder& m, Color seat);

}  // namespace mall::models::drinks
