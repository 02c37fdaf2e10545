/*
 * Builds the garden and hall ornaments by adding simple shapes to the caller's MeshBuilder, one
 * model to a function. Nothing is kept between calls; what the functions share is constants, such
 * as the party colours, the coats that give flat layers their heights, and the hub that joins the
 * big wheel to its stand. Some showpieces come as a fixed part and a turning part (Plinth and
 * Jewel, CarouselPlatform and Carousel, BigWheelStand and BigWheel), and their sizes have to be
 * changed together.
 */
#include "content/models/scenery/ornaments.h"

#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"

namespace mall::models {

using namespace paint;

namespace {

// The number of colours also sets the number of balloons and ponies, and half the number of cars
// on the big wheel. With six, ponies stand 60 degrees apart and the wheel has 12 cars.
constexpr std::array kPartyColors{kRed, kYellow, kSky, kPink, kLime, kPurple};

// On its pole, heading along +Z.
void Pony(MeshBuilder& m, Color saddle) {
    m.Cylinder({}, 0.04f, 2.2f, kGold, 5, 0).OnBase();
    m.Box({0, 0.8f, 0}, {0.34f, 0.36f, 0.85f}, kSnow);
    m.Box({0, 1.1f, 0.42f}, {0.22f, 0.5f, 0.24f}, kSnow, 0).Turn({20, 0, 0});
    m.Box({0, 1.3f, 0.6f}, {0.22f, 0.2f, 0.42f}, kSnow, 0).Turn({20, 0, 0});
    m.Box({0, 0.5f, 0.3f}, {0.26f, 0.4f, 0.12f}, kSnow, 0).MirrorZ();
    m.Box({0, 0.92f, -0.05f}, {0.4f, 0.2f, 0.36f}, saddle, 0);
}

}  // namespace

// ---- Gardens

void Cypress(MeshBuilder& m, Color foliage) {
    m.Cylinder({}, 0.14f, 0.5f, kDarkWood, 6, 0).OnBase();
    // Each pair is a radius and a height. The outline starts and ends at radius 0, which closes
    // the crown, and it starts at 0.35 so that the trunk, 0.5 high, runs up into it.
    m.Lathe({}, {{0, 0.35f}, {0.6f, 0.7f}, {0.75f, 1.5f}, {0.5f, 2.8f}, {0, 4}}, foliage.Lighter(0.15f), 8)
        .Fade(foliage.Darker(0.3f));
}

// The balls overlap a little (the lower ends at 0.92 + 0.42 = 1.34, the upper begins at 1.58 -
// 0.28 = 1.3), and the stem's top at 1.5 is hidden in the upper one.
void Topiary(MeshBuilder& m, Color tub, Color foliage) {
    m.Box({}, {0.7f, 0.5f, 0.7f}, tub).OnBase().Taper(1.15f);
    m.Cylinder({0, 0.5f, 0}, 0.05f, 1, kDarkWood, 5, 0).OnBase();
    m.Sphere({0, 0.92f, 0}, 0.42f, foliage.Lighter(0.15f), 8).Fade(foliage.Darker(0.2f));
    m.Sphere({0, 1.58f, 0}, 0.28f, foliage.Lighter(0.3f), 8).Fade(foliage);
}

void Parterre(MeshBuilder& m, Color foliage, Color petals) {
    m.Quad({0, 0.03f, 0}, {5, 5}, kCream);
    // One hedge and one corner cone are drawn, then turned round the centre four times. The
    // hedge's outer face is at 2.2 + 0.3 = 2.5, the edge of the 5 metre square.
    m.Box({0, 0, 2.2f}, {3.4f, 0.55f, 0.6f}, foliage).OnBase().Around(4);
    m.Cone({2.2f, 0, 2.2f}, 0.42f, 0, 1.3f, foliage.Darker(0.12f), 6).OnBase().Around(4);
    m.Cylinder({}, 1.3f, 0.25f, foliage.Lighter(0.2f), 10, 0).OnBase();
    m.Dome({0.85f, 0.25f, 0}, 0.3f, petals, 6).Around(7);
    m.Dome({0, 0.25f, 0}, 0.42f, kSnow, 6);
}

void Lawn(MeshBuilder& m, Vec2 size, Color grass) {
    // Border, grass and daisies each take a higher coat, since layers at one height would flicker
    // through each other.
    m.Quad(kUp * kWalkwayCoats[0], size + 0.4f, kSnow);
    m.Tiles(kUp * kWalkwayCoats[1], size, 1, grass, grass.Lighter(0.14f), FloorPattern::Stripes);
    for (const Pose& pose : Scattered(size, 1.6f, kWalkwayCoats[2])) {
        m.Group(pose, [&] {
            m.Disc(kRight * 0.11f, 0.08f, kWhite, 4).Around(5);
            m.Disc(kUp * 0.003f, 0.07f, kYellow, 5);
        });
    }
}

void Canal(MeshBuilder& m, Vec2 size) {
    constexpr float kLilySpacing = 4.3f;
    // Rounds down to whole stretches of 4.3. A canal 10 long gets 2 lilies in each row, the first
    // row's at x = -3.8 and 0.5.
    const int lilies = static_cast<int>(size.x / kLilySpacing);
    m.Tiles(kUp * 0.05f, size, 1.2f, kWater, kWater.Lighter(0.12f), FloorPattern::Diamonds);
    m.Box({0, 0, size.y / 2}, {size.x + 0.5f, 0.25f, 0.5f}, kCream, 0).OnBase().MirrorZ();
    m.Box({size.x / 2, 0, 0}, {0.5f, 0.25f, size.y}, kCream, 0).OnBase().MirrorX();
    for (const Vec2& offset : {Vec2{1.2f, -0.2f}, Vec2{3.1f, 0.15f}}) {
        // Along the canal the offset is in metres from the left end; across it, it is a fraction
        // of the width, so the rows keep their place in a canal of another width.
        const Vec3 first{offset.x - size.x / 2, 0.09f, offset.y * size.y};
        m.Disc(first, 0.42f, kLime, 8).Repeat(lilies, kRight * kLilySpacing);
        m.Cone(first, 0.05f, 0.2f, 0.16f, kPink, 5).OnBase().Repeat(lilies, kRight * kLilySpacing);
    }
}

// ---- Halls

void Sofa(MeshBuilder& m, Color cloth) {
    m.Box({}, {2.3f, 0.35f, 0.9f}, cloth.Darker(0.12f)).OnBase();
    m.Box({0, 0, 0.35f}, {2.3f, 0.95f, 0.3f}, cloth).OnBase();
    m.Box({1.08f, 0, 0}, {0.28f, 0.68f, 0.95f}, cloth).OnBase().MirrorX();
    m.Box({0.47f, 0.42f, -0.1f}, {0.9f, 0.2f, 0.7f}, cloth.Lighter(0.35f)).MirrorX();
}

void Plinth(MeshBuilder& m) {
    m.Lathe({}, {{0.9f, 0}, {0.9f, 0.2f}, {0.55f, 0.3f}, {0.5f, 0.75f}, {0.7f, 0.85f}, {0, 0.85f}}, kSnow, 12);
    m.Torus({0, 0.9f, 0}, 0.42f, 0.09f, kGold, 10);
}

// Shares the plinth's origin. Its point is at 0.8, just below the plinth's top at 0.85, so no gap
// shows as it turns.
void Jewel(MeshBuilder& m, Color jewel) {
    m.Lathe({0, 0.8f, 0}, {{0, 0}, {0.85f, 0.9f}, {0.52f, 1.3f}, {0, 1.3f}}, jewel.Lighter(0.1f), 6)
        .Faceted()
        .Fade(jewel.Darker(0.1f));
}

void Balloons(MeshBuilder& m) {
    m.Cone({}, 0.28f, 0.14f, 0.3f, kGold, 8).OnBase();
    // Here turn counts balloons. They go round in steps of 120 degrees, each 0.14 higher, so the
    // fourth hangs over the first, 0.42 above it.
    for (float turn = 0; const Color color : kPartyColors) {
        const Vec3 at = AngleAxis(turn * 120, kUp) * Vec3{0.38f, 1.45f + 0.14f * turn, 0};
        m.Tube({kUp * 0.3f, at}, 0.012f, kSnow, 3);
        m.Sphere(at, 0.28f, color, 8).Scale({1, 1.15f, 1});
        ++turn;
    }
}

void FilmPoster(MeshBuilder& m, Color sky, Color hills) {
    m.Box({0.55f, 0, 0}, {0.1f, 0.5f, 0.45f}, kInk, 0).OnBase().MirrorX();
    m.Group({.move = {0, 1.25f, 0}, .turn = {14, 0, 0}}, [&] {
        m.Box({}, {1.4f, 1.8f, 0.14f}, kGold);
        // Deeper than the frame (0.17 against 0.14), so it stands out of it and leaves a gold edge
        // 0.1 wide.
        m.Box({}, {1.2f, 1.6f, 0.17f}, sky, 0).Fade(sky.Lighter(0.6f)).Glow();
        // A disc lies flat until turned. At -0.1 it is just ahead of the picture's face at -0.085.
        m.Disc({0.2f, 0.4f, -0.1f}, 0.24f, kLampLight, 10).Turn({-90, 0, 0}).Glow();
        m.Extrude({0, -0.8f, 0}, {{-0.6f, 0}, {0.6f, 0}, {0.6f, 0.6f}, {0.2f, 0.35f}, {-0.25f, 0.85f}, {-0.6f, 0.45f}},
                  0.2f, hills);
    });
}

void CarouselPlatform(MeshBuilder& m, Color color) {
    m.Cylinder({}, 2.5f, 0.15f, kGold, 16, 0).OnBase();
    // Its top, at 0.3, is where Carousel puts the ponies' feet of pole.
    m.Cylinder({}, 2.3f, 0.3f, color, 16, 0).OnBase();
}

void Carousel(MeshBuilder& m, Color canopy) {
    constexpr float kRadius = 1.8f, kEaves = 2.5f;
    constexpr int kStripes = 6;
    m.Cylinder({}, 0.45f, kEaves, kGold, 8, 0).OnBase();
    m.Cone({0, kEaves, 0}, kRadius, 0, 1.1f, canopy, 12).OnBase();
    m.Tube({{0, kEaves + 1.1f, 0}, {kRadius, kEaves, 0}}, 0.1f, kSnow, 4).Around(kStripes);
    m.Sphere({kRadius, kEaves, 0}, 0.14f, kLampLight, 5).Glow().Around(2 * kStripes);
    m.Sphere({0, kEaves + 1.25f, 0}, 0.24f, kGold, 8);
    for (float turn = 0; const Color saddle : kPartyColors) {
        // The pony is moved out to 1.7 first and the group then turns it about the centre, so each
        // one heads along the circle.
        m.Group({.turn = {0, turn, 0}}, [&] { m.Put({.move = {-1.7f, 0.3f, 0}}, Pony, saddle); });
        turn += 360.0f / kPartyColors.size();
    }
}

void BigWheelStand(MeshBuilder& m, Color color) {
    m.Box({}, {4.4f, 0.2f, 1.8f}, color).OnBase();
    // One leg mirrored into four. They meet 0.6 before and behind the hub, which leaves room for
    // the wheel, 0.37 deep to each side.
    m.Tube({{1.7f, 0, 0.6f}, kBigWheelHub + kForward * 0.6f}, 0.12f, kGold, 4).MirrorX().MirrorZ();
    m.Extrude(kBigWheelHub - kForward * 0.75f, StarOutline(0.55f), 0.14f, kYellow).Glow();
}

void BigWheel(MeshBuilder& m) {
    constexpr float kRadius = 2.35f;
    constexpr int kCars = 2 * kPartyColors.size();
    // The wheel is built lying flat, because Around turns about the upright axis, and is then
    // stood up as a whole.
    m.Group({.turn = {90, 0, 0}}, [&] {
        m.Torus({}, kRadius, 0.15f, kSnow, kCars * 2);
        m.Torus({}, kRadius / 2, 0.1f, kRed, kCars);
        m.Box(kRight * kRadius / 2.0f, {kRadius, 0.12f, 0.12f}, kSnow, 0).Around(kCars);
        for (float turn = 0; const Color car : kPartyColors) {
            // Each colour paints two opposite cars: six steps of 30 degrees cover half the wheel
            // and Around(2) fills the other half.
            m.Cylinder(AngleAxis(turn, kUp) * kRight * kRadius, 0.4f, 0.7f, car, 8, 0).Around(2);
            turn += 360.0f / kCars;
        }
        m.Cylinder(kRight * kRadius, 0.2f, 0.74f, kLampLight, 6, 0).Glow().Around(kCars);
    });
}

void FairTent(MeshBuilder& m, Color stripe) {
    constexpr float kEaves = 1.5f;
    constexpr int kPanels = 6;
    m.Cylinder({}, 1.15f, kEaves, kCream, 2 * kPanels, 0).OnBase();
    // The doorway is a dark shape against the wall, not a hole in it.
    m.Extrude({0, 0, -1.14f}, {{-0.5f, 0}, {0.5f, 0}, {0, 1.35f}}, 0.1f, kInk);
    m.Cone({0, kEaves, 0}, 1.45f, 0, 1.1f, stripe, 2 * kPanels).OnBase();
    m.Tube({{0, kEaves + 1.1f, 0}, {1.45f, kEaves, 0}}, 0.1f, kSnow, 4).Around(kPanels);
    m.Sphere({0, kEaves + 1.2f, 0}, 0.2f, kGold, 6);
}

}  // namespace mall::models
