// Money, and what stands between the player and more of it.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// The room that one bundle takes in a stack.
inline constexpr Vec3 kBundleRoom{0.76f, 0.16f, 0.46f};

// Kept plain: hundreds are on the screen at once.
void Bundle(MeshBuilder& m);
// What a pile lies on.
void MoneyMat(MeshBuilder& m, Vec2 size);

// The three sizes of bonus money, each on a disc of the given colour.
void MoneySack(MeshBuilder& m, Color disc);
void MoneyCase(MeshBuilder& m, Color disc);
void MoneySafe(MeshBuilder& m, Color disc);

// Striped rails along X.
void Barrier(MeshBuilder& m, float width);
// An archway 2.4 wide, open towards -Z.
void ExitArch(MeshBuilder& m);
// The pad that leads through it, as wide and deep as `size`, rim included, with arrows the way in.
void ExitPad(MeshBuilder& m, Vec2 size);

}  // namespace mall::models
