// The geometry behind MeshBuilder's shapes: uncoloured triangles around the origin.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math.h"

namespace mall::surfaces {

using Surface = Mesh::Slot;

// A point of a flat outline, and the way the surface faces there. A crease is one position with two normals.
struct OutlinePoint {
    Vec2 position;
    Vec2 normal;
};
using Outline = std::vector<OutlinePoint>;

// Normals for a line of points whose outside is on its right: smooth at gentle bends, creased at sharp ones.
Outline Shade(std::span<const Vec2> points, bool closed);
// Part of a circle, anticlockwise, in `steps` straight pieces.
Outline Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, int steps);
// The profile of a closed cylinder whose rims are softened by `bevel`.
Outline DrumProfile(float radius, float height, float bevel);

Surface Box(Vec3 size, float bevel);
Surface Wedge(Vec3 size);
Surface Quad(Vec2 size);
// Spins a profile of (radius, height) about Y.
Surface Spin(const Outline& profile, int sides);
// Spins a profile a quarter turn at each corner of a rectangle, and joins the quarters.
Surface SpinRoundRectangle(const Outline& profile, Vec2 halfSize, int stepsPerCorner);
Surface Prism(std::vector<Vec2> plan, float height);
Surface Tube(std::span<const Vec3> points, float radius, int sides);

}  // namespace mall::surfaces
