/*
 * Builds the beach, the boats and the parts of the seaside decor out of simple shapes added to the
 * caller's MeshBuilder. Small helpers for rails, boards, pennants and life rings are drawn along
 * one axis about their own origin, and the larger models move, turn and scale them into place.
 * Flat layers take their heights from a set of three coats, lowest first. The table at the end
 * gathers the decor's seven functions, while the other models are called by name.
 */
#include "content/models/scenery/seaside.h"

#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

constexpr Color kShallows = Color::Hex(0x7FE3EE);
constexpr Color kWetSand = Color::Hex(0xEFCB8B);
constexpr Color kDriftwood = Color::Hex(0xE3B47E);

// Lies flat, its hole upright. LifeRingPost has to tilt it, while MotorLaunch lays it on the deck
// as it is.
void LifeRing(MeshBuilder& m) {
    m.Torus({}, 0.3f, 0.11f, kSnow, 8);
    m.Box({0.3f, 0, 0}, {0.25f, 0.22f, 0.2f}, kRed, 0).Around(4);
}

// Hangs down from its origin, which is the middle of its upper edge.
void Pennant(MeshBuilder& m, Color color) { m.Extrude({}, {{-0.28f, 0}, {0, -0.75f}, {0.28f, 0}}, 0.03f, color); }

// Runs along X, centred on the origin, so a rail for a side along Z has to be turned by 90
// degrees. The rope is 0.15 below the top of the posts, whatever the height.
void RopeRail(MeshBuilder& m, float length, float height, Color post) {
    const Spread posts(length, 2.2f);
    m.Cylinder({posts.first, 0, 0}, 0.17f, height, post, 6, 0).OnBase().Repeat(posts.count, posts.step);
    m.Box({0, height - 0.15f, 0}, {length, 0.07f, 0.07f}, kCream, 0);
}

// Boards that run along Z, with a dark gap between each and the next.
void Boards(MeshBuilder& m, Vec2 size, Color wood, const float (&coats)[3]) {
    constexpr std::array kShades{0.0f, 0.14f, 0.05f, 0.2f, 0.09f, 0.0f, 0.16f};
    const Spread boards(size.x, 0.55f);
    // The dark sheet below is what shows as gaps between the boards. Boards uses the first two
    // coats and leaves the third to its callers for markings.
    m.Quad(kUp * coats[0], size, wood.Darker(0.22f));
    for (int i = 0; i < boards.count; ++i) {
        // Each board is 0.05 narrower than the step, so the gap stays the same however the width
        // divides. Shades repeat after seven boards.
        m.Quad({boards.first + boards.step.x * static_cast<float>(i), coats[1], 0}, {boards.step.x - 0.05f, size.y},
               wood.Lighter(kShades[i % kShades.size()]));
    }
}

// ---- The decor

void Sand(MeshBuilder& m, Vec2 size) {
    constexpr std::array kShells{kPink, kOrange, kSnow};
    const Palette& palette = palettes::marina;
    m.Quad(kUp * kFloorCoats[0], size, palette.floor);
    for (const Pose& pose : Scattered(size, 3.4f, kFloorCoats[1])) {
        // Takes the pose's place and size but not its turn, so the patches all stretch along X,
        // like ripples left by wind or water.
        m.Disc(pose.move, 0.55f, palette.floorPattern, 8).Scale(pose.scale * Vec3{1.5f, 1, 0.45f});
    }
    for (std::size_t i = 0; const Pose& pose : Scattered(size, 5.2f, kFloorCoats[2])) {
        // Colours go round in order: the fourth shell is pink again.
        const Color shell = kShells[i++ % kShells.size()].Lighter(0.2f);
        m.Group(pose,
                [&] { m.Prism({}, {{0, 0}, {0.09f, 0.1f}, {0, 0.3f}, {-0.09f, 0.1f}}, 0.002f, shell).Around(5); });
    }
}

