/*
 * Builds low-poly meshes for a sea map: islands, what stands on them, and the clouds, boats, birds
 * and water around them. The small building functions in the anonymous namespace are combined by
 * three functions for each look, one for the mall, one for what stands behind it and one for what
 * surrounds it. kLooks gathers these with two ground colours, and LookOfIsland hands out an entry.
 * IslandLand builds the ground separately, so pieces measure height from the turf, while ground
 * and sea models measure it from the water. Nothing is random or remembered: the same arguments
 * give the same mesh.
 */
#include "content/models/islands.h"

#include <cmath>
#include <numbers>

#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {
namespace {

using namespace paint;

constexpr Color kSand = Color::Hex(0xFFE3A3);
constexpr Color kShallows = Color::Hex(0x72DCF2);
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

// Traces a closed outline round the origin. The waves run 3 and 5 whole times per turn, so the
// last corner meets the first without a jump. Together they move the coast by at most 8.5% of the
// radius. The seed only shifts their phase, so outlines of one seed and different radii are scaled
// copies and nest without crossing.
std::vector<Vec2> Coast(int seed, float radius) {
    constexpr int kCorners = 72;
    std::vector<Vec2> coast;
    for (int corner = 0; corner < kCorners; ++corner) {
        const float angle = kFullTurn * static_cast<float>(corner) / kCorners, phase = static_cast<float>(seed) * 1.7f;
        const float bays = 0.05f * std::sin(3 * angle + phase) + 0.035f * std::sin(5 * angle + 2 * phase);
        coast.push_back(Vec2{std::cos(angle), std::sin(angle)} * radius * (1 + bays));
    }
    return coast;
}

// A pose on the turf: the second argument is z, not height, and the scale is equal on all axes.
Pose Small(float x, float z, float scale = 0.6f) { return {.move = {x, 0, z}, .scale = Vec3(scale)}; }

// Returns the shape so that the caller can go on to copy it with Around or MirrorX.
MeshShape& Puff(MeshBuilder& m, Vec3 at, float radius) {
    return m.Sphere(at, radius, kWhite, 14).Scale({1, 0.7f, 1}).Fade(Color::Hex(0xD3E2FF));
}

// ---- Buildings

void Tower(MeshBuilder& m, int storeys, Color wall, Color windows) {
    constexpr float kStorey = 0.85f;
    // The 0.4 leaves wall above the top windows: with 4 storeys the wall is 3.8 high, and the last
    // row is centred at 0.7 + 3 * 0.85 = 3.25.
    const float height = kStorey * static_cast<float>(storeys) + 0.4f;
    m.Box({}, {1.9f, height, 1.9f}, wall).OnBase();
    // Deeper than the wall by 0.06, so one box shows as a window on both the front and the back.
    m.Box({0.42f, 0.7f, 0}, {0.5f, 0.45f, 1.96f}, windows, 0).Glow().MirrorX().Repeat(storeys, {0, kStorey, 0});
    m.Box({0, height, 0}, {2.1f, 0.22f, 2.1f}, wall.Lighter(0.4f));
    m.Box({0.3f, height + 0.25f, 0.2f}, {0.7f, 0.4f, 0.7f}, wall.Darker(0.15f));
}

// Two storeys behind a glass front, with a skylight.
void Mall(MeshBuilder& m, Color wall, Color trim, Color accent) {
    // Paving 0.1 high that reaches out in front of the doors, which therefore start at y = 0.1.
    m.RoundedBox({0, 0, -0.7f}, {7, 0.1f, 5.2f}, 1.2f, kCream).OnBase();
    m.Box({}, {5.8f, 1.7f, 3}, wall).OnBase();
    m.Box({0, 1.75f, 0}, {6.1f, 0.3f, 3.3f}, trim);
    m.Box({0, 1.9f, 0.3f}, {3.6f, 1.1f, 2.2f}, wall).OnBase();
    m.Box({0, 2.45f, 0.3f}, {3, 0.5f, 2.26f}, kSky, 0).Glow();
    m.Box({0, 3.05f, 0.3f}, {3.9f, 0.24f, 2.5f}, accent);
    m.Dome({0, 3.15f, 0.3f}, 0.85f, kGlass, 12);
    m.Box({0, 0.1f, -1.5f}, {1.2f, 1.3f, 0.2f}, accent).OnBase();
    m.Box({0, 0.1f, -1.55f}, {0.85f, 1.05f, 0.2f}, kGlass, 0).OnBase().Glow();
    m.Box({1.8f, 0.65f, -1.5f}, {1.6f, 0.8f, 0.1f}, kSky, 0).Glow().MirrorX();
    // The half scale applies to the 3.6 as well, which comes out as 1.8 against windows 1.6 wide.
    for (const float x : {-1.8f, 1.8f}) m.Put({.move = {x, 1.5f, -1.5f}, .scale = Vec3(0.5f)}, Awning, 3.6f, accent);
}

void FerrisWheel(MeshBuilder& m) {
    constexpr float kRadius = 1.9f;
    m.Tube({{-1, 0, 0.2f}, {0, 2.5f, 0.2f}, {1, 0, 0.2f}}, 0.12f, kSnow);
    // The wheel is laid out flat, because Around copies about the upright axis, and the group then
    // turns it to stand. With the hub at 2.5, the lowest cabin clears the ground by 2.5 - 1.9 -
    // 0.36 = 0.24.
    m.Group({.move = {0, 2.5f, 0}, .turn = {90, 0, 0}}, [&] {
        m.Torus({}, kRadius, 0.1f, kPink, 20);
        m.Box({kRadius / 2, 0, 0}, {kRadius, 0.08f, 0.08f}, kSnow, 0).Around(8);
        m.Sphere({kRadius, 0, 0}, 0.36f, kYellow, 8).Around(4);
        // 0.707 is the sine and cosine of 45 degrees, which puts the blue cabins on the spokes
        // between the yellow ones.
        m.Sphere({kRadius * 0.707f, 0, kRadius * 0.707f}, 0.36f, kBlue, 8).Around(4);
    });
}

void Lighthouse(MeshBuilder& m) {
    for (const float band : {0.0f, 1.0f, 2.0f, 3.0f}) {
        const Color color = static_cast<int>(band) % 2 == 0 ? kRed : kSnow;
        // Each band's top radius is the next one's bottom radius, so the wall tapers without
        // steps: band 1 goes from 0.9 to 0.8. Four bands of 1.1 end at 4.4, where the gallery
        // sits.
        m.Cone({0, band * 1.1f, 0}, 1 - band * 0.1f, 0.9f - band * 0.1f, 1.1f, color, 12).OnBase();
    }
    m.Cylinder({0, 4.45f, 0}, 0.85f, 0.16f, kInk, 12);
    m.Cylinder({0, 4.85f, 0}, 0.45f, 0.7f, kYellow, 10).Glow();
    m.Cone({0, 5.2f, 0}, 0.75f, 0, 0.7f, kRed, 12).OnBase();
}

void Peak(MeshBuilder& m) {
    m.Cone({}, 3, 0, 6, kSlate.Lighter(0.3f), 7).OnBase().Fade(kSlate).Faceted();
    // At y = 3.4 the rock is 3 * 2.6 / 6 = 1.3 in radius. The cap starts at 1.42 and ends 0.1
    // above the summit, so it stays outside the rock all the way up. Both cones have 7 sides, so
    // that their facets line up.
    m.Cone({0, 3.4f, 0}, 1.42f, 0, 2.7f, kSnow, 7).OnBase().Faceted();
}

void Pagoda(MeshBuilder& m) {
    for (const float tier : {0.0f, 1.0f, 2.0f}) {
        const float side = 1.7f - 0.3f * tier;
        m.Box({0, tier * 1.15f, 0}, {side, 0.9f, side}, kRed).OnBase();
        // The roof ends 1.2 above its tier's floor and the next tier starts at 1.15, so the two
        // overlap and leave no gap.
        m.Box({0, tier * 1.15f + 0.75f, 0}, {side + 1, 0.45f, side + 1}, kTeal, 0).OnBase().Taper(0.4f);
    }
    m.Cone({0, 3.4f, 0}, 0.15f, 0, 1, kGold, 6).OnBase();
}

// ---- What stands on each island

void CityMall(MeshBuilder& m) { Mall(m, kSnow, kTeal, kOrange); }
void CitySkyline(MeshBuilder& m) {
    m.Put(Small(-3, 3.5f, 1), Tower, 4, kOrange, kLampLight);
    m.Put(Small(-0.4f, 4.3f, 1), Tower, 6, kBlue, kGlass);
    m.Put(Small(2.3f, 3.7f, 1), Tower, 5, kPink, kLampLight);
}
void CityPark(MeshBuilder& m) {
    for (const Vec2& at : {Vec2{-4.9f, 1}, {4.8f, 1.6f}, {-4.6f, -1.9f}, {4.9f, -1.2f}}) {
        m.Put(Small(at.x, at.y), RoundTree, palettes::city.foliage);
    }
    m.Put({.move = {-1.6f, 0, -4.2f}, .turn = {0, 90, 0}, .scale = Vec3(0.45f)}, Car, kRed);
    m.Put({.move = {1.5f, 0, -4.2f}, .turn = {0, 90, 0}, .scale = Vec3(0.45f)}, Car, kYellow);
}

void BoulevardMall(MeshBuilder& m) { Mall(m, kPurple, kGold, kPink); }
void BoulevardSights(MeshBuilder& m) {
    m.Put(Small(-2.2f, 3.6f, 1.35f), FerrisWheel);
    m.Put(Small(2.6f, 3.5f, 1), Tower, 5, kCream, kPurple);
    // Crowns the tower placed above: 5 storeys make 4.65, and the dome starts at 4.7 within the
    // roof slab. Move it if the tower's storeys or place change.
    m.Dome({2.6f, 4.7f, 3.5f}, 0.95f, kGold, 12);
}
void BoulevardGardens(MeshBuilder& m) {
    m.Put(Small(0, -4.3f, 0.55f), Fountain, kGold);
    for (const float side : {-1.0f, 1.0f}) {
        m.Put(Small(side * 4.8f, 0.8f, 0.8f), PalmTree, palettes::luxury.foliage);
        m.Put(Small(side * 4.4f, -2.2f, 0.5f), RoundTree, kPink);
        m.Put(Small(side * 2.4f, -4.1f), Bush, palettes::luxury.foliage);
    }
}

void MarinaMall(MeshBuilder& m) { Mall(m, kSnow, palettes::marina.trim, kRed); }
void MarinaHarbour(MeshBuilder& m) {
    m.Put(Small(3, 3.6f, 1.1f), Lighthouse);
    m.RoundedBox({-1.6f, 0, 3.9f}, {3.8f, 0.2f, 2.4f}, 0.9f, kSnow).OnBase();
    m.RoundedBox({-1.6f, 0.05f, 3.9f}, {3.2f, 0.2f, 1.8f}, 0.7f, kWater).OnBase();
    m.Box({5.6f, -0.3f, -3.2f}, {0.42f, 0.16f, 1.4f}, kWood, 0).Repeat(8, {0.5f, 0, 0});
    // Lowered by the height of the turf, because the boat's own origin is at the waterline.
    m.Put({.move = {8.4f, -kTurfHeight, -5.2f}, .scale = Vec3(0.8f)}, Sailboat, kRed);
}
void MarinaBeach(MeshBuilder& m) {
    for (const Vec2& at : {Vec2{-4.9f, 1.8f}, {-4.8f, -1.2f}, {4.6f, 0.2f}}) {
        m.Put(Small(at.x, at.y, 0.85f), PalmTree, palettes::marina.foliage);
    }
    m.Put(Small(-2.4f, -4.2f), Parasol, kRed);
    m.Put(Small(0, -4.7f), Parasol, kBlue);
    m.Put(Small(2.4f, -4.2f), Parasol, kYellow);
}

void MountainLodge(MeshBuilder& m) { Mall(m, palettes::mountain.wall, kSnow, kRed); }
void MountainRange(MeshBuilder& m) {
    m.Put(Small(-1.5f, 3.7f, 1.1f), Peak);
    m.Put(Small(2.6f, 3.6f, 0.8f), Peak);
    m.Tube({{-1.3f, 5.4f, 3}, {4.9f, 2.2f, 0}}, 0.05f, kInk);
    m.Cylinder({4.9f, 0, 0}, 0.12f, 2.3f, kInk, 6).OnBase();
    // Hangs just under the cable, which at x = 2.3 passes at about y = 3.54 and z = 1.26. The
    // cabin's top is at 3.425, so its place has to follow the ends of the cable.
    m.Box({2.3f, 3.1f, 1.25f}, {0.75f, 0.65f, 0.6f}, kRed);
}
void MountainWoods(MeshBuilder& m) {
    for (const Vec2& at : {Vec2{-5, 1.2f}, {-4.6f, -1}, {-3.7f, -3.4f}, {4.7f, -1.8f}, {3.4f, -3.8f}}) {
        m.Put(Small(at.x, at.y, 0.7f), PineTree, palettes::mountain.foliage, true);
    }
    m.Sphere({0, 0.45f, -4.4f}, 0.55f, kSnow, 10);
    m.Sphere({0, 1.2f, -4.4f}, 0.38f, kSnow, 10);
    m.Cylinder({0, 1.65f, -4.4f}, 0.24f, 0.35f, kInk, 8);
    m.Sphere({0, 1.2f, -4.8f}, 0.1f, kOrange, 6);
}

void NeonMall(MeshBuilder& m) { Mall(m, kInk.Lighter(0.15f), kPink, kTeal); }
void NeonSkyline(MeshBuilder& m) {
    constexpr Color kNight = Color::Hex(0x4B3F96);
    m.Put(Small(-3.1f, 3.4f, 1), Tower, 5, kNight, Color::Hex(0x4DFFF0));
    m.Put(Small(-0.5f, 4.4f, 1), Tower, 7, kNight.Darker(0.2f), Color::Hex(0xFF5FD0));
    // A ring stood upright on the roof of the 7-storey tower, which is 6.35 high; its height
    // depends on that count.
    m.Torus({-0.5f, 7.3f, 4.4f}, 0.75f, 0.14f, kYellow, 16).Turn({90, 0, 0}).Glow();
    m.Put(Small(2.8f, 3.5f, 1.2f), Pagoda);
}
void NeonGardens(MeshBuilder& m) {
    for (const Vec2& at : {Vec2{-4.9f, 0.6f}, {4.9f, 0.6f}, {-4.2f, -2.6f}, {4.2f, -2.6f}}) {
        m.Put(Small(at.x, at.y), RoundTree, palettes::downtown.foliage);
    }
    m.Cylinder({0.8f, 0, -4.5f}, 0.13f, 1.4f, kRed, 8).OnBase().MirrorX();
    m.Box({0, 1.45f, -4.5f}, {2.4f, 0.22f, 0.3f}, kRed);
    m.Sphere({2.2f, 0.4f, -4.2f}, 0.3f, kYellow, 8).Glow().MirrorX();
}

// Each row holds turf, shore and the three pieces in order of appearance. The pieces are plain
// function pointers that take only the builder, so colours are fixed inside each function.
constexpr IslandLook kLooks[] = {
    {Color::Hex(0x93D665), kSand, {CityMall, CitySkyline, CityPark}},
    {Color::Hex(0x6FD39A), Color::Hex(0xFFDDD0), {BoulevardMall, BoulevardSights, BoulevardGardens}},
    {Color::Hex(0xFFD98A), Color::Hex(0xFFEFC4), {MarinaMall, MarinaHarbour, MarinaBeach}},
    {Color::Hex(0xEEF5FF), Color::Hex(0xC5DCF5), {MountainLodge, MountainRange, MountainWoods}},
    {Color::Hex(0x8B7BE0), Color::Hex(0xE3D2F7), {NeonMall, NeonSkyline, NeonGardens}},
};

}  // namespace

