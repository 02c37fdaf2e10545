/*
 * Builds the snowy scenery: paving, fences and street furniture first, then village pieces, then
 * the larger models for the slopes. The builders of the first group are reached through the Decor
 * table at the very end, while the rest are called by name. Flat surfaces are stacked by the coat
 * heights in kFloorCoats and kWalkwayCoats, where a later coat has to lie above an earlier one to
 * be seen. Small props such as Log, Present and Penguin are modelled round their own origin and
 * then placed by Put, often inside a turned Group that carries them round a centre.
 */
#include "content/models/scenery/alpine.h"

#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

constexpr Color kIce = Color::Hex(0x9FDDF7);
// Colours the gateway's bulbs, the tree's baubles and the penguins' scarves. SkatingPenguins makes
// one penguin per entry, so a new colour here also adds a skater.
constexpr std::array kBaubles{kRed, kYellow, kSky, kPink};

void Bulb(MeshBuilder& m, Color color) { m.Sphere({0, -0.14f, 0}, 0.15f, color, 5).Glow(); }

// Lies along X. The paler core is thinner but 0.04 longer, so it shows 0.02 at both ends as the
// cut wood.
void Log(MeshBuilder& m, float length, float radius) {
    m.Cylinder({}, radius, length, kDarkWood, 6, 0).Turn({0, 0, 90});
    m.Cylinder({}, radius * 0.75f, length + 0.04f, kWood.Lighter(0.3f), 6, 0).Turn({0, 0, 90});
}

void Present(MeshBuilder& m, Color paper) {
    m.Box({}, {0.55f, 0.45f, 0.55f}, paper, 0).OnBase();
    m.Box({}, {0.58f, 0.47f, 0.12f}, kCream, 0).OnBase().Around(4);
}

// Looks along +Z, unlike the public models, because SkatingPenguins needs it to face along its
// circle.
void Penguin(MeshBuilder& m, Color scarf) {
    m.Capsule({}, 0.33f, 1.05f, kInk, 8).OnBase();
    m.Sphere({0, 0.42f, 0.12f}, 0.28f, kSnow, 6).Scale({0.95f, 1.25f, 1});
    m.Cylinder({0, 0.68f, 0}, 0.36f, 0.11f, scarf, 8, 0);
    m.Cone({0, 0.82f, 0.38f}, 0.08f, 0, 0.22f, kOrange, 4).Turn({90, 0, 0});
    m.Box({0.12f, 0.92f, 0.23f}, Vec3(0.08f), kSnow, 0).MirrorX();
    m.Box({0.44f, 0.5f, 0}, {0.4f, 0.07f, 0.2f}, kInk, 0).Turn({0, 0, -25}).MirrorX();
    m.Box({0.14f, 0.03f, 0.2f}, {0.18f, 0.06f, 0.36f}, kOrange, 0).MirrorX();
}

// Flagstones in courses that run along X, every other one half a stone along.
void Flagstones(MeshBuilder& m, Vec2 size, Color stone, const float (&coats)[3]) {
    constexpr float kJoint = 0.08f;
    // The shade is picked by a formula on row and stone, so the paving looks irregular yet comes
    // out the same on each build. Stone 2 of row 1 gives (4 + 3 + 2) % 5 = 4, hence 0.14.
    constexpr std::array kShades{0.0f, 0.2f, 0.08f, 0.3f, 0.14f};
    const Spread stones(size.x, 1.1f), courses(size.y, 0.75f);
    m.Quad(kUp * coats[0], size, stone.Darker(0.16f));
    for (int row = 0; row < courses.count; ++row) {
        // A Spread's step points along X whatever it measures, so its x is used here as a distance
        // along Z.
        const float z = courses.first + courses.step.x * static_cast<float>(row);
        for (int i = 0; i < stones.count + row % 2; ++i) {
            // Odd rows start half a stone early and hold one stone more, and the clamps below trim
            // both ends to the paving. With four stones of 1.1 on 4.4, row 1 starts at -0.55, so
            // its first stone runs from 0 to 0.55 and its last from 3.85 to 4.4.
            const float start = stones.step.x * (static_cast<float>(i) - 0.5f * static_cast<float>(row % 2));
            const float from = std::max(start, 0.0f), to = std::min(start + stones.step.x, size.x);
            // Stones are laid out from 0 to size.x, and this moves them to a centred origin: 0 to
            // 0.55 on a width of 4.4 has its middle at -1.925. Taking the joint off both sides
            // lets the darker base show between stones.
            m.Quad({(from + to - size.x) / 2, coats[1], z}, Vec2{to - from, courses.step.x} - kJoint,
                   stone.Lighter(kShades[(i * i + 3 * row + i * row) % kShades.size()]));
        }
    }
}

