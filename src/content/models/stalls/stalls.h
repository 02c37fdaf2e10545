// Counter shops: their goods, the giant copy of those that stands for each, and the booth that upgrades improve.
// Everything stands on its origin and faces -Z.
#pragma once

#include "content/models/people/props.h"
#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- Goods

// What a customer will carry off, posed to stand on a shelf or in a stack.
void Goods(MeshBuilder& m, Prop prop);

// Each is about 2 across and up to 3 high.
void GiantTeddy(MeshBuilder& m);
void GiantCone(MeshBuilder& m);
void GiantMussel(MeshBuilder& m);
void GiantHotDog(MeshBuilder& m);
void GiantFlamingo(MeshBuilder& m);
void GiantSkis(MeshBuilder& m);
void GiantSled(MeshBuilder& m);
void GiantGift(MeshBuilder& m);
void GiantRamen(MeshBuilder& m);
void GiantTowels(MeshBuilder& m);

// ---- The booth

// How far a shop has come. It opens plain, and each upgrade offers the other three finishes.
struct Grade {
    enum class Finish { Plain, Classic, Modern, Deluxe };

    int level = 1;
    Finish finish = Finish::Plain;

    Color Body(Color own) const;
    Color Trim(Color own) const;
    Color Cloth(Color own) const;
};

// Tiles with a border, in the grade's pattern.
void GradedFloor(MeshBuilder& m, Vec2 size, Color color, Grade grade);

inline constexpr Vec3 kBoothSize{3.2f, 2.5f, 0.9f};
void Booth(MeshBuilder& m, Prop goods, Color color, Grade grade);

inline constexpr float kPlinthRadius = 1.1f, kPlinthHeight = 0.45f;
void Plinth(MeshBuilder& m, Color color, Grade grade);

// What stands at the edges of an upgraded shop: a plant at level 2, and balloons or a lamp above it at level 3.
void Ornament(MeshBuilder& m, Color color, Grade grade);

}  // namespace mall::models
