// Formal gardens, and the showpieces of a large hall. Like all scenery they stand on their origin and face -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- Gardens

void Cypress(MeshBuilder& m, Color foliage);
// Two clipped balls on a stem, in a tub.
void Topiary(MeshBuilder& m, Color tub, Color foliage);
// A square of hedge round a bed of flowers, 5 across.
void Parterre(MeshBuilder& m, Color foliage, Color petals);
// Mown grass with daisies, as flat as a walkway.
void Lawn(MeshBuilder& m, Vec2 size, Color grass);
// Water between stone kerbs, with lilies on it.
void Canal(MeshBuilder& m, Vec2 size);

// ---- Halls

// 2.4 long.
void Sofa(MeshBuilder& m, Color cloth);
// 1.8 across, and the giant jewel that turns on it.
void Plinth(MeshBuilder& m);
void Jewel(MeshBuilder& m, Color jewel);
// A bunch of them, tied to a weight.
void Balloons(MeshBuilder& m);
// A board on two legs, 1.4 wide, with a moon over hills.
void FilmPoster(MeshBuilder& m, Color sky, Color hills);
// 5 across, and what turns on it.
void CarouselPlatform(MeshBuilder& m, Color color);
void Carousel(MeshBuilder& m, Color canopy);
// 5.5 across. The wheel turns about its own origin, which belongs at the stand's hub.
inline constexpr Vec3 kBigWheelHub{0, 3.2f, 0};
void BigWheelStand(MeshBuilder& m, Color color);
void BigWheel(MeshBuilder& m);
// 2.8 across.
void FairTent(MeshBuilder& m, Color stripe);

}  // namespace mall::models