void Jetty(MeshBuilder& m, Vec2 size) {
    constexpr float kCompassZ = -2.2f;
    Boards(m, size, kDriftwood, kFloorCoats);
    m.Disc({0, kFloorCoats[2], kCompassZ}, 2, kSnow, 28);
    m.Disc({0, 0, kCompassZ}, 1.8f, kSky, 28);
    m.Prism({0, 0, kCompassZ}, StarOutline(1.3f, 4), 0.006f, palettes::marina.trim).Turn({0, 45, 0});
    m.Prism({0, 0, kCompassZ}, StarOutline(1.75f, 4), 0.016f, kSnow);
}

void Boardwalk(MeshBuilder& m, Vec2 size, Color edge) {
    Boards(m, size, kDriftwood, kWalkwayCoats);
    // The strip's middle is half its width in from the edge, so its outer side is flush with the
    // ends of the boards. It lies on the coat that Boards leaves free.
    m.Quad({0, kWalkwayCoats[2], size.y / 2 - 0.1f}, {size.x, 0.2f}, edge).MirrorZ();
}

void SeaWall(MeshBuilder& m, float length) {
    m.Box({}, {length + 0.4f, 0.3f, 0.55f}, kSnow, 0).OnBase();
    RopeRail(m, length, 0.9f, palettes::marina.trim);
}

void LighthouseGateway(MeshBuilder& m, float width) {
    constexpr std::array kFlags{kRed, kSnow, kBlue, kYellow};
    // The width is measured between the towers' middles. At this scale the foot of each has a
    // radius of about 0.63, so the opening is some 1.27 narrower.
    for (const float x : {-width / 2, width / 2}) m.Put({.move = kRight * x, .scale = Vec3(0.55f)}, Lighthouse);
    m.Group({.move = kUp * 3.0f}, [&] { Festoon(m, width, Pennant, kFlags); });
}

void BoatPlanter(MeshBuilder& m) {
    const std::vector<Vec2> hull{{-1.5f, -0.4f}, {0.7f, -0.5f}, {1.5f, 0}, {0.7f, 0.5f}, {-1.5f, 0.4f}};
    m.Prism({}, hull, 0.42f, palettes::marina.trim).OnBase();
    // The same outline, slightly enlarged, makes a rim that overhangs the hull all round.
    m.Prism({0, 0.45f, 0}, hull, 0.1f, kSnow).Scale({1.04f, 1, 1.1f});
    m.Dome({-1, 0.48f, 0}, 0.38f, palettes::marina.foliage, 7).Repeat(4, kRight * 0.58f);
    // Starts at the same x and takes the same step as the bushes, so that each gets one flower;
    // change the two lines together.
    m.Dome({-1, 0.8f, -0.08f}, 0.14f, kYellow, 5).Repeat(4, kRight * 0.58f);
}

void HarbourLamp(MeshBuilder& m) { Lamp(m, palettes::marina.trim); }

}  // namespace

// ---- The sea

void Ripples(MeshBuilder& m) {
    for (const Vec3& at : {Vec3{-1.6f, 0.01f, -1}, Vec3{0.9f, 0.01f, 0.3f}, Vec3{-0.6f, 0.01f, 1.7f}}) {
        m.Quad(at, {1.1f, 0.12f}, kGlass).Repeat(2, {0.5f, 0, 0.3f});
    }
}

void Pier(MeshBuilder& m, Vec2 size) {
    m.Group({.move = kUp * 0.06f}, [&] { Boards(m, size, kDriftwood, kWalkwayCoats); });
    // Rails go along the two long sides in X; the ends stay open.
    for (const float z : {-size.y / 2, size.y / 2}) m.Put({.move = kForward * z}, RopeRail, size.x, 0.7f, kDarkWood);
}

