// The City's balloons and confetti, and the Boulevard's marble and gold.
#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/architecture.h"
#include "content/models/scenery/decor.h"
#include "content/models/scenery/scenery.h"

namespace mall {
namespace {

using namespace paint;
using namespace models;

constexpr float kTileMetres = 2;

void HemmedRug(MeshBuilder& m, Vec2 size, Color hem, Color color) {
    constexpr float kHem = 0.22f;
    // The box is centred on the ground, so half of it is below. Doubling the coat brings its top
    // to exactly that height.
    m.RoundedBox({}, {size.x, 2 * kWalkwayCoats[0], size.y}, 0.9f, hem);
    m.RoundedBox({}, {size.x - 2 * kHem, 2 * kWalkwayCoats[1], size.y - 2 * kHem}, 0.7f, color);
}

// Paving with a star in a ring, where the player first stands.
void StarredPaving(MeshBuilder& m, Vec2 size, Color stone, Color ring, Color star) {
    constexpr float kRadius = 2.1f, kZ = -2.2f;
    m.Tiles(kUp * kFloorCoats[0], size, 1.5f, stone, stone.Lighter(0.35f), FloorPattern::Checker);
    m.Disc({0, kFloorCoats[1], kZ}, kRadius, ring, 28);
    // 0.25 smaller than the disc below, which leaves that much of it showing as the ring.
    m.Disc({0, kFloorCoats[2], kZ}, kRadius - 0.25f, kSnow, 28);
    // Shares the white disc's coat; its own thickness lifts its face clear of it.
    m.Prism({0, kFloorCoats[2], kZ}, StarOutline(kRadius - 0.35f, 8), 0.008f, star);
}

// ---- The City

void CityFloor(MeshBuilder& m, Vec2 size) {
    m.Tiles(kUp * kFloorCoats[0], size, kTileMetres, palettes::city.floor, palettes::city.floorPattern);
}

void CityForecourt(MeshBuilder& m, Vec2 size) {
    StarredPaving(m, size, palettes::city.pavement, kTeal.Lighter(0.3f), kYellow.Lighter(0.4f));
}

void ConfettiRug(MeshBuilder& m, Vec2 size, Color color) {
    constexpr std::array kDots{kWhite, kYellow, kWhite, kPink, kSky};
    HemmedRug(m, size, kWhite, color);
    // Scatters over an area 0.35 in from each edge, to stay off the hem, which is 0.22 wide.
    for (std::size_t i = 0; const Pose& pose : Scattered(size - 0.7f, 1.1f, kWalkwayCoats[2])) {
        // Mixes each dot with the rug's own colour, 70 parts in 100 of the dot's, so the confetti
        // suits any rug. White is listed twice and so comes up twice in five.
        m.Disc(pose.move, 0.2f * pose.scale.x, Lerp(color, kDots[i++ % kDots.size()], 0.7f), 10);
    }
}

// This and the next three fix the colours of shared models, which leaves just the parameters that
// the decor table passes on.
void CityWall(MeshBuilder& m, float length) { LowWall(m, length, palettes::city.wall, palettes::city.trim); }
void BalloonGateway(MeshBuilder& m, float width) { Gateway(m, width, palettes::city.wall, palettes::city.accent); }
void CityPlanter(MeshBuilder& m) { FlowerBed(m, 3, palettes::city.foliage, kPink); }
void CityLamp(MeshBuilder& m) { Lamp(m, kSlate); }

// ---- The Boulevard

void MarbleFloor(MeshBuilder& m, Vec2 size) {
    const Palette& palette = palettes::luxury;
    m.Tiles(kUp * kFloorCoats[0], size, kTileMetres, palette.floor, palette.floorPattern, FloorPattern::Diamonds);
}

void MarbleForecourt(MeshBuilder& m, Vec2 size) {
    StarredPaving(m, size, palettes::luxury.pavement, kGold, palettes::luxury.wall.Lighter(0.55f));
}

void GiltRug(MeshBuilder& m, Vec2 size, Color color) {
    HemmedRug(m, size, kGold, color);
    // The tiles have square corners. Stopping 0.6 from each edge keeps them inside the rug's
    // rounded ones.
    m.Tiles(kUp * kWalkwayCoats[2], size - 1.2f, 1, color, color.Lighter(0.3f), FloorPattern::Diamonds);
}

void GiltWall(MeshBuilder& m, float length) {
    const Spread piers(length, 4);
    LowWall(m, length, palettes::luxury.wall, kGold);
    // Piers and their caps use the same spread, so each cap lands on a pier, at its height of
    // 0.95.
    m.Box({piers.first, 0, 0}, {0.62f, 0.95f, 0.62f}, kSnow, 0).OnBase().Repeat(piers.count, piers.step);
    m.Cone({piers.first, 0.95f, 0}, 0.26f, 0, 0.35f, kGold, 4).OnBase().Repeat(piers.count, piers.step);
}

void CrownedGateway(MeshBuilder& m, float width) {
    constexpr float kColumn = 2.2f, kRise = 1.2f;
    constexpr int kPearls = 9;
    m.Box({width / 2, 0, 0}, {1, 0.5f, 1}, palettes::luxury.wall).OnBase().MirrorX();
    m.Cylinder({width / 2, 0, 0}, 0.34f, kColumn, kSnow, 10, 0).OnBase().MirrorX();
    m.Box({width / 2, kColumn, 0}, {0.95f, 0.26f, 0.95f}, kGold).MirrorX();

    std::vector<Vec3> arch;
    for (int i = 0; i < kPearls; ++i) {
        // Dividing by one less than the count puts the first and last points right on the columns.
        // Nine pearls are 22.5 degrees apart, and the fifth is at the top, 2.2 + 1.2 = 3.4 up.
        const float angle = kPi * static_cast<float>(i) / (kPearls - 1);
        arch.push_back({std::cos(angle) * width / 2, kColumn + std::sin(angle) * kRise, 0});
        // Reads the point just added, so it has to follow the push_back. The pearl is set forward
        // of the arch, towards -Z, to show in front of the tube.
        m.Sphere(arch.back() + Vec3{0, 0.15f, -0.2f}, 0.17f, kLampLight, 6).Glow();
    }
    // Needs the whole list of points, so it waits until the loop is done.
    m.Tube(arch, 0.22f, palettes::luxury.wall);
    // Sits at the arch's highest point, which doesn't depend on the width.
    m.Group({.move = kUp * (kColumn + kRise), .turn = {25, 0, 0}}, [&] {
        const std::vector<Vec2> crown{{-0.7f, 0}, {0.7f, 0},      {1, 1}, {0.42f, 0.6f},
                                      {0, 1.25f}, {-0.42f, 0.6f}, {-1, 1}};
        m.Extrude({}, crown, 0.3f, kYellow).Fade(kGold);
        m.Sphere({0, 0.45f, -0.15f}, 0.2f, kPink, 6).Glow();
    });
}

void RoseHedge(MeshBuilder& m) {
    const Color leaves = palettes::luxury.foliage;
    m.Box({}, {3, 0.3f, 1}, palettes::luxury.wall).OnBase();
    // Starts at 0.25, inside the trough that is 0.3 high, so no gap shows between them.
    m.Box({0, 0.25f, 0}, {2.8f, 0.5f, 0.8f}, leaves.Lighter(0.15f), 0.18f).OnBase().Fade(leaves.Darker(0.15f));
    m.Dome({-1.05f, 0.73f, 0.12f}, 0.16f, kPink, 6).Repeat(4, kRight * 0.7f);
    // Three white flowers at -0.7, 0 and 0.7 fall between the four pink ones at -1.05, -0.35, 0.35
    // and 1.05.
    m.Dome({-0.7f, 0.73f, -0.16f}, 0.14f, kSnow, 6).Repeat(3, kRight * 0.7f);
}

void GiltLamp(MeshBuilder& m) { Lamp(m, kGold); }

}  // namespace

// Both tables keep one order: floor, forecourt, rug, wall, gateway, planter, lamp.
const Decor decors::city{CityFloor, CityForecourt, ConfettiRug, CityWall, BalloonGateway, CityPlanter, CityLamp};
const Decor decors::boulevard{MarbleFloor, MarbleForecourt, GiltRug, GiltWall, CrownedGateway, RoseHedge, GiltLamp};

}  // namespace mall