// Expects an index from 0 up; with five looks, index 7 gives the third. The reference is to a
// constant table and stays valid for the whole run.
const IslandLook& LookOfIsland(int mapIndex) { return kLooks[mapIndex % std::ssize(kLooks)]; }

// Layers share one seed so that their coasts run parallel. The water rings are widest and lowest,
// and the shore rises above them to 0.4. The earth stops at 1.05 and the turf spans 1.0 to 1.3,
// overlapping it and ending exactly at kTurfHeight, where the pieces stand.
void IslandLand(MeshBuilder& m, int seed, Color turf, Color shore) {
    m.Prism({}, Coast(seed, kIslandRadius + 2.6f), 0.1f, kShallows).Glow();
    m.Prism({}, Coast(seed, kIslandRadius + 0.9f), 0.2f, kSnow).Glow();
    m.Prism({}, Coast(seed, kIslandRadius + 0.5f), 0.4f, shore).OnBase();
    m.Prism({}, Coast(seed, kIslandRadius - 0.9f), kTurfHeight - 0.25f, kWood).OnBase().Fade(kDarkWood);
    m.Prism({0, kTurfHeight - 0.3f, 0}, Coast(seed, kIslandRadius - 0.7f), 0.3f, turf).OnBase();
    // 7.31 from the middle, which is still on the shore where a bay is deepest: 8 * 0.915 = 7.32.
    m.Put({.move = {-5.6f, 0.3f, -4.7f}}, Rock);
}

