/*
 * Builds the money models, from a bundle of notes up to a sack, a case and a safe, along with a
 * mat, a barrier and an exit. The three prizes each start with the same glowing disc and reuse
 * Bundle, posed and scaled, as their notes. Flat layers are stacked a few hundredths or less
 * apart, so that each shows over the one below.
 */
#include "content/models/money.h"

#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

namespace {

constexpr Color kNote = Color::Hex(0x4FCB4A);
constexpr Color kNoteFace = Color::Hex(0x8DEB6E);
constexpr Color kNoteEdge = Color::Hex(0x23863A);
constexpr Color kBurlap = Color::Hex(0xE8B36A);

void PrizeDisc(MeshBuilder& m, Color color) {
    m.Disc({0, 0.02f, 0}, 1.1f, kSnow, 28).Glow();
    m.Disc({0, 0.03f, 0}, 0.98f, color, 28).Glow();
}

// Stands upright with its face to -Z. The front faces step out from 0.03 to 0.05 to 0.06, so disc,
// note and band don't share a plane.
void Coin(MeshBuilder& m, float radius) {
    m.Cylinder({}, radius, 0.06f, kYellow, 14, 0).Turn({90, 0, 0});
    m.Box({0, 0, -0.03f}, {radius * 1.2f, radius * 0.7f, 0.04f}, kNote, 0);
    m.Box({0, 0, -0.04f}, {radius * 0.3f, radius * 0.72f, 0.04f}, kCream, 0);
}

}  // namespace

void Bundle(MeshBuilder& m) {
    m.Box({}, {0.7f, 0.14f, 0.4f}, kNote, 0).OnBase().Fade(kNoteEdge);
    // Lies between the top of the notes at 0.14 and the top of the band at 0.15, so the band still
    // crosses it.
    m.Quad({0, 0.143f, 0}, {0.6f, 0.3f}, kNoteFace);
    m.Box({}, {0.17f, 0.15f, 0.415f}, kCream, 0).OnBase();
}

// Both layers are larger than the given size, and the white one shows as a border 0.08 wide.
void MoneyMat(MeshBuilder& m, Vec2 size) {
    m.RoundedBox({0, 0.01f, 0}, {size.x + 0.36f, 0.03f, size.y + 0.36f}, 0.28f, kSnow);
    m.RoundedBox({0, 0.02f, 0}, {size.x + 0.2f, 0.03f, size.y + 0.2f}, 0.22f, Color::Hex(0xBDEBB0));
}

void MoneySack(MeshBuilder& m, Color disc) {
    PrizeDisc(m, disc);
    // Pairs of radius and height, from the base up. The profile starts and ends at radius 0, which
    // closes the sack, and narrows to 0.2 where the red tie goes round.
    m.Lathe({},
            {{0, 0},
             {0.45f, 0.03f},
             {0.62f, 0.3f},
             {0.58f, 0.65f},
             {0.36f, 0.95f},
             {0.2f, 1.06f},
             {0.38f, 1.32f},
             {0, 1.22f}},
            kBurlap, 14)
        .Fade(kWood.Darker(0.15f));
    m.Torus({0, 1.05f, 0}, 0.23f, 0.06f, kRed);
    m.Put({.move = {0, 0.58f, -0.6f}, .turn = {14, 0, 0}}, Coin, 0.27f);
    m.Put({.move = {0.05f, 1.38f, 0}, .turn = {0, 20, 65}, .scale = Vec3(0.7f)}, Bundle);
    m.Put({.move = {0.62f, 0.03f, -0.5f}, .turn = {0, -35, 0}, .scale = Vec3(0.8f)}, Bundle);
}

void MoneyCase(MeshBuilder& m, Color disc) {
    PrizeDisc(m, disc);
    m.Box({0, 0.03f, 0}, {1.5f, 0.34f, 1}, kDarkWood).OnBase();
    // The group's origin is the hinge at the back edge, so the lid leans back about it and its
    // lining follows.
    m.Group({.move = {0, 0.34f, 0.48f}, .turn = {15, 0, 0}}, [&] {
        m.Box({0, 0.48f, 0}, {1.5f, 0.98f, 0.16f}, kDarkWood);
        m.Box({0, 0.48f, -0.08f}, {1.3f, 0.78f, 0.03f}, kRed, 0);
    });
    m.Box({0.45f, 0.24f, -0.5f}, {0.16f, 0.16f, 0.06f}, kGold, 0).MirrorX();
    for (const Vec3& at : {Vec3{-0.34f, 0.36f, -0.2f},
                           {0.34f, 0.36f, -0.2f},
                           {-0.34f, 0.36f, 0.2f},
                           {0.34f, 0.36f, 0.2f},
                           {0, 0.5f, 0}}) {
        m.Put({.move = at, .scale = Vec3(0.92f)}, Bundle);
    }
}

