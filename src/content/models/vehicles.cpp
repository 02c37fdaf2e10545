/*
 * Builds the rideable models and the carrot from primitives put into the caller's MeshBuilder. The
 * cart and the hoverboard are split into a body and a WheelSet, so the body can be drawn alone
 * while the wheels turn. The functions for the whole vehicle join the two again from the same
 * constants, which keeps both forms in step.
 */
#include "content/models/vehicles.h"

#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

// The height of each wheel's centre equals its radius, 0.2 here and 0.3 below, so the tyres just
// touch y = 0. Change the two together.
const WheelSet kCartWheels{{0.48f, 0.2f, 0.55f}, 0.2f, kYellow};
const WheelSet kHoverboardWheels{{0.72f, 0.3f, 0}, 0.3f, kTeal};

namespace {

void PutWheels(MeshBuilder& m, const WheelSet& wheels) {
    for (const Vec3& place : wheels.Places()) m.Put({.move = place}, Wheel, wheels.radius, wheels.hub);
}

}  // namespace

std::vector<Vec3> WheelSet::Places() const {
    const auto [x, y, z] = std::array{frontRight.x, frontRight.y, frontRight.z};
    // With z at 0 the front and back wheels would coincide, so there is one pair. The hoverboard
    // gets wheels at x = 0.72 and -0.72, the cart one at each of its four corners.
    if (z == 0) return {{x, y, 0}, {-x, y, 0}};
    return {{x, y, z}, {-x, y, z}, {x, y, -z}, {-x, y, -z}};
}

void Wheel(MeshBuilder& m, float radius, Color hub) {
    m.Cylinder({}, radius, 0.18f, kInk, 14).Turn({0, 0, 90});
    m.Cylinder({}, radius * 0.62f, 0.2f, hub, 10, 0).Turn({0, 0, 90});
    // Each layer is a little wider than the one under it, 0.18, 0.2 and 0.22, so hub and bar stand
    // out on both sides. The bar is not round, which makes the turning visible.
    m.Box({}, {0.22f, radius * 1.1f, radius * 0.25f}, kSnow, 0);
}

void CartBody(MeshBuilder& m) {
    m.Box({0, 0.3f, 0}, {0.82f, 0.1f, 1.35f}, kSlate);
    m.Box({0.34f, 0.48f, -0.5f}, {0.08f, 0.3f, 0.08f}, kSteel, 0).MirrorX().MirrorZ();
    m.Box({0, 0.66f, 0}, {1.06f, 0.1f, 1.56f}, kRed);
    // Seven posts 0.24 apart run from z = -0.72 to 0.72, so they need no mirroring along Z.
    m.Box({0.5f, 0.9f, -0.72f}, {0.06f, 0.46f, 0.06f}, kSteel, 0).Repeat(7, {0, 0, 0.24f}).MirrorX();
    m.Box({-0.25f, 0.9f, 0.75f}, {0.06f, 0.46f, 0.06f}, kSteel, 0).Repeat(3, {0.25f, 0, 0}).MirrorZ();
    m.Box({0.5f, 1.14f, 0}, {0.13f, 0.12f, 1.62f}, kRed).MirrorX();
    m.Box({0, 1.14f, 0.75f}, {1.1f, 0.12f, 0.13f}, kRed).MirrorZ();
    m.Tube({{0.46f, 1.14f, -0.75f}, {0.46f, 1.36f, -1.05f}}, 0.04f, kSteel).MirrorX();
    m.Capsule({0, 1.36f, -1.05f}, 0.075f, 1.15f, kYellow, 8).Turn({0, 0, 90});
}

void HoverboardBody(MeshBuilder& m) {
    m.RoundedBox({0, 0.28f, 0}, {1.25f, 0.18f, 0.75f}, 0.2f, kPurple);
    m.RoundedBox({0.28f, 0.37f, 0}, {0.4f, 0.03f, 0.55f}, 0.1f, kInk).MirrorX();
    m.Box({0.3f, 0.28f, 0.38f}, {0.3f, 0.07f, 0.04f}, kSky, 0).Glow().MirrorX().MirrorZ();
    m.Dome({0.7f, 0.42f, 0}, 0.36f, kPink).Scale({0.5f, 0.75f, 1}).MirrorX();
}

void ShoppingCart(MeshBuilder& m) {
    CartBody(m);
    PutWheels(m, kCartWheels);
}

void Hoverboard(MeshBuilder& m) {
    HoverboardBody(m);
    PutWheels(m, kHoverboardWheels);
}

void ToyHorse(MeshBuilder& m) {
    // The middle of the rocker lies at y = 0.07, the tube's own radius, so its underside rests on
    // the ground.
    m.Tube({{0.36f, 0.34f, -1}, {0.36f, 0.14f, -0.6f}, {0.36f, 0.07f, 0}, {0.36f, 0.14f, 0.6f}, {0.36f, 0.34f, 1}},
           0.07f, kRed)
        .MirrorX();
    m.Tube({{0.18f, 0.7f, 0.35f}, {0.35f, 0.14f, 0.52f}}, 0.1f, kCream, 8).MirrorX().MirrorZ();
    m.Capsule({0, 0.72f, 0}, 0.3f, 1.4f, kCream).Turn({90, 0, 0});
    m.Box({0, 0.9f, -0.1f}, {0.64f, 0.26f, 0.56f}, kBlue);
    m.Capsule({0, 1.08f, 0.62f}, 0.19f, 0.85f, kCream).Turn({25, 0, 0});
    m.Capsule({0, 1.42f, 0.9f}, 0.21f, 0.68f, kCream).Turn({105, 0, 0});
    m.Sphere({0, 1.34f, 1.15f}, 0.18f, kPink.Lighter(0.4f));
    m.Sphere({0.18f, 1.51f, 0.92f}, 0.05f, kInk, 6).MirrorX();
    m.Cone({0.12f, 1.7f, 0.72f}, 0.07f, 0, 0.2f, kCream, 6).MirrorX();
    m.Sphere({0, 1.1f, 0.42f}, 0.13f, kOrange, 8).Repeat(4, {0, 0.17f, 0.07f});
    m.Capsule({0, 0.72f, -0.84f}, 0.12f, 0.6f, kOrange, 8).Turn({35, 0, 0});
}

void Carrot(MeshBuilder& m) {
    m.Cone({0, 0.05f, 0}, 0, 0.07f, 0.3f, kOrange, 6);
    m.Sphere({0, 0.24f, 0}, 0.06f, kGreen, 6);
}

}  // namespace mall::models
