/*
 * Builds what stands on and beside the water: the swimming pool and its beds, and the canal with
 * its boathouses, boats and parcels. Basin gives both pool and canal their water and rim, while
 * Hull and Skipper are shared by the three boats, which differ in what they carry on deck. The
 * mattress, the hammock and the lounger take their height from kLyingHeight, so a change of
 * kLoungerSize moves them together. SwimmingPool and Canal set out the basic scene first and add
 * ornaments from level 2 on.
 */
#include "content/models/stalls/waterside.h"

#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {
namespace {

using namespace paint;

constexpr float kLyingHeight = kLoungerSize.y;
constexpr float kRimHeight = 0.3f;

void Basin(MeshBuilder& m, Vec2 size, float waterLevel, Color rim) {
    constexpr float kRimWidth = 0.3f;
    // The water ends 0.15 inside the basin's edge, under the middle of the rim, so no gap shows.
    // waterLevel has to stay below kRimHeight for the rim to hide that edge.
    m.Tiles({0, waterLevel, 0}, size - kRimWidth, 0.9f, kWater, kWater.Lighter(0.12f), FloorPattern::Diamonds);
    m.Box({0, 0, (size.y - kRimWidth) / 2}, {size.x, kRimHeight, kRimWidth}, rim).OnBase().MirrorZ();
    m.Box({(size.x - kRimWidth) / 2, 0, 0}, {kRimWidth, kRimHeight, size.y}, rim).OnBase().MirrorX();
}

void LifeRing(MeshBuilder& m, Color band) {
    m.Torus({}, 0.32f, 0.12f, kSnow, 12);
    m.Box({0, 0, 0.32f}, {0.2f, 0.26f, 0.27f}, band).Around(4);
}

void Boathouse(MeshBuilder& m, float depth, Color color, Grade grade) {
    constexpr float kEaves = 1.7f, kRidge = 0.8f;
    const float front = -depth / 2;
    // For Deluxe, Body and Cloth both give velvet, and for Classic both give the shop's own
    // colour. The gold roof and the red walls keep the two apart in those finishes.
    const Color roof = grade.finish == Grade::Finish::Deluxe ? kGold : grade.Cloth(color);
    const Color wall = grade.finish == Grade::Finish::Classic ? kRed : grade.Body(color).Darker(0.15f);
    m.Box({0, 0, front + 0.1f}, {kBoathouseLength - 0.1f, kEaves, 0.22f}, wall).OnBase().MirrorZ();
    m.Wedge({0, kEaves, front / 2}, {kBoathouseLength, kRidge, depth / 2}, roof).OnBase().MirrorZ();
    // The group sits at the middle of the front slope and is turned to its pitch, so the battens
    // can be placed as if on a flat roof. A depth of 3 gives atan(0.8 / 1.5), about 28 degrees,
    // and battens of 1.71 on a slope of 1.7.
    m.Group({.move = {0, kEaves + kRidge / 2, front / 2}, .turn = {-glm::degrees(std::atan2(kRidge, -front)), 0, 0}},
            [&] {
                m.Box({-1.05f, 0.02f, 0}, {0.14f, 0.06f, depth * 0.57f}, roof.Lighter(0.5f), 0).Repeat(4, {0.7f, 0, 0});
            });
    m.Box({0, 0.35f, front}, {kBoathouseLength - 0.1f, 0.05f, 0.06f}, wall.Darker(0.2f), 0).Repeat(4, kUp * 0.35f);
    m.Box({kBoathouseLength / 2 - 0.1f, 0, front + 0.05f}, {0.2f, kEaves, 0.25f}, kSnow).OnBase().MirrorX().MirrorZ();
    m.Put({{0, 0.9f, front - 0.08f}, {90, 0, 0}}, LifeRing, kRed);
}

void Lighthouse(MeshBuilder& m, Color band) {
    m.Cone({}, 0.5f, 0.3f, 2.2f, kSnow, 10).OnBase();
    // The bands are about 0.015 wider than the tower at the same height, since flush ones would
    // flicker against it.
    m.Cone({0, 0.6f, 0}, 0.48f, 0.44f, 0.4f, band, 10);
    m.Cone({0, 1.5f, 0}, 0.4f, 0.36f, 0.4f, band, 10);
    m.Cylinder({0, 2.4f, 0}, 0.26f, 0.4f, kYellow, 8, 0).Glow();
    m.Cone({0, 2.8f, 0}, 0.42f, 0, 0.4f, band, 10);
}

// A string of flags along X that sags in the middle.
void Bunting(MeshBuilder& m, float length, Color first, Color second) {
    constexpr int kFlags = 11;
    std::vector<Vec3> string;
    for (int flag = 0; flag < kFlags; ++flag) {
        // Runs from -0.5 to 0.5, so the string hangs at 0 in the middle and rises to 0.5 at both
        // ends, whatever its length.
        const float along = float(flag) / (kFlags - 1) - 0.5f;
        string.push_back({along * length, 2 * along * along, 0});
        m.Extrude(string.back(), {{-0.22f, 0}, {0, -0.55f}, {0.22f, 0}}, 0.03f, flag % 2 ? first : second);
    }
    m.Tube(string, 0.02f, kSnow, 3);
}

void Hull(MeshBuilder& m, Color color) {
    // One outline serves hull, rail and deck, with the bow at +Z. The deck is scaled down to leave
    // the rail showing, and its height of 0.5 is where the boats put their skippers.
    const std::vector<Vec2> plan{{-0.6f, -1.2f}, {0.6f, -1.2f},   {0.68f, 0.2f}, {0.45f, 0.85f},
                                 {0, 1.35f},     {-0.45f, 0.85f}, {-0.68f, 0.2f}};
    m.Prism({}, plan, 0.45f, color).OnBase().Scale({0.92f, 1, 0.95f});
    m.Prism({0, 0.48f, 0}, plan, 0.1f, kSnow);
    m.Prism({0, 0.5f, 0}, plan, 0.1f, kWood).Scale({0.78f, 1, 0.85f});
}

void Skipper(MeshBuilder& m, Color shirt) {
    m.Capsule({0, 0.2f, 0}, 0.22f, 0.55f, shirt, 8);
    m.Sphere({0, 0.68f, 0}, 0.29f, Color::Hex(0xF5C49B), 10);
    m.Sphere({0.16f, 0.7f, 0.23f}, 0.04f, kInk, 4).MirrorX();
    m.Cone({0, 0.92f, 0}, 0.25f, 0.31f, 0.16f, kSnow, 10);
    m.Box({0, 0.85f, 0.28f}, {0.34f, 0.04f, 0.2f}, kInk, 0);
}

}  // namespace

