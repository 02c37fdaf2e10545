/*
 * Builds landmarks for the sea, the mountains and the night city from simple shapes. Prism
 * outlines lie flat, as in the yacht's hull, while Extrude outlines stand upright, as in its sails
 * and the chalet's gable. Where one panel lies on another, the front one is set a few hundredths
 * forward so that it shows.
 */
#include "content/models/scenery/landscapes.h"

#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

void Ripples(MeshBuilder& m) {
    for (const Vec3& at : {Vec3{-1.6f, 0.01f, -1}, Vec3{0.9f, 0.01f, 0.3f}, Vec3{-0.6f, 0.01f, 1.7f}}) {
        m.Quad(at, {1.1f, 0.12f}, kGlass).Repeat(2, {0.5f, 0, 0.3f});
    }
}

void Pier(MeshBuilder& m, Vec2 size) {
    constexpr float kPileSpacing = 3;
    m.Tiles({0, 0.05f, 0}, size, 1, kWood, kWood.Darker(0.08f), FloorPattern::Planks);
    // Piles start at the -X end. A length of 10 gives 3 + 1 = 4 of them, at -5, -2, 1 and 4, and
    // MirrorZ adds the other side.
    m.Cylinder({-size.x / 2, 0, size.y / 2}, 0.18f, 0.7f, kDarkWood, 6)
        .OnBase()
        .Repeat(static_cast<int>(size.x / kPileSpacing) + 1, {kPileSpacing, 0, 0})
        .MirrorZ();
}

void Yacht(MeshBuilder& m, Color sail) {
    m.Prism({}, {{-1.9f, -0.7f}, {0.9f, -0.8f}, {2.2f, 0}, {0.9f, 0.8f}, {-1.9f, 0.7f}}, 0.6f, kSnow).OnBase();
    m.Box({-0.4f, 0.62f, 0}, {2.4f, 0.06f, 1}, kWood, 0);
    m.Cylinder({0.3f, 0.6f, 0}, 0.06f, 3.2f, kDarkWood, 6).OnBase();
    m.Extrude({0.3f, 1, 0}, {{-1.9f, 0}, {-0.1f, 0}, {-0.1f, 2.7f}}, 0.05f, sail);
    m.Extrude({0.3f, 1, 0}, {{0.1f, 0}, {1.5f, 0}, {0.1f, 2.2f}}, 0.05f, kCream);
}

void Buoy(MeshBuilder& m) {
    m.Cylinder({}, 0.5f, 0.25f, kSnow, 8).OnBase();
    m.Cone({0, 0.25f, 0}, 0.35f, 0.1f, 0.9f, kRed, 8).OnBase();
    m.Sphere({0, 1.25f, 0}, 0.14f, kLampLight, 6).Glow();
}

void Snowman(MeshBuilder& m, Color scarf) {
    m.Sphere({0, 0.45f, 0}, 0.55f, kSnow, 10);
    m.Cylinder({0, 0.98f, 0}, 0.34f, 0.14f, scarf, 8);
    m.Sphere({0, 1.3f, 0}, 0.36f, kSnow, 10);
    m.Box({0, 1.32f, -0.44f}, {0.09f, 0.09f, 0.26f}, kOrange, 0);
    m.Box({0.13f, 1.45f, -0.3f}, Vec3{0.07f}, kInk, 0).MirrorX();
    m.Cone({0, 1.58f, 0}, 0.28f, 0.05f, 0.42f, scarf, 8).OnBase();
}

void Chalet(MeshBuilder& m, Color shutters) {
    m.Extrude({}, {{-2.5f, 0}, {2.5f, 0}, {2.5f, 2.4f}, {0, 4.2f}, {-2.5f, 2.4f}}, 5, kDarkWood);
    // One slope, mirrored at the ridge. It follows the gable and passes the walls by 0.6 at the
    // sides and 0.3 at the front and back.
    m.Extrude({}, {{0, 4.2f}, {3.1f, 1.95f}, {3.1f, 2.35f}, {0, 4.6f}}, 5.6f, kSnow).MirrorX();
    m.Box({1.3f, 4, 1}, {0.6f, 1.3f, 0.6f}, kSlate);
    m.Box({0, 0.9f, -2.5f}, {1, 1.8f, 0.1f}, shutters, 0);
    m.Box({1.55f, 1.4f, -2.5f}, {1.3f, 0.9f, 0.1f}, shutters, 0).MirrorX();
    // The pane covers the middle 0.7 of a board 1.3 wide, so 0.3 of shutter shows on either side.
    m.Box({1.55f, 1.4f, -2.53f}, {0.7f, 0.8f, 0.1f}, kLampLight, 0).MirrorX().Glow();
}

void Peak(MeshBuilder& m, float height) {
    constexpr float kSnowLine = 0.55f;
    // Both cones share one slope, so no ledge forms at the snow line: a height of 10 gives a
    // radius of 7 at the foot and 3.15 at 5.5 up.
    const float radius = height * 0.7f, radiusAtSnow = radius * (1 - kSnowLine);
    m.Cone({}, radius, radiusAtSnow, height * kSnowLine, kSteel, 7).OnBase().Faceted();
    m.Cone({0, height * kSnowLine, 0}, radiusAtSnow, 0, height * (1 - kSnowLine), kSnow, 7).OnBase().Faceted();
}

void Skyscraper(MeshBuilder& m, int storeys, Color light) {
    constexpr float kSide = 7, kStorey = 2.2f;
    const float height = kStorey * static_cast<float>(storeys);
    m.Box({}, {kSide, height, kSide}, kInk, 0).OnBase();
    m.Box({0, height - 0.2f, 0}, {kSide + 0.2f, 0.2f, kSide + 0.2f}, light, 0).Glow();
    m.Box({1.5f, height, 1}, {1.6f, 0.7f, 1.6f}, kSlate, 0).OnBase();
    // One window becomes a row of 4, from -2.25 to 2.25, then a row for each storey, then the same
    // on four sides.
    m.Box({-2.25f, 1.1f, -kSide / 2}, {0.9f, 1, 0.1f}, kLampLight, 0)
        .Glow()
        .Repeat(4, {1.5f, 0, 0})
        .Repeat(storeys, {0, kStorey, 0})
        .Around(4);
}

void NeonSign(MeshBuilder& m, Color ring, Color frame) {
    m.Box({}, {0.2f, 0.9f, 0.2f}, kSlate, 0).OnBase();
    m.Box({0, 1.6f, 0}, {1.4f, 1.5f, 0.14f}, frame, 0).Glow();
    m.Box({0, 1.6f, -0.04f}, {1.22f, 1.32f, 0.14f}, kInk, 0);
    m.Torus({0, 1.6f, -0.14f}, 0.4f, 0.07f, ring, 10).Turn({90, 0, 0}).Glow();
}

}  // namespace mall::models