// Rings of five and seven puffs step down and outwards from the big one, and their unequal counts
// keep them from lining up.
void CloudBank(MeshBuilder& m) {
    Puff(m, {0, 2.2f, 0}, 3);
    Puff(m, {2.8f, 1.5f, 0.9f}, 2.2f).Around(5);
    Puff(m, {4.4f, 0.9f, -1.3f}, 1.4f).Around(7);
}

void OpenSea(MeshBuilder& m, float length) {
    constexpr float kWidth = 600, kMargin = 80, kRippleSpacing = 4.5f;
    // Reaches 300 beyond both ends of the stretch, much further than the ripples, which stop about
    // 80 out.
    m.Quad({0, 0, length / 2}, {kWidth, length + kWidth}, kSeaColor).Glow();
    for (float z = -kMargin; z < length + kMargin; z += kRippleSpacing) {
        // The sine shifts each row by up to 5 sideways so that the ripples don't form a grid, and
        // the 0.02 keeps them above the water. A length of 100 gives 58 rows of 17 double strokes.
        const Vec3 first{-kMargin + 5 * std::sin(z * 1.3f), 0.02f, z};
        for (const Vec3& stroke : {Vec3(0), Vec3{0.7f, 0, -0.5f}}) {
            m.Disc(first + stroke, 0.8f, kSeaColor.Lighter(0.3f), 8)
                .Scale({1, 1, 0.16f})
                .Glow()
                .Repeat(17, {10, 0, 0.5f});
        }
    }
}