// ---- Pools

void SwimmingPool(MeshBuilder& m, Vec2 size, Color color, Grade grade) {
    constexpr float kWaterLevel = 0.2f;
    const float end = size.x / 2, back = size.y / 2;
    Basin(m, size, kWaterLevel, grade.finish == Grade::Finish::Deluxe ? kGold : kSnow);
    m.Tube({{0, 0.1f, back - 0.5f}, {0, 0.8f, back - 0.45f}, {0, 0.8f, back - 0.15f}, {0, 0.3f, back - 0.1f}}, 0.04f,
           kSteel)
        .Repeat(2, {0.5f, 0, 0});
    m.Put({{-1.9f, kWaterLevel + 0.05f, 0.3f}}, LifeRing, color);
    m.Put({{end - 0.4f, 0, back - 0.2f}, {}, Vec3(0.8f)}, PalmTree, kGreen);
    if (grade.level < 2) return;
    m.Put({{-end + 0.9f, 0, back - 0.15f}, {}, Vec3(0.85f)}, Parasol, grade.Cloth(color));
    // The giant is reused at under half its size and sunk 0.05 below the surface, so that it seems
    // to float.
    m.Put({{1.9f, kWaterLevel - 0.05f, 0.1f}, {}, Vec3(0.45f)}, GiantFlamingo);
    if (grade.level > 2) m.Put({{-0.4f, 0, 0.1f}, {}, Vec3(0.55f)}, Fountain, grade.Trim(color));
}

