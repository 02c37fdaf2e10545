// The camera shows little beyond the nearest shops, so a map is known by what lies underfoot and stands close by.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/mesh_builder.h"

namespace mall {

// The models that every mall is made of, in one map's manner. Whatever has a length runs along X.
struct Decor {
    // These lie just under y = 0, so that a shop's own floor covers all their detail.
    void (*floor)(MeshBuilder&, Vec2 size);
    void (*forecourt)(MeshBuilder&, Vec2 size);
    // Lies on the floor, and is lower than a pad.
    void (*walkway)(MeshBuilder&, Vec2 size, Color color);
    // Too low to hide anybody.
    void (*wall)(MeshBuilder&, float length);
    // Its pillars are this far apart.
    void (*gateway)(MeshBuilder&, float width);
    // 3 by 1, and low.
    void (*planter)(MeshBuilder&);
    void (*lamp)(MeshBuilder&);
};

namespace decors {
extern const Decor city, boulevard, seaside, alpine, night;
}

// For those who model a decor.
namespace models {

// The heights of a floor's coats, from the lowest up, and of a walkway's.
inline constexpr float kFloorCoats[] = {-0.015f, -0.01f, -0.005f};
inline constexpr float kWalkwayCoats[] = {0.003f, 0.008f, 0.013f};

// One in each cell of a grid about `spacing` wide, anywhere in it, turned and sized at random. Always the same.
std::vector<Pose> Scattered(Vec2 size, float spacing, float height);

// Along X from end to end of a length: the first of `count` places about `spacing` apart, and the step to the next.
struct Spread {
    int count;
    float first;
    Vec3 step;

    Spread(float length, float spacing);
};

// A cord that sags between two points this far apart, with the models hung from it in turn.
void Festoon(MeshBuilder& m, float width, void (*hanging)(MeshBuilder&, Color), std::span<const Color> colors);

// The corners of a star that points along +Y.
std::vector<Vec2> StarOutline(float radius, int points = 5);

}  // namespace models
}  // namespace mall