// Snow that has crept over both long edges of some paving.
void SnowyVerges(MeshBuilder& m, Vec2 size, float height) {
    const Spread drifts(size.x, 2.1f);
    const Color snow = palettes::mountain.floor;
    // Two runs of flat discs, shifted against each other, make the edge uneven. Centred 0.02
    // outside the paving, they creep 0.28 and 0.15 over it. Around(2) comes after Repeat, so the
    // whole row is turned over to the opposite edge.
    for (const auto& [shift, reach] : {std::pair{-0.4f, 0.3f}, std::pair{0.55f, 0.17f}}) {
        m.Disc({drifts.first + shift, height, size.y / 2 + 0.02f}, 1, snow, 10)
            .Scale({0.7f, 1, reach})
            .Repeat(drifts.count, drifts.step)
            .Around(2);
    }
}

// ---- The decor

void Snow(MeshBuilder& m, Vec2 size) {
    const Palette& palette = palettes::mountain;
    m.Quad(kUp * kFloorCoats[0], size, palette.floor);
    for (const Pose& pose : Scattered(size, 3.3f, 0)) {
        const Vec3 stretch = pose.scale * Vec3{1, 1, 0.5f};
        m.Disc(WithY(pose.move, kFloorCoats[1]), 0.95f, palette.floorPattern, 10).Scale(stretch);
        // A disc in the floor's own colour, one coat higher and moved by 0.17 in Z, hides most of
        // the patterned one. What remains is a crescent that reads as a drift.
        m.Disc(WithY(pose.move, kFloorCoats[2]) + Vec3{-0.1f, 0, 0.17f}, 0.95f, palette.floor, 10).Scale(stretch);
    }
}

void StationSquare(MeshBuilder& m, Vec2 size) {
    Flagstones(m, size, palettes::mountain.pavement, kFloorCoats);
    // The second disc of each pair is 0.002 higher, because the two overlap and would flicker if
    // they lay in one plane.
    for (const Pose& pose : Scattered(size, 4.5f, kFloorCoats[2])) {
        m.Disc(pose.move, 0.9f, palettes::mountain.floor, 12)
            .Scale(pose.scale * Vec3{1, 1, 0.55f})
            .Repeat(2, {0.7f, 0.002f, 0.3f});
    }
}

void FlaggedPath(MeshBuilder& m, Vec2 size, Color stone) {
    Flagstones(m, size, stone, kWalkwayCoats);
    SnowyVerges(m, size, kWalkwayCoats[2]);
}

void LogFence(MeshBuilder& m, float length) {
    const Spread posts(length, 2.6f);
    const Color wood = palettes::mountain.wall;
    // The second log is 0.34 up, twice the radius, so the two just touch. Their top is at 0.71,
    // where the strip of snow lies.
    m.Cylinder({0, 0.2f, 0}, 0.17f, length, wood, 6, 0).Turn({0, 0, 90}).Repeat(2, kUp * 0.34f);
    m.Box({0, 0.72f, 0.04f}, {length, 0.1f, 0.16f}, kSnow, 0);
    m.Box({posts.first, 0, 0}, {0.4f, 0.9f, 0.5f}, kDarkWood, 0).OnBase().Repeat(posts.count, posts.step);
    m.Box({posts.first, 0.9f, 0}, {0.46f, 0.16f, 0.56f}, kSnow, 0).OnBase().Taper(0.6f).Repeat(posts.count, posts.step);
}

