// Neon's night market and the towers round it. All stand on their origin and face -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- The market

enum class NeonFigure { Star, Heart, Bolt };
// A figure of glowing tubes on a board, 1.6 wide, in a pool of its own light.
void NeonSign(MeshBuilder& m, NeonFigure figure, Color light);
// Three games side by side, 3.3 wide.
void ArcadeCabinets(MeshBuilder& m);
// Paper lanterns strung between two poles this far apart.
void LanternArch(MeshBuilder& m, float width);
// The street along the front: a walkway of light with a glowing crossing in the middle, where the door is.
void NeonAvenue(MeshBuilder& m, Vec2 size, Color light);
// Lit tiles, as flat as a walkway.
void DanceFloor(MeshBuilder& m, Vec2 size);
// A pair of loudspeakers with a mixing desk between, 4.4 wide.
void SoundSystem(MeshBuilder& m);
// A round pond, and the fish that circle in it. Its ring of stones reaches a little beyond the water.
inline constexpr float kKoiPondRadius = 2.8f;
inline constexpr float kKoiPondStones = 0.36f;
void KoiPond(MeshBuilder& m);
void Koi(MeshBuilder& m);

// ---- The city

// 7 square, with lit windows, a band of light round the roof and a sign on it.
void Skyscraper(MeshBuilder& m, int storeys, NeonFigure figure, Color light);

}  // namespace mall::models