void SunbedFrame(MeshBuilder& m, Color color) {
    m.Box({0.42f, 0, 0.75f}, {0.1f, 0.22f, 0.1f}, color.Darker(0.2f), 0).OnBase().MirrorX().MirrorZ();
    m.Box({0, 0.24f, 0}, WithY(kLoungerSize, 0.08f), kSnow);
}

void AirMattress(MeshBuilder& m, Color color) {
    for (const float stripe : {0.0f, 1.0f}) {
        // Three stripes of each colour alternate every 0.26, and a width of 0.27 closes the seams.
        // Their centres lie half a thickness below kLyingHeight, which puts the top exactly there.
        m.Box({0, kLyingHeight - 0.09f, -0.45f + 0.26f * stripe}, {0.95f, 0.18f, 0.27f}, stripe > 0 ? kSnow : color)
            .Repeat(3, {0, 0, 0.52f});
    }
    m.Box({0, kLyingHeight, -0.8f}, {0.95f, 0.22f, 0.55f}, color).Turn({25, 0, 0});
}

void Hammock(MeshBuilder& m, Color color) {
    constexpr int kCords = 7;
    constexpr float kEnd = 1.1f, kBarHeight = 1.05f;
    m.Cylinder({0.62f, 0, kEnd}, 0.07f, kBarHeight + 0.1f, kWood, 6, 0).OnBase().MirrorX().MirrorZ();
    m.Box({0, kBarHeight, kEnd}, {1.3f, 0.09f, 0.09f}, kDarkWood, 0).MirrorZ();
    for (int cord = 0; cord < kCords; ++cord) {
        // kCords / 2 is a whole 3, so this runs from -1 to 1 in even steps with one cord at 0,
        // which works only for an odd kCords. Its square then lifts the outer cords by 0.15 and
        // leaves a hollow to lie in.
        const float across = float(cord - kCords / 2) / (kCords / 2);
        const float x = 0.48f * across, low = kLyingHeight - 0.12f + 0.15f * across * across;
        m.Tube({{x / 4, kBarHeight, -kEnd},
                {x * 0.8f, low + 0.2f, -0.65f},
                {x, low, 0},
                {x * 0.8f, low + 0.2f, 0.65f},
                {x / 4, kBarHeight, kEnd}},
               0.095f, cord % 2 ? kCream : color, 4);
    }
}

void Lounger(MeshBuilder& m, Color color) {
    m.Box({}, WithY(kLoungerSize, 0.28f) + Vec3{0.2f, 0, 0}, kDarkWood).OnBase();
    m.Box({0, kLyingHeight - 0.1f, 0}, {1.1f, 0.22f, 1.9f}, color, 0.08f);
    m.Box({0, 0.55f, -0.95f}, {1.3f, 0.8f, 0.22f}, color.Darker(0.12f), 0.08f).Turn({-15, 0, 0});
    m.Box({0.62f, 0.45f, -0.45f}, {0.2f, 0.4f, 1}, color.Darker(0.12f), 0.08f).MirrorX();
    m.Box({0, 0.53f, -0.62f}, {0.7f, 0.16f, 0.36f}, kCream, 0.07f).Turn({20, 0, 0});
}

void Leftovers(MeshBuilder& m) {
    m.Box({0, 0.05f, 0.1f}, {0.6f, 0.09f, 0.85f}, kBlue).Turn({0, 25, 0});
    m.Box({0.1f, 0.13f, -0.05f}, {0.55f, 0.09f, 0.35f}, kSky).Turn({0, -30, 8});
    m.Disc({-0.15f, 0.11f, 0.45f}, 0.24f, kDarkWood, 8);
    m.Cone({-0.3f, 0.2f, 0.25f}, 0.08f, 0.12f, 0.3f, kRed, 8).Turn({90, 30, 0});
}

