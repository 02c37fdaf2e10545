// What any shop may have in it: dining furniture, tableware, shelves and counters. Each stands on its origin, and
// furniture faces -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- Dining

inline constexpr Vec3 kTableSize{1.4f, 0.85f, 1.1f};
void DiningTable(MeshBuilder& m, Color trim);
// The sitter faces +Z, on a seat 0.5 high.
void DiningChair(MeshBuilder& m, Color seat);

inline constexpr Vec3 kTraySize{0.9f, 0.06f, 0.66f};
void Tray(MeshBuilder& m, Color color);
// Tall enough to carry the next one of a stack.
void DirtyDishes(MeshBuilder& m);
// The spills and the smell around them.
void Mess(MeshBuilder& m);

inline constexpr Vec3 kWasteBinSize{1, 1.1f, 0.9f};
void WasteBin(MeshBuilder& m);

// ---- Stock

// Three boards, the first this high and each of the others a step above it.
inline constexpr Vec3 kRackSize{2, 1.9f, 0.8f};
inline constexpr float kRackFirstBoard = 0.25f, kRackStep = 0.65f;
void Rack(MeshBuilder& m, Color frame);

inline constexpr float kCounterHeight = 0.9f;
void Counter(MeshBuilder& m, Vec2 size, Color front);

// Orders come out of its hatch, at this height.
inline constexpr Vec3 kOrderMachineSize{1.9f, 2, 1};
inline constexpr float kHatchHeight = 1.25f;
void OrderMachine(MeshBuilder& m, Color body);

}  // namespace mall::models