void LodgeGateway(MeshBuilder& m, float width) {
    constexpr float kEaves = 2.7f, kRidge = 3.9f;
    const float reach = width / 2 + 0.7f;
    m.Box({width / 2, 0, 0}, {0.95f, 0.7f, 0.95f}, kSteel).OnBase().MirrorX();
    // The post ends inside the sloping beam. For a width of 4 the beam spans 2.56 to 3.01 above
    // the post's centre, and the post is 2.9 tall.
    m.Cylinder({width / 2, 0, 0}, 0.3f, kEaves + 0.2f, palettes::mountain.wall, 8, 0).OnBase().MirrorX();
    m.Extrude({}, {{0, kRidge - 0.45f}, {reach, kEaves - 0.45f}, {reach, kEaves}, {0, kRidge}}, 0.9f, kRed).MirrorX();
    m.Extrude({}, {{0, kRidge}, {reach, kEaves}, {reach, kEaves + 0.2f}, {0, kRidge + 0.2f}}, 0.7f, kSnow).MirrorX();
    m.Group({.move = {0, kEaves - 0.3f, -0.4f}}, [&] { Festoon(m, width, Bulb, kBaubles); });
    // Around turns about the local up axis, so the wreath is modelled lying flat and the group
    // tilts ring and berries together.
    m.Group({.move = {0, kRidge - 0.35f, -0.65f}, .turn = {-60, 0, 0}}, [&] {
        m.Torus({}, 0.45f, 0.18f, palettes::mountain.foliage, 10);
        m.Sphere({0.45f, 0.15f, 0}, 0.1f, kYellow, 4).Glow().Around(5);
    });
}

void SaplingTrough(MeshBuilder& m) {
    m.Box({}, {3, 0.4f, 0.95f}, palettes::mountain.wall).OnBase();
    m.Box({0, 0.42f, 0}, {2.8f, 0.12f, 0.78f}, kSnow);
    m.Cone({-0.95f, 0.45f, 0}, 0.42f, 0, 0.9f, palettes::mountain.foliage, 7).OnBase().Repeat(3, kRight * 0.95f);
    // Starts a little wider than the sapling is at that height, 0.19 against 0.16, and ends 0.05
    // above its tip, so the green does not poke through.
    m.Cone({-0.95f, 1, 0}, 0.19f, 0, 0.4f, kSnow, 7).OnBase().Repeat(3, kRight * 0.95f);
}

void Lantern(MeshBuilder& m) {
    m.Box({}, {0.2f, 2.1f, 0.2f}, kDarkWood, 0).OnBase();
    m.Box({0, 2.1f, 0}, {0.42f, 0.65f, 0.42f}, kLampLight, 0).OnBase().Taper(1.35f).Fade(kOrange).Glow();
    m.Box({0, 2.75f, 0}, {0.64f, 0.25f, 0.64f}, kRed, 0).OnBase().Taper(0.4f);
    m.Dome({0, 2.95f, 0}, 0.18f, kSnow, 6);
}

}  // namespace

// ---- The village

void Snowman(MeshBuilder& m, Color scarf) {
    const Color shade = kIce.Lighter(0.3f);
    m.Sphere({0, 0.45f, 0}, 0.55f, kWhite, 10).Fade(shade);
    m.Cylinder({0, 0.98f, 0}, 0.4f, 0.14f, scarf, 8, 0);
    m.Sphere({0, 1.3f, 0}, 0.36f, kWhite, 10).Fade(shade);
    m.Box({0, 1.36f, -0.44f}, {0.09f, 0.09f, 0.26f}, kOrange, 0);
    m.Box({0.13f, 1.48f, -0.28f}, Vec3{0.08f}, kInk, 0).MirrorX();
    m.Box({0, 0.75f, -0.45f}, Vec3{0.08f}, kInk, 0).Repeat(2, {0, -0.2f, -0.08f});
    m.Box({0.7f, 0.9f, 0}, {0.6f, 0.06f, 0.06f}, kDarkWood, 0).Turn({0, 0, 30}).MirrorX();
    m.Cone({0, 1.58f, 0.06f}, 0.26f, 0.05f, 0.42f, scarf, 8).OnBase();
}

void FestiveTree(MeshBuilder& m) {
    constexpr float kScale = 1.15f;
    m.Put({.scale = Vec3(kScale)}, PineTree, palettes::mountain.foliage, false);
    for (int tier = 0; tier < 3; ++tier) {
        const float level = static_cast<float>(tier);
        for (int half = 0; half < 2; ++half) {
            // Each half places four baubles a quarter turn apart and the second is offset by 45
            // degrees, so a tier has eight in two alternating colours. Higher tiers draw in as the
            // pine narrows: level 2 has radius 0.57 at height 2.5. The scale moves the positions
            // but leaves the baubles at 0.15, and it does not reach the star or the presents.
            const Vec3 at = AngleAxis(static_cast<float>(half * 45 + tier * 20), kUp) *
                            Vec3{1.13f - 0.28f * level, 0.8f + 0.85f * level, 0};
            m.Sphere(at * kScale, 0.15f, kBaubles[(tier + half) % kBaubles.size()], 5).Glow().Around(4);
        }
    }
    m.Extrude({0, 4.4f, 0}, StarOutline(0.5f), 0.14f, kYellow).Turn({30, 0, 0}).Glow();
    // Turns of -50, 0 and 50 fan the presents out at the front, 1.3 from the trunk. The turn sits
    // on the group, so it carries each present round the tree instead of spinning it in place.
    for (float turn = -50; const Color paper : {kRed, kBlue, kPurple}) {
        m.Group({.turn = {0, turn, 0}}, [&] { m.Put({.move = {0, 0, -1.3f}}, Present, paper); });
        turn += 50;
    }
}