// ---- The quay

void Canal(MeshBuilder& m, Vec2 size, Color color, Grade grade) {
    // house centres a boathouse against each end, and open is the water left between the two, so
    // size.x must exceed twice kBoathouseLength. The posts and the bunting are fitted into open.
    const float house = (size.x - kBoathouseLength) / 2, open = size.x - 2 * kBoathouseLength,
                back = size.y / 2 - 0.15f;
    Basin(m, size, 0.04f, kDarkWood);
    m.Cylinder({open / 2 - 0.5f, 0, back}, 0.16f, 0.65f, grade.Trim(color), 8).OnBase().MirrorX().MirrorZ();
    for (const float x : {-house, house}) m.Put({{x, 0, 0}}, Boathouse, size.y, color, grade);
    if (grade.level > 1) m.Put({{0, 1.5f, back}}, Bunting, open - 0.3f, grade.Trim(kRed), grade.Cloth(color));
    // The tower's foot at 2.1 lies below the ridge at 2.5, so the roof hides where they meet.
    if (grade.level > 2) m.Put({{-house + 0.6f, 2.1f, 0}, {}, Vec3(0.8f)}, Lighthouse, grade.Cloth(kRed));
}

void Speedboat(MeshBuilder& m, Color color) {
    Hull(m, color);
    m.Box({0, 0.6f, 0.65f}, {0.6f, 0.14f, 0.7f}, color);
    m.Box({0, 0.78f, 0.25f}, {0.95f, 0.42f, 0.06f}, kGlass, 0).Turn({-30, 0, 0});
    m.Box({0, 0.6f, -1.2f}, {0.34f, 0.45f, 0.34f}, kInk);
    m.Put({{0, 0.5f, -0.4f}}, Skipper, kBlue);
}

void Tugboat(MeshBuilder& m, Color color) {
    Hull(m, color);
    m.Box({0, 0.85f, 0.3f}, {0.8f, 0.7f, 0.75f}, kSnow);
    // Wider than the cabin but shorter along Z, so the panes show only on its two sides.
    m.Box({0, 0.95f, 0.3f}, {0.83f, 0.25f, 0.5f}, kSky, 0);
    m.Box({0, 1.22f, 0.3f}, {0.95f, 0.1f, 0.9f}, color);
    m.Cylinder({0, 1.42f, 0.3f}, 0.15f, 0.35f, kInk, 8, 0);
    m.Torus({0.66f, 0.3f, -0.6f}, 0.15f, 0.07f, kInk, 8).Turn({0, 0, 90}).Repeat(2, {0, 0, 0.7f}).MirrorX();
    m.Put({{0, 0.5f, -0.65f}}, Skipper, kRed);
}

void Dinghy(MeshBuilder& m, Color color) {
    Hull(m, color);
    m.Cylinder({0, 0.5f, 0.6f}, 0.04f, 1.5f, kDarkWood, 6, 0).OnBase();
    // The quarter turn swings the sail's foot from +X to -Z, behind the mast. Its tip at 0.7 + 1.3
    // meets the mast's top at 0.5 + 1.5.
    m.Extrude({0, 0.7f, 0.6f}, {{0, 0}, {0.9f, 0}, {0, 1.3f}}, 0.04f, kSnow).Turn({0, 90, 0});
    m.Put({{0, 0.5f, -0.7f}}, Skipper, kYellow);
}

void Parcel(MeshBuilder& m) {
    m.Box({}, {0.46f, 0.36f, 0.4f}, kWood).OnBase();
    // The strap is 0.01 taller and deeper than the box, just enough to show on its top, front and
    // back.
    m.Box({}, {0.12f, 0.37f, 0.41f}, kCream, 0).OnBase();
}

}  // namespace mall::models