void Berth(MeshBuilder& m, Vec2 size) {
    constexpr float kShelf = 0.45f;
    m.Quad(kUp * kWalkwayCoats[0], size, kShallows);
    // A smaller sheet on a higher coat leaves a shallow shelf 0.45 wide along each side: a berth
    // of 6 by 4 has 5.1 by 3.1 of deeper water.
    m.Quad(kUp * kWalkwayCoats[1], size - 2 * kShelf, palettes::marina.ground);
    for (const Pose& pose : Scattered(size - 1.5f, 2, kWalkwayCoats[2])) {
        m.Quad(pose.move, {0.7f * pose.scale.x, 0.09f}, kGlass).Repeat(2, {0.3f, 0, 0.22f});
    }
    m.Box({0, 0, size.y / 2}, {size.x + 0.3f, 0.16f, 0.3f}, kSnow, 0).OnBase().MirrorZ();
    // 0.01 lower than the other pair, because the kerbs cross at the corners and tops of equal
    // height would flicker there.
    m.Box({size.x / 2, 0, 0}, {0.3f, 0.15f, size.y}, kSnow, 0).OnBase().MirrorX();
    // The side towards -Z gets no rail, so the basin is open to the front.
    m.Put({.move = kForward * size.y / 2.0f}, RopeRail, size.x, 0.6f, kDarkWood);
    for (const float x : {-size.x / 2, size.x / 2}) {
        m.Put({.move = kRight * x, .turn = {0, 90, 0}}, RopeRail, size.y, 0.6f, kDarkWood);
    }
}

void Yacht(MeshBuilder& m, Color sail) {
    const std::vector<Vec2> hull{{-1.9f, -0.7f}, {0.9f, -0.8f}, {2.2f, 0}, {0.9f, 0.8f}, {-1.9f, 0.7f}};
    // The hull reaches 0.2 below the origin, so the origin is the waterline. This lower part ends
    // at -0.2 + 0.55 = 0.35, exactly where the white upper part begins.
    m.Prism({0, -0.2f, 0}, hull, 0.55f, sail.Darker(0.1f)).OnBase().Scale({0.95f, 1, 0.92f});
    m.Prism({0, 0.35f, 0}, hull, 0.25f, kSnow).OnBase();
    m.Box({-0.4f, 0.62f, 0}, {2.4f, 0.06f, 1}, kWood, 0);
    m.Cylinder({0.3f, 0.6f, 0}, 0.06f, 3.2f, kDarkWood, 6, 0).OnBase();
    // Both sails are measured from the mast at x = 0.3 and start 0.1 from its middle, clear of its
    // radius of 0.06.
    m.Extrude({0.3f, 1, 0}, {{-1.9f, 0}, {-0.1f, 0}, {-0.1f, 2.7f}}, 0.05f, sail);
    m.Extrude({0.3f, 1, 0}, {{0.1f, 0}, {1.5f, 0}, {0.1f, 2.2f}}, 0.05f, kSnow);
}

void MotorLaunch(MeshBuilder& m, Color hull) {
    const std::vector<Vec2> plan{{-1.8f, -0.75f}, {0.8f, -0.8f}, {2.1f, 0}, {0.8f, 0.8f}, {-1.8f, 0.75f}};
    m.Prism({0, -0.2f, 0}, plan, 0.75f, hull).OnBase();
    m.Prism({0, 0.56f, 0}, plan, 0.06f, kSnow).Scale({0.92f, 1, 0.86f});
    m.Box({-0.1f, 0.55f, 0}, {1.6f, 0.6f, 1.1f}, kGlass, 0).OnBase().Taper(0.8f).Fade(kBlue);
    // The cabin's top is at 0.55 + 0.6 = 1.15, so the roof's underside at 1.14 closes on it
    // without a gap.
    m.Box({-0.2f, 1.2f, 0}, {1.7f, 0.12f, 1.1f}, kSnow);
    m.Cylinder({-0.5f, 1.2f, 0}, 0.2f, 0.5f, hull, 8, 0).OnBase();
    m.Put({.move = {-1.3f, 0.68f, 0}, .scale = Vec3(0.8f)}, LifeRing);
}