void SeaRoute(MeshBuilder& m, Vec3 to) {
    constexpr float kSpacing = 1.3f;
    // Rounds down and then stretches the spacing to fit: a route of 10 gets 7 buoys 1.43 apart.
    // The route must be at least 1.3 long, as the count is also the divisor.
    const int count = static_cast<int>(Length(to) / kSpacing);
    m.Dome({}, 0.34f, kSnow, 8).Repeat(count, to / static_cast<float>(count));
}

void Sailboat(MeshBuilder& m, Color sail) {
    // At 0.12 the patch of light water lies above the ripples of OpenSea, which are at 0.02.
    m.Disc({0, 0.12f, 0}, 1.9f, kShallows, 14).Scale({1, 1, 0.55f}).Glow();
    m.Extrude({}, {{-1.1f, 0}, {1, 0}, {1.6f, 0.7f}, {-1.4f, 0.7f}}, 1, kSnow);
    m.Box({0, 0.72f, 0}, {2.3f, 0.06f, 0.75f}, kWood, 0);
    m.Extrude({0, 0.95f, 0}, {{0.1f, 0}, {1.4f, 0}, {0.1f, 2.6f}}, 0.08f, sail);
    m.Extrude({0, 0.95f, 0}, {{-1.1f, 0}, {-0.1f, 0}, {-0.1f, 2}}, 0.08f, kCream);
}

