// What the player rides. Each stands on y = 0 and heads along +Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

// Where the driver's origin goes.
inline constexpr Vec3 kCartSeat{0, 0.72f, -0.2f}, kHoverboardDeck{0, 0.38f, 0}, kHorseSaddle{0, 1.0f, -0.1f};

// Its axle runs along X.
void Wheel(MeshBuilder& m, float radius, Color hub);

// The bodies lack their wheels, which turn.
struct WheelSet {
    Vec3 frontRight;  // mirrored across both axes, unless it lies on one
    float radius;
    Color hub;

    std::vector<Vec3> Places() const;
};
extern const WheelSet kCartWheels, kHoverboardWheels;
void CartBody(MeshBuilder& m);
void HoverboardBody(MeshBuilder& m);

void ShoppingCart(MeshBuilder& m);
void Hoverboard(MeshBuilder& m);
void ToyHorse(MeshBuilder& m);
void Carrot(MeshBuilder& m);

}  // namespace mall::models
