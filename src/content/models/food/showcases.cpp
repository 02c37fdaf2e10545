#include "content/models/food/showcases.h"

#include <cmath>

#include "content/models/palettes.h"

namespace mall::models::showcases {

using namespace paint;

namespace {

constexpr Color kRice = Color::Hex(0xFFFDF5);
constexpr Color kMatcha = Color::Hex(0xA8D86E);

// A roll cut across, its face to -Z.
void MakiSlice(MeshBuilder& m, Vec3 at, Color filling) {
    m.Cylinder(at, 0.16f, 0.1f, kSeaweed, 10, 0).Turn({90, 0, 0});
    m.Disc(at + Vec3{0, 0, -0.051f}, 0.135f, kRice, 10).Turn({-90, 0, 0});
    m.Disc(at + Vec3{0, 0, -0.053f}, 0.06f, filling, 7).Turn({-90, 0, 0});
}

void Nigiri(MeshBuilder& m, Vec3 at, Color topping, float size = 1) {
    m.Box(at, Vec3{0.17f, 0.07f, 0.1f} * size, kRice, 0.025f).OnBase();
    m.Box(at + kUp * 0.07f * size, Vec3{0.21f, 0.035f, 0.12f} * size, topping, 0.015f).OnBase();
}

// A daifuku: a soft ball, a little squashed.
void Sweet(MeshBuilder& m, Vec3 at, float radius, Color color) {
    m.Sphere(at + kUp * radius * 0.8f, radius, color, 9).Scale({1, 0.8f, 1});
}

}  // namespace

// ---- Sushi

void SushiConveyor(MeshBuilder& m, Color color) {
    // The bar, with the belt along its front half.
    m.Box({0, 0, 0}, {2.6f, 0.86f, 1.2f}, kWood).OnBase();
    m.Box({0, 0.45f, -0.605f}, {2.5f, 0.16f, 0.04f}, color, 0);
    m.Box({0, 0.86f, -0.3f}, {2.2f, 0.05f, 0.5f}, kSlate, 0).OnBase();
    m.Box({-1.0f, 0.86f, -0.3f}, {0.05f, 0.06f, 0.5f}, kInk, 0).OnBase().Repeat(11, {0.2f, 0, 0});
    m.Box({0, 0.86f, -0.56f}, {2.2f, 0.12f, 0.05f}, kSteel, 0).OnBase().Repeat(2, {0, 0, 0.52f});
    // The hoods that the plates come out of and go into.
    m.Box({1.18f, 0.86f, -0.3f}, {0.34f, 0.32f, 0.62f}, color, 0.06f).OnBase().MirrorX();
    m.Box({1.18f, 1.18f, -0.3f}, {0.38f, 0.06f, 0.66f}, kSnow, 0).OnBase().MirrorX();

    // The board of rolls, leant back on a riser so that it faces whoever stands before the bar.
    m.Box({0, 0.86f, 0.35f}, {2.4f, 0.3f, 0.46f}, color.Darker(0.2f), 0.05f).OnBase();
    m.Group({.move = {0, 1.38f, 0.28f}, .turn = {45, 0, 0}}, [&] {
        m.Box({}, {2.4f, 0.95f, 0.1f}, kDarkWood, 0.04f);
        m.Box({0, 0, -0.02f}, {2.25f, 0.82f, 0.1f}, kWood, 0);
        const Color fillings[] = {kSalmon, kMatcha, kYellow};
        for (int column = 0; column < 5; ++column) {
            const float x = -0.84f + 0.42f * float(column);
            MakiSlice(m, {x, 0.2f, -0.1f}, fillings[column % 3]);
            Nigiri(m, {x, -0.27f, -0.05f}, column % 2 == 0 ? kSalmon : kRed, 1.6f);
        }
    });
}

void ConveyorPlate(MeshBuilder& m) {
    m.Cylinder({0, 0.015f, 0}, 0.19f, 0.03f, kSnow, 10, 0);
    m.Torus({0, 0.03f, 0}, 0.18f, 0.02f, kRed, 10);
    Nigiri(m, {-0.07f, 0.03f, 0.04f}, kSalmon, 1.3f);
    m.Cylinder({0.09f, 0.1f, -0.06f}, 0.07f, 0.14f, kSeaweed, 8, 0);
    m.Disc({0.09f, 0.171f, -0.06f}, 0.058f, kRice, 8);
    m.Disc({0.09f, 0.173f, -0.06f}, 0.026f, kSalmon, 5);
}

// ---- Mochi

void MochiCabinet(MeshBuilder& m, Color color) {
    // A low cabinet, glazed only at the front so that the sweets show from above.
    m.Box({}, {2.6f, 0.62f, 1.2f}, color.Lighter(0.35f)).OnBase();
    m.Box({0, 0.3f, -0.605f}, {2.4f, 0.1f, 0.04f}, kGold, 0);
    m.Quad({0, 0.625f, -0.1f}, {2.4f, 0.95f}, kCream);
    const Color flavours[] = {kPink, kRice, kMatcha, kPink.Lighter(0.4f)};
    for (int row = 0; row < 2; ++row) {
        // The stand takes the back of the left half.
        for (int column = 3 * row; column < 7; ++column) {
            const Vec3 at{-1.02f + 0.34f * float(column), 0.62f, -0.4f + 0.34f * float(row)};
            Sweet(m, at, 0.155f, flavours[(column + row) % 4]);
        }
    }
    m.Box({0, 0.82f, -0.6f}, {2.56f, 0.4f, 0.04f}, kGlass, 0).Glow();
    m.Box({1.28f, 0.82f, -0.3f}, {0.04f, 0.4f, 0.6f}, kGlass, 0).MirrorX();
    m.Box({0, 1.03f, -0.6f}, {2.6f, 0.05f, 0.07f}, kGold, 0);

    // A stand of three tiers at the back, heaped with sweets.
    constexpr Vec3 kStand{-0.6f, 0.62f, 0.16f};
    m.Cylinder(kStand, 0.05f, 1.0f, kGold, 6, 0).OnBase();
    for (int tier = 0; tier < 3; ++tier) {
        const float radius = 0.45f - 0.11f * float(tier);
        const Vec3 plate = kStand + kUp * (0.15f + 0.38f * float(tier));
        m.Cylinder(plate, radius, 0.04f, kSnow, 14, 0).OnBase();
        const int count = 7 - 2 * tier;
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2832f * float(i) / float(count);
            const Vec3 at = plate + Vec3{std::cos(angle), 0, std::sin(angle)} * (radius - 0.13f) + kUp * 0.04f;
            Sweet(m, at, 0.1f, flavours[(i + tier) % 4]);
        }
    }
    Sweet(m, kStand + kUp * 1.0f, 0.12f, kPink);
}