void Buoy(MeshBuilder& m) {
    m.Cylinder({}, 0.5f, 0.25f, kSnow, 8, 0).OnBase();
    m.Cone({0, 0.25f, 0}, 0.35f, 0.1f, 0.9f, kRed, 8).OnBase();
    m.Sphere({0, 1.25f, 0}, 0.14f, kLampLight, 6).Glow();
}

// ---- The beach

void Lighthouse(MeshBuilder& m) {
    constexpr int kBands = 4;
    constexpr float kBand = 1.2f, kGallery = kBands * kBand, kNarrowing = 0.11f;
    for (int band = 0; band < kBands; ++band) {
        // The top of each band has the radius of the next one's foot, so the wall tapers without a
        // step: 1.15 to 1.04, then 1.04 to 0.93, and so on up to 0.71.
        const float level = static_cast<float>(band), radius = 1.15f - kNarrowing * level;
        m.Cone({0, kBand * level, 0}, radius, radius - kNarrowing, kBand, band % 2 ? kSnow : kRed, 12).OnBase();
    }
    m.Cylinder({0, kGallery, 0}, 1.05f, 0.2f, palettes::marina.trim, 12, 0);
    m.Cylinder({0, kGallery, 0}, 0.55f, 1.2f, kLampLight, 8, 0).OnBase().Fade(kYellow).Glow();
    m.Cone({0, kGallery + 1.2f, 0}, 0.72f, 0, 0.8f, kRed, 12).OnBase();
}

void Sandcastle(MeshBuilder& m) {
    m.Cone({}, 1.1f, 0.95f, 0.15f, kWetSand.Darker(0.06f), 10).OnBase();
    m.Box({}, {1.1f, 0.55f, 1.1f}, kWetSand, 0).OnBase();
    m.Cone({0.55f, 0, 0.55f}, 0.3f, 0.2f, 0.85f, kWetSand.Lighter(0.15f), 6).OnBase().Around(4);
    m.Cone({}, 0.38f, 0.24f, 1.2f, kWetSand, 6).OnBase();
    m.Box({0, 1.2f, 0}, {0.04f, 0.6f, 0.04f}, kDarkWood, 0).OnBase();
    // A pennant hangs down by itself, so a quarter turn makes it fly sideways. Scaled, its edge
    // runs from about 1.44 to 1.8, the top of the pole.
    m.Put({.move = {0, 1.62f, 0}, .turn = {0, 0, 90}, .scale = Vec3(0.65f)}, Pennant, kRed);
}

void BeachCamp(MeshBuilder& m, Color color) {
    Parasol(m, color);
    m.Tiles({0.5f, kWalkwayCoats[1], -0.7f}, {1.9f, 1}, 0.27f, color, kSnow, FloorPattern::Stripes).Turn({0, 65, 0});
    // The ball's middle is lower than its radius, so it sinks 0.02 into the sand.
    m.Sphere({-0.55f, 0.24f, -0.5f}, 0.26f, kYellow, 8).Fade(kOrange);
}

void LifeRingPost(MeshBuilder& m) {
    m.Cylinder({}, 0.14f, 1.4f, kDarkWood, 6, 0).OnBase();
    // Tilted by 60 of the 90 degrees that would bring it upright, so the ring leans back.
    m.Put({.move = {0, 1, -0.25f}, .turn = {-60, 0, 0}, .scale = Vec3(1.2f)}, LifeRing);
}

}  // namespace mall::models

namespace mall {
using namespace models;
// Filled by position, so the order matters: functions with the same parameters, such as Sand and
// Jetty, could change places and still compile.
const Decor decors::seaside{Sand, Jetty, Boardwalk, SeaWall, LighthouseGateway, BoatPlanter, HarbourLamp};
}  // namespace mall
