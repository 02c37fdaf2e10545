// A cinema room, the films it shows, and the snack bar outside.
#pragma once

#include "content/models/shops/makeover.h"
#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// ---- The room

void CinemaCarpet(MeshBuilder& m, Vec2 size, Makeover look);
// Low walls down both sides, from the origin towards -Z, and what stands along them.
void CinemaSides(MeshBuilder& m, Vec2 size, Makeover look);

// The sitter faces +Z, on a cushion 0.5 high. Blend shape 0 knocks it askew.
inline constexpr Vec3 kCinemaSeatSize{1.1f, 1.2f, 0.8f};
void CinemaSeat(MeshBuilder& m, Makeover look);
void CinemaLitter(MeshBuilder& m);

// ---- The screen. These are centred on the picture and face -Z.

inline constexpr Vec2 kScreenSize{6.4f, 3};
void ScreenFrame(MeshBuilder& m, Makeover look);
// Hangs from its outer edge, and reaches towards +X.
void Curtain(MeshBuilder& m, float width, Makeover look);

// A film is a backdrop, a star, and what the star is after. The star travels towards +X.
struct Film {
    using Picture = void (*)(MeshBuilder&);
    Picture backdrop, star, quarry;
};
extern const Film kSpaceFilm, kOceanFilm, kRoadFilm;

// ---- The snack bar

void PopcornTub(MeshBuilder& m);
// Of an OrderMachine's size. The kettle hangs in it, from this point.
inline constexpr Vec3 kKettleHook{0, 1.95f, -0.25f};
void PopcornMachine(MeshBuilder& m, Makeover look);
void PopcornKettle(MeshBuilder& m);
// The floor and the back wall.
void SnackBar(MeshBuilder& m, Vec2 size, Makeover look);

}  // namespace mall::models