void Campfire(MeshBuilder& m) {
    m.Disc(kUp * kWalkwayCoats[1], 1.1f, kOrange.Lighter(0.65f), 14);
    m.Dome({0.58f, 0, 0}, 0.2f, kSlate.Lighter(0.3f), 5).Faceted().Around(8);
    m.Cone({0, 0.05f, 0}, 0.34f, 0, 1.1f, kYellow, 6).OnBase().Fade(kOrange).Glow();
    m.Cone({0.22f, 0.05f, 0}, 0.22f, 0, 0.65f, kOrange, 5).OnBase().Fade(kRed).Glow().Around(3);
    // Logs stand at both sides and behind the fire, which leaves the side towards -Z open.
    for (const float yaw : {-95.0f, 0.0f, 95.0f}) {
        m.Group({.turn = {0, yaw, 0}}, [&] { m.Put({.move = {0, 0.22f, 1.3f}}, Log, 1.4f, 0.24f); });
    }
}

void Igloo(MeshBuilder& m) {
    m.Dome({}, 1.6f, kWhite, 10).Faceted().Fade(kIce);
    m.Cylinder({0, 0.1f, -1.2f}, 0.75f, 1.1f, kIce.Lighter(0.5f), 10, 0).Turn({90, 0, 0}).Faceted();
    // Glows 0.01 in front of the tunnel's end at z -1.75, so the entrance is a painted light and
    // not an opening.
    m.Disc({0, 0.1f, -1.76f}, 0.52f, kOrange, 10).Turn({-90, 0, 0}).Fade(kYellow).Glow();
}

void Woodpile(MeshBuilder& m) {
    for (const Vec2& at : {Vec2{-0.55f, 0}, Vec2{0, 0}, Vec2{0.55f, 0}, Vec2{-0.28f, 0.44f}, Vec2{0.28f, 0.44f}}) {
        m.Put({.move = {at.x, at.y + 0.25f, 0}, .turn = {0, 90, 0}}, Log, 0.9f, 0.28f);
    }
    m.Box({0, 0.98f, 0.1f}, {0.95f, 0.14f, 0.6f}, kSnow);
}

void IceRink(MeshBuilder& m) {
    m.Disc(kUp * kWalkwayCoats[1], kIceRinkRadius, kIce, 24);
    m.Torus({}, kIceRinkRadius, 0.28f, kWhite, 24).Fade(kIce);
    m.Quad({-1.9f, kWalkwayCoats[2], 0.9f}, {1.3f, 0.1f}, kSnow)
        .Turn({0, -35, 0})
        .Repeat(2, {0.4f, 0, -0.1f})
        .Around(2);
    m.Put({.scale = Vec3(0.8f)}, FestiveTree);
}

void SkatingPenguins(MeshBuilder& m) {
    for (float turn = 0; const Color scarf : kBaubles) {
        // At 2.35 from the centre the skaters pass between the tree and the rim. They lean 12
        // degrees forwards and 8 inwards, so turning the whole model about Y in the direction they
        // face makes them skate.
        m.Group({.turn = {0, turn, 0}}, [&] { m.Put({.move = {-2.35f, 0, 0}, .turn = {12, 0, -8}}, Penguin, scarf); });
        turn += 360.0f / kBaubles.size();
    }
}

// ---- The slopes

