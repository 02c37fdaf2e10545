// What stands in a kitchen's spare place and shows what the shop makes. Each fills a worktop's floor, faces -Z, and
// leaves its moving parts to be built apart, so that they can be animated.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models::showcases {

// ---- A belt that carries plates of sushi along the front, and a board of rolls behind it.

// The plates stand this far apart, and the belt carries them one place in a turn.
inline constexpr float kPlateStep = 0.42f;
inline constexpr int kPlates = 5;
// Where the first plate begins, on the belt.
inline constexpr Vec3 kFirstPlate{-1.1f, 0.93f, -0.3f};
void SushiConveyor(MeshBuilder& m, Color color);
// One plate, two pieces on it.
void ConveyorPlate(MeshBuilder& m);

// ---- Round sweets under glass, and a giant skewer of them above.

void MochiCabinet(MeshBuilder& m, Color color);
// Stands on its foot, and sways about it.
inline constexpr Vec3 kSkewerAt{0.6f, 0.62f, 0.25f};
void GiantSkewer(MeshBuilder& m);

// ---- Two woks over open flames, with noodles drying on a rack behind.

inline constexpr Vec3 kWoks[] = {{-0.62f, 1.0f, -0.12f}, {0.62f, 1.0f, -0.12f}};
void NoodleRange(MeshBuilder& m, Color color);
// Lies on its base over a burner; its handle reaches to -Z.
void NoodleWok(MeshBuilder& m);
// The flames of one burner, which flicker by being scaled.
void Flames(MeshBuilder& m);

}  // namespace mall::models::showcases