void MoneySafe(MeshBuilder& m, Color disc) {
    PrizeDisc(m, disc);
    m.Box({0, 0.03f, 0}, {1.25f, 1.3f, 1}, kSlate, 0.12f).OnBase();
    m.Box({0, 0.68f, -0.5f}, {1, 1.04f, 0.1f}, kSteel);
    m.Torus({0, 0.68f, -0.62f}, 0.26f, 0.05f, kGold).Turn({90, 0, 0});
    // Each bar crosses the whole wheel, so three of them make six spokes.
    for (const float angle : {0.0f, 60.0f, 120.0f})
        m.Box({0, 0.68f, -0.6f}, {0.68f, 0.07f, 0.07f}, kGold, 0).Turn({0, 0, angle});
    m.Put({.move = {-0.15f, 1.33f, 0}, .turn = {0, 15, 0}}, Bundle);
    // One band height, 0.15, above the bundle on the safe's top.
    m.Put({.move = {0.1f, 1.48f, 0}, .turn = {0, -20, 0}}, Bundle);
}

void Barrier(MeshBuilder& m, float width) {
    // Whole pairs of stripes always fill the width: 3.6 gives 3 pairs of stripes 0.6 wide. At
    // least one pair is kept, so a width below 1 doesn't divide by zero.
    const int pairs = std::max(1, static_cast<int>(width));
    const float stripe = width / static_cast<float>(2 * pairs);
    for (const auto& [color, shift] : {std::pair{kYellow, 0.5f}, {kInk, 1.5f}}) {
        m.Box({stripe * shift - width / 2, 0.45f, 0}, {stripe, 0.24f, 0.1f}, color, 0)
            .Repeat(pairs, kRight * (2 * stripe))
            .Repeat(2, kUp * 0.42f);
    }
    m.Cylinder({width / 2, 0, 0}, 0.14f, 1.15f, kOrange).OnBase().MirrorX();
    m.Cylinder({width / 2, 0, 0}, 0.3f, 0.12f, kSlate).OnBase().MirrorX();
    m.Sphere({width / 2, 1.25f, 0}, 0.17f, kYellow).Glow().MirrorX();
}

void ExitArch(MeshBuilder& m) {
    // 2.5 wide in an opening of 2.4, so its edges are hidden in the posts.
    m.Box({0, 0, 0.3f}, {2.5f, 2.9f, 0.08f}, kGlass, 0).OnBase().Fade(kWater).Glow();
    m.Box({1.5f, 0, 0.2f}, {0.6f, 3, 0.7f}, kSnow).OnBase().MirrorX();
    m.Box({1.5f, 0, 0.2f}, {0.8f, 0.45f, 0.9f}, kBlue).OnBase().MirrorX();
    m.Box({0, 3.25f, 0.2f}, {4, 0.9f, 0.85f}, kBlue, 0.18f);
    m.Sphere({1.6f, 3.9f, 0.2f}, 0.27f, kYellow).Glow().MirrorX();
}

void ExitPad(MeshBuilder& m, Vec2 size) {
    constexpr float kRim = 0.15f;
    constexpr float kFirstArrow = -0.9f;  // from the middle, towards the front
    m.RoundedBox({0, 0.02f, 0}, {size.x, 0.04f, size.y}, 0.3f, kGold);
    m.RoundedBox({0, 0.03f, 0}, {size.x - 2 * kRim, 0.04f, size.y - 2 * kRim}, 0.22f, kRed);
    // The outline is drawn upright and turned to lie flat. Each arrow is 0.55 long and the step is
    // 0.6, so the two don't touch. They keep their size whatever the pad's.
    m.Extrude({0, 0.06f, kFirstArrow}, {{-0.6f, 0}, {0, 0.3f}, {0.6f, 0}, {0.6f, 0.25f}, {0, 0.55f}, {-0.6f, 0.25f}},
              0.02f, kCream)
        .Turn({90, 0, 0})
        .Repeat(2, kForward * 0.6f);
}

}  // namespace mall::models