void Chalet(MeshBuilder& m, Color shutters) {
    m.Extrude({}, {{-2.5f, 0}, {2.5f, 0}, {2.5f, 2.4f}, {0, 4.2f}, {-2.5f, 2.4f}}, 5, palettes::mountain.wall);
    // Roof and snow are drawn as right halves and mirrored. The underside of the roof follows the
    // gable, at about 2.39 above a wall that is 2.4 high, and the snow stops 0.4 short of the
    // eaves so that a coloured rim stays visible.
    m.Extrude({}, {{0, 4.2f}, {3.1f, 1.95f}, {3.1f, 2.2f}, {0, 4.45f}}, 5.8f, shutters).MirrorX();
    m.Extrude({}, {{0, 4.45f}, {2.7f, 2.5f}, {2.7f, 2.75f}, {0, 4.7f}}, 5.3f, kSnow).MirrorX();
    m.Box({1.3f, 4, 1}, {0.6f, 1.3f, 0.6f}, kSlate);
    m.Box({0, 0.9f, -2.5f}, {1, 1.8f, 0.1f}, shutters, 0);
    m.Box({1.55f, 1.4f, -2.5f}, {1.3f, 0.9f, 0.1f}, shutters, 0).MirrorX();
    m.Box({1.55f, 1.4f, -2.53f}, {0.7f, 0.8f, 0.1f}, kYellow, 0).MirrorX().Glow();
    m.Disc({0, 2.8f, -2.53f}, 0.38f, kYellow, 8).Turn({-90, 0, 0}).Glow();
}

void Peak(MeshBuilder& m, float height) {
    constexpr float kSnowLine = 0.4f;
    // The radius at the snow line keeps one straight slope across both cones. A height of 10 gives
    // a foot of 7, rock up to 4 with radius 4.2, and snow for the remaining 6.
    const float radius = height * 0.7f, radiusAtSnow = radius * (1 - kSnowLine);
    m.Cone({}, radius, radiusAtSnow, height * kSnowLine, Lerp(kSlate, kSky, 0.4f), 7).OnBase().Faceted().Fade(kIce);
    m.Cone({0, height * kSnowLine, 0}, radiusAtSnow, 0, height * (1 - kSnowLine), kSnow, 7).OnBase().Faceted();
}

void Railway(MeshBuilder& m, float length) {
    const Spread sleepers(length, 0.9f);
    m.Quad(kUp * 0.01f, {length, 2.8f}, kSteel.Lighter(0.3f));
    m.Quad({sleepers.first, 0.02f, 0}, {0.36f, 2.1f}, palettes::mountain.wall).Repeat(sleepers.count, sleepers.step);
    m.Box({0, 0.06f, 0.65f}, {length, 0.12f, 0.14f}, kSlate, 0).MirrorZ();
}

void MountainTrain(MeshBuilder& m, Color color) {
    constexpr int kCars = 3;
    constexpr Vec3 kNextCar{-3.7f, 0, 0};
    m.Box({0, 0.45f, 0}, {3.3f, 0.25f, 1.5f}, kInk, 0).Repeat(kCars, kNextCar);
    // The repeats multiply: two wheels on each of three cars. They sit only on the side towards
    // -Z.
    m.Cylinder({-1, 0.4f, -0.72f}, 0.34f, 0.16f, kGold, 8, 0)
        .Turn({90, 0, 0})
        .Repeat(2, kRight * 2.0f)
        .Repeat(kCars, kNextCar);
    m.Cylinder({0.6f, 1.1f, 0}, 0.58f, 2, palettes::mountain.foliage, 10).Turn({0, 0, 90});
    m.Cone({1.1f, 1.6f, 0}, 0.16f, 0.32f, 0.7f, kInk, 8).OnBase();
    m.Sphere({1.65f, 1.1f, 0}, 0.22f, kLampLight, 6).Glow();
    // The first entry is the engine's cab, the other two are the coaches. It alone spells out its
    // type, which the entries after it take on. Windows are slightly deeper than the body, so one
    // box shows on both sides.
    for (const auto& [x, length] : {std::pair{-1.0f, 1.3f}, {kNextCar.x, 3.2f}, {2 * kNextCar.x, 3.2f}}) {
        const Spread windows(length, 1);
        m.Box({x, 0.55f, 0}, {length, 1.4f, 1.5f}, color).OnBase();
        m.Box({x, 2, 0}, {length + 0.1f, 0.22f, 1.4f}, kSnow);
        m.Box({x + windows.first, 1.4f, 0}, {0.62f, 0.6f, 1.54f}, kLampLight, 0)
            .Glow()
            .Repeat(windows.count, windows.step);
    }
}

}  // namespace mall::models

namespace mall {
using namespace models;
// The order has to match the fields of Decor. Snow and StationSquare share a signature, as do
// LogFence and LodgeGateway, and SaplingTrough and Lantern, so a swap within a pair would still
// compile.
const Decor decors::alpine{Snow, StationSquare, FlaggedPath, LogFence, LodgeGateway, SaplingTrough, Lantern};
}  // namespace mall