void Islet(MeshBuilder& m) {
    m.Disc({0, 0.06f, 0}, 2.6f, kShallows, 20).Glow();
    m.Dome({}, 1.6f, kSand, 14).Scale({1, 0.35f, 1});
    // The sand is about 0.56 high here, so the trunk starts inside it.
    m.Put({.move = {-0.2f, 0.4f, 0}, .scale = Vec3(0.7f)}, PalmTree, kGreen);
}

void Whale(MeshBuilder& m) {
    constexpr Color kHide = Color::Hex(0x4A63D8);
    m.Disc({0, 0.12f, 0}, 3.3f, kShallows, 18).Scale({1, 1, 0.6f}).Glow();
    m.Sphere({-0.5f, 0.2f, 0}, 1.3f, kHide, 14).Scale({1.4f, 1, 1}).Fade(kSky);
    m.Tube({{0.8f, 0.1f, 0}, {1.8f, 0.4f, 0}, {2.2f, 1.2f, 0}}, 0.36f, kHide, 8);
    m.Extrude({2.2f, 1.1f, 0}, {{0, 0}, {0.9f, 0.8f}, {0, 0.55f}, {-0.9f, 0.8f}}, 0.3f, kHide);
    m.Sphere({-1.35f, 0.75f, -0.98f}, 0.24f, kSnow, 8);
    m.Sphere({-1.4f, 0.8f, -1.14f}, 0.13f, kInk, 6);
    m.Cone({-0.8f, 1.4f, 0}, 0.08f, 0.2f, 1, kSnow, 6).OnBase().Glow();
    // The group moves the centre to the spout, so that Around rings the drops about it and not
    // about the whale's origin.
    m.Group({.move = {-0.8f, 2.5f, 0}}, [&] { m.Sphere({0.4f, 0, 0}, 0.27f, kSnow, 6).Glow().Around(5); });
}