void GiantSkewer(MeshBuilder& m) {
    m.Cylinder({}, 0.045f, 1.35f, kWood, 6, 0).OnBase();
    const Color balls[] = {kMatcha, kRice, kPink};
    for (int i = 0; i < 3; ++i) m.Sphere({0, 0.3f + 0.33f * float(i), 0}, 0.19f, balls[i], 10);
}

// ---- Noodles

void NoodleRange(MeshBuilder& m, Color color) {
    m.Box({}, {2.6f, 0.86f, 1.2f}, kSteel).OnBase();
    m.Box({0, 0.45f, -0.605f}, {2.4f, 0.2f, 0.04f}, color, 0);
    m.Sphere({0.25f, 0.3f, -0.62f}, 0.06f, kRed, 5).Glow().Repeat(3, {-0.25f, 0, 0});
    m.Box({0, 0.86f, 0}, {2.6f, 0.1f, 1.2f}, kInk).OnBase();
    for (const Vec3& wok : kWoks) m.Cylinder(WithY(wok, 0.96f), 0.36f, 0.05f, kSlate, 10, 0).OnBase();

    // The rack behind, noodles hung over its bar to dry.
    m.Cylinder({1.15f, 0.96f, 0.38f}, 0.05f, 0.95f, kDarkWood, 6, 0).OnBase().MirrorX();
    m.Cylinder({0, 1.86f, 0.38f}, 0.05f, 2.4f, kDarkWood, 6, 0).Turn({0, 0, 90});
    for (int i = 0; i < 14; ++i) {
        const float x = -0.98f + 0.151f * float(i);
        if (std::abs(x) < 0.2f) continue;
        m.Box({x, 1.52f, 0.31f}, {0.07f, 0.64f, 0.035f}, kNoodle, 0);
        m.Box({x, 1.52f, 0.45f}, {0.07f, 0.64f, 0.035f}, kNoodle.Darker(0.08f), 0);
    }
    // Boxes waiting to be filled, stacked on the end.
    m.Box({0, 0.96f, 0.4f}, {0.24f, 0.26f, 0.24f}, kSnow, 0.015f).OnBase().Taper(1.4f).Repeat(3, {0, 0.2f, 0});
    m.Box({0, 1.1f, 0.4f}, {0.3f, 0.08f, 0.3f}, kRed, 0).Repeat(3, {0, 0.2f, 0});
}

void NoodleWok(MeshBuilder& m) {
    m.Lathe({}, {{0, 0}, {0.25f, 0.02f}, {0.46f, 0.15f}, {0.52f, 0.28f}, {0.47f, 0.28f}, {0.4f, 0.17f}, {0, 0.15f}},
            kSlate, 12);
    m.Box({0, 0.27f, -0.72f}, {0.1f, 0.08f, 0.46f}, kDarkWood, 0);
    // Heaped high, so that it reads as noodles from above.
    m.Dome({0, 0.14f, 0}, 0.36f, kNoodle.Darker(0.05f), 9).Scale({1, 0.55f, 1});
    m.Torus({0.13f, 0.3f, 0}, 0.12f, 0.035f, kNoodle, 7).Turn({0, 0, 12}).Around(5);
    m.Torus({0, 0.36f, 0}, 0.1f, 0.035f, kNoodle, 7).Turn({70, 0, 0});
    m.Box({0.2f, 0.34f, 0}, {0.07f, 0.04f, 0.07f}, kGreen, 0).Turn({0, 30, 0}).Around(4);
    m.Box({0.12f, 0.36f, 0.05f}, {0.09f, 0.03f, 0.05f}, kRed, 0).Around(3);
}

void Flames(MeshBuilder& m) {
    m.Cone({0.28f, 0, 0}, 0.09f, 0, 0.3f, kYellow, 4).OnBase().Fade(kRed).Glow().Around(8);
    m.Cone({}, 0.12f, 0, 0.22f, kOrange, 5).OnBase().Glow();
}

}  // namespace mall::models::showcases
