// The large pieces of a mall and of the town round it. Like all scenery they stand on their origin and face -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// Two pillars this far apart, under an arch of balloons.
void Gateway(MeshBuilder& m, float width, Color pillar, Color trim);
// A ribbon that reaches from its post along +X. Blend shape 0 drops it, as if cut.
void Ribbon(MeshBuilder& m, float length, Color color);
// Blend shape 0 unties it.
void Bow(MeshBuilder& m, Color color);

// A hut whose dark doorway people come out of and vanish into: a way down to the trains, or a lift.
inline constexpr float kKioskWidth = 3.2f;
void Kiosk(MeshBuilder& m, Color wall, Color roof);

// These climb along +Z from their origin. The steps are a model of their own, so that they can slide up by one.
inline constexpr int kEscalatorSteps = 18;
void Escalator(MeshBuilder& m, float width, float run, float rise, Color side);
void EscalatorSteps(MeshBuilder& m, float width, float run, float rise);
// A block with a row of windows at the front and the sides, whose top is left for a floor to cover.
void Podium(MeshBuilder& m, Vec2 size, float height, Color wall, Color trim);
// The same, closed with skylights.
void RoofedHall(MeshBuilder& m, Vec2 size, float height, Color wall, Color trim);

// Striped boards on trestles.
void Trestles(MeshBuilder& m, float length);
// Crates, paint and a traffic cone.
void BuildingSupplies(MeshBuilder& m);
void Digger(MeshBuilder& m);
// A heap of sand, bricks and pipes.
void BuildingMaterials(MeshBuilder& m);
// The plan of a shop that is still to come, pegged out on the floor.
void PeggedPlot(MeshBuilder& m, Vec2 size, Color ground, Color line);

// 7 wide and deep.
void Townhouse(MeshBuilder& m, int storeys, Color wall, Color roof);

}  // namespace mall::models