// The first gull is exactly on the circle and the other two trail behind it, one inside and one
// outside. Beaks point to -Z, along the circle at +X, so turning the whole mesh about its origin
// flies them round.
void Gulls(MeshBuilder& m, float radius) {
    for (const Vec3& at : {Vec3{radius, 0, 0}, {radius - 1.3f, 0.3f, 1.2f}, {radius + 1, -0.3f, 1.7f}}) {
        m.Group({.move = at}, [&] {
            m.Sphere({}, 0.17f, kSnow, 6).Scale({1, 1, 2.2f}).Glow();
            m.Sphere({0, 0, -0.42f}, 0.09f, kOrange, 4);
            m.Tube({{0, 0, 0}, {0.38f, 0.25f, -0.1f}, {0.8f, 0.1f, 0.15f}}, 0.09f, kSnow, 4).Glow().MirrorX();
        });
    }
}

void HotAirBalloon(MeshBuilder& m, Color stripes) {
    // It leans back, or from above it would hide its basket.
    m.Group({.turn = {30, 0, 0}}, [&] {
        m.Sphere({0.55f, 2.7f, 0}, 0.95f, stripes, 10).Scale({1, 1.35f, 1}).Around(4);
        // 0.39 on both axes is 0.55 from the middle, so the cream lobes share the ring of the
        // striped ones and fill the gaps between them.
        m.Sphere({0.39f, 2.7f, 0.39f}, 0.95f, kCream, 10).Scale({1, 1.35f, 1}).Around(4);
        m.Cone({0, 1, 0}, 0.3f, 0.95f, 0.9f, stripes, 10).OnBase();
        m.Cylinder({0.25f, 0.4f, 0}, 0.03f, 0.7f, kInk, 4).OnBase().Around(4);
        m.Box({}, {0.65f, 0.5f, 0.65f}, kWood).OnBase();
    });
}

void SmallCloud(MeshBuilder& m) {
    Puff(m, {}, 1.9f);
    Puff(m, {1.9f, -0.3f, -0.2f}, 1.35f).MirrorX();
    Puff(m, {3.2f, -0.5f, 0}, 0.85f);
}

}  // namespace mall::models
