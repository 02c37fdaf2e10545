/*
 * Models four fairground rides: their grounds, their vehicles and the parts of them that move.
 * Each course is a constant list of points, which the grounds builder turns into a curve once and
 * hands to the helpers for rails, sleepers, posts and trimmings, so those follow when a point
 * moves. Platforms, cave, crags and pool are placed by fixed numbers and have to be moved by hand
 * to match. Small builders in the unnamed namespaces are called directly or set in place with Put,
 * and all geometry goes into the MeshBuilder passed in.
 */
#include "content/models/rides/rides.h"

#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

constexpr Color kGrass = Color::Hex(0x8FD86A);
constexpr Color kStone = Color::Hex(0x9DA8C4);
constexpr Color kAsphalt = Color::Hex(0x5C647E);

void Lawn(MeshBuilder& m, Color color) { m.RoundedBox({0, 0, 4.25f}, {10.8f, 0.1f, 9.9f}, 0.7f, color); }

void BoardingPlatform(MeshBuilder& m, Color color) {
    m.Box({0, 0, 0.35f}, {4.4f, 0.2f, 2.3f}, color).OnBase();
    m.Box({-1.8f, 0.2f, -0.65f}, {0.35f, 0.02f, 0.2f}, kYellow, 0).Repeat(7, {0.6f, 0, 0});
}

// Serves both the coaster's car and the cabin, so a change to kCarSeats has to fit two bodies. A
// cushion is 0.16 thick and centred 0.08 under its seat, which puts its top on the seat point. The
// rear backrest ends at z -1.16, just inside the cabin's back panel at -1.18.
void Benches(MeshBuilder& m, Color color) {
    for (const Vec3& seat : kCarSeats) {
        m.Box(seat - kUp * 0.08f, {0.74f, 0.16f, 0.6f}, color);
        m.Box(seat + Vec3{0, 0.28f, -0.34f}, {0.74f, 0.7f, 0.14f}, color);
    }
}

}  // namespace

// ---- Roller coaster

// clang-format off
const Course kCoasterCourse{
    {{-1.8f, 0.35f, 0.4f}, {0, 0.35f, 0.4f}, {2.1f, 0.35f, 0.4f}, {3.5f, 0.8f, 1.6f}, {3.7f, 1.9f, 3.7f},
     {3.2f, 2.9f, 5.7f}, {1.5f, 3.1f, 6.7f}, {-0.6f, 1.9f, 7.2f}, {-2.8f, 0.9f, 7.4f}, {-3.9f, 0.9f, 6.3f},
     {-2.9f, 1.3f, 5.1f}, {-0.7f, 1.7f, 5.2f}, {1.3f, 1.1f, 4.9f}, {1.6f, 0.6f, 3.4f}, {0, 0.35f, 2.8f},
     {-3.4f, 0.35f, 2.8f}}};
// clang-format on

void CoasterGrounds(MeshBuilder& m, Livery livery) {
    const Spline course = kCoasterCourse.Curve();
    Lawn(m, kGrass);
    BoardingPlatform(m, kCream);
    for (const float side : {-0.5f, 0.5f}) m.Tube(Alongside(course, {side, 0}, 70), 0.11f, livery.main, 5);
    // Sleepers reach from 0.055 to 0.145 below the course, against the lower half of the rails.
    // The posts stop at 0.15, right under them, so these heights belong together.
    AlongCourse(m, course, 0.55f, [&](int) { m.Box({0, -0.1f, 0}, {1.15f, 0.09f, 0.2f}, livery.trim, 0); });
    Stilts(m, course, 22, 0.15f, kSnow);
    Trimmings(m, course, 0.95f, livery);
    m.Box({-1.9f, 0.55f, 0.4f}, {0.25f, 0.5f, 1.3f}, kInk);

    // The cave that swallows the car, and its mouth.
    m.Cone({-3.45f, 0, 2.8f}, 1.95f, 1.55f, 2.3f, kStone, 7).OnBase().Faceted().Fade(kSlate);
    m.Cone({-3.45f, 2.25f, 2.8f}, 1.68f, 1.2f, 0.35f, kGrass.Darker(0.1f), 7).OnBase().Faceted();
    m.Put({.move = {-3.8f, 2.6f, 3}, .scale = Vec3(0.4f)}, PineTree, kGreen.Darker(0.2f), false);
    m.Put({.move = {-2.9f, 2.6f, 2.4f}, .scale = Vec3(0.6f)}, Rock);
    m.Box({-1.8f, 0, 2.8f}, {0.5f, 2.25f, 2.3f}, livery.main).OnBase();
    // The opening is painted, not cut: it stands 0.04 proud of the frame and leaves a border of
    // 0.2 at the sides and 0.25 above. At equal scale its 1.9 just takes the car, 1.85 across the
    // side stripes.
    m.Box({-1.76f, 0, 2.8f}, {0.5f, 2, 1.9f}, kInk, 0).OnBase();
    m.Put({.move = {-4.3f, 0, 0.6f}}, Rock);
    m.Put({.move = {-3.1f, 0, 0.3f}}, Bush, kGreen);
    m.Put({.move = {0, 0, 4}, .scale = Vec3(0.8f)}, Bush, kGreen);
    m.Put({.move = {4.5f, 0, 8}, .scale = Vec3(0.7f)}, RoundTree, kGreen);
}

void CoasterCar(MeshBuilder& m, Color body) {
    m.Box({0, 0.38f, -0.1f}, {1.8f, 0.5f, 2.4f}, body, 0.16f);
    m.Box({0.88f, 0.68f, -0.15f}, {0.12f, 0.3f, 2.2f}, body).MirrorX();
    m.Sphere({0, 0.5f, 1.1f}, 0.88f, body, 10).Scale({1, 0.45f, 0.7f});
    m.Sphere({0.45f, 0.72f, 1.42f}, 0.16f, kLampLight, 6).Glow().MirrorX();
    m.Box({0.91f, 0.42f, -0.1f}, {0.03f, 0.12f, 2}, kSnow, 0).MirrorX();
    Benches(m, kInk);
}

void LapBar(MeshBuilder& m) {
    m.Tube({{0, 0, -0.78f}, {0, 0.55f, -0.78f}, {0, 0.55f, 0.78f}, {0, 0, 0.78f}}, 0.06f, kYellow);
}

// ---- Cable car

namespace {

// Shared by the cable above the course and the hanger of the cabin, so that a cabin whose origin
// follows the course keeps its grip on the cable while it hangs upright.
constexpr float kCableHeight = 2.9f;
constexpr Vec3 kSummit{0, 2.3f, 5.4f};

// Its measures are the radii at the foot and at the top, and the height.
void Crag(MeshBuilder& m, Vec3 measures) {
    // The waist is the radius that a straight slope from foot to top has at the snow line. Radii
    // 3.3 and 2.1 give 2.58, and the snow then starts 0.1 wider to overhang the rock.
    const float snowLine = measures.z * 0.6f, waist = Lerp(measures.x, measures.y, 0.6f);
    m.Cone({}, measures.x, waist, snowLine, kStone, 7).OnBase().Faceted().Fade(kSlate);
    m.Cone(kUp * snowLine, waist + 0.1f, measures.y, measures.z - snowLine, kSnow, 7).OnBase().Faceted();
}

void Lodge(MeshBuilder& m, Livery livery) {
    m.Box({}, {3.2f, 2.5f, 2.5f}, kWood).OnBase().Fade(kDarkWood);
    // Slightly longer than the house but less deep, so it shows as a dark doorway at both ends in
    // X, where the course enters and leaves.
    m.Box({0, 0.1f, 0}, {3.26f, 2.2f, 2}, kInk, 0).OnBase();
    m.Extrude({0, 2.45f, 0}, {{-1.95f, 0}, {1.95f, 0}, {0, 1.2f}}, 2.8f, livery.main);
    m.Extrude({0, 3.05f, 0}, {{-1.15f, 0}, {1.15f, 0}, {0, 0.72f}}, 2.9f, kSnow);
    m.Box({0.75f, 1.4f, -1.26f}, {0.8f, 0.8f, 0.05f}, kLampLight, 0).Glow().MirrorX();
}

// The foot stands 1.5 further from x = 0 than the cable, on the same side: a cable at -3 gets a
// foot at -4.5. This clears a cabin, which reaches about 1.03 to its door side.
void Pylon(MeshBuilder& m, Vec3 cable, Color color) {
    const Vec3 foot{cable.x + std::copysign(1.5f, cable.x), 0, cable.z};
    m.Box(foot, {0.4f, cable.y + 0.3f, 0.4f}, color).OnBase().Taper(0.55f);
    m.Tube({WithY(foot, cable.y + 0.15f), cable + kUp * 0.15f}, 0.1f, color);
    m.Sphere(cable + kUp * 0.1f, 0.2f, kInk, 6);
}

}  // namespace

// clang-format off
const Course kCableCourse{
    {{0, 0.2f, 0.4f}, {2, 0.4f, 0.7f}, {3, 1.2f, 2.4f}, {3, 2.1f, 4.4f}, {1.9f, 2.4f, 5.3f}, {0, 2.4f, 5.4f},
     {-1.9f, 2.4f, 5.3f}, {-3, 2.1f, 4.4f}, {-3, 1.2f, 2.4f}, {-2, 0.4f, 0.7f}},
    Spline::Ends::Closed};
// clang-format on

void CableCarGrounds(MeshBuilder& m, Livery livery) {
    const Spline course = kCableCourse.Curve();
    Lawn(m, kSnow);
    BoardingPlatform(m, kWood);
    m.Put({.move = Flattened(kSummit), .scale = {1, 1, 0.8f}}, Crag, Vec3{3.3f, 2.1f, kSummit.y});
    for (const float side : {-3.1f, 3.1f}) m.Put({.move = {side, 0, 7.4f}}, Crag, Vec3{1.9f, 0, 3.4f});
    // The deck stands clear of the snow, which would otherwise show through it.
    m.Box(kSummit - kUp * 0.07f, {3.8f, 0.3f, 3}, kDarkWood);
    m.Put({.move = kSummit}, Lodge, livery);

    std::vector<Vec3> cable = Alongside(course, {}, 48);
    for (Vec3& point : cable) point.y += kCableHeight;
    m.Tube(cable, 0.05f, kInk, 4);
    // These indices count the 48 steps used for the cable, so the two must change together. 5 and
    // 43, like 14 and 34, add up to 48, which pairs the pylons left and right on this symmetrical
    // course.
    for (const int at : {5, 14, 34, 43}) Pylon(m, cable[at], livery.main);
    // Trimmings follow the course itself, at the cabin's floor, so the group lifts them up to the
    // cable.
    m.Group({.move = kUp * kCableHeight}, [&] { Trimmings(m, course, 0.05f, livery); });

    for (const Vec3& at : {Vec3{-1.2f, 0, 2.5f}, Vec3{-4.5f, 0, 0.2f}, Vec3{4.5f, 0, 0.2f}, Vec3{0, 0, 8.4f}}) {
        m.Put({.move = at, .scale = Vec3(0.55f)}, PineTree, kGreen.Darker(0.2f), true);
    }
}

// Open to the sky, so that the camera sees who is in it.
void Cabin(MeshBuilder& m, Color body) {
    m.Box({0, 0.2f, -0.15f}, {1.9f, 0.4f, 2.3f}, body, 0.14f);
    m.Box({-0.9f, 0.7f, -0.15f}, {0.12f, 0.7f, 2.2f}, body);
    m.Box({0, 0.7f, -1.24f}, {1.85f, 0.7f, 0.12f}, body).Repeat(2, {0, 0, 2.18f});
    // Two short pieces leave a doorway from z -0.75 to 0.45, which the leaves of CabinDoor fill.
    m.Box({0.9f, 0.7f, -1}, {0.12f, 0.7f, 0.5f}, body).Repeat(2, {0, 0, 1.7f});
    m.Tube({{0, 1, -1.24f}, {0, 2, -1.1f}, {0, 2.35f, 0}, {0, 2, 0.85f}, {0, 1, 0.94f}}, 0.07f, kSnow);
    m.Tube({{0, 2.3f, 0}, {0, kCableHeight, 0}}, 0.08f, kSlate);
    m.Box({0, kCableHeight, 0}, {0.22f, 0.22f, 0.7f}, body);
    Benches(m, kWood);
}

// Closed, the leaves are centred at z -0.45 and 0.15. Sliding by 0.55 takes them to -1 and 0.7,
// the centres of the two wall pieces beside the cabin's doorway.
void CabinDoor(MeshBuilder& m, Color color) {
    for (const float leaf : {-1.0f, 1.0f}) {
        m.Box({0.99f, 0.72f, -0.15f + leaf * 0.3f}, {0.07f, 0.66f, 0.58f}, color).Morph(0, {{0, 0, leaf * 0.55f}});
    }
}

// ---- Water slide

namespace {

void SlideTower(MeshBuilder& m, Livery livery) {
    constexpr int kSteps = 12;
    const Vec3 step = (kStairsTop - kStairsFoot) / float(kSteps);
    for (int index = 0; index < kSteps; ++index) {
        // Each block is 0.1 taller than the rise of 0.175, so it overlaps its neighbours and no
        // gap shows between steps. The last one tops out at 2.05, just under the deck at 2.1.
        m.Box(kStairsFoot + step * (float(index) + 0.5f) - kUp * 0.1f, {kStairsWidth, step.y + 0.1f, step.z},
              index % 2 ? kSnow : livery.trim.Lighter(0.4f), 0);
    }
    for (const float side : {-kStairsWidth / 2, kStairsWidth / 2}) {
        const Vec3 rail{side, 0.8f, 0};
        m.Tube({kStairsFoot + rail, kStairsTop + rail}, 0.07f, livery.main);
        // Five posts three steps apart stand at steps 0, 3, 6, 9 and 12, from foot to top. Another
        // kSteps needs another count or stride here.
        m.Box(kStairsFoot + Flattened(rail), {0.1f, 0.8f, 0.1f}, kSnow, 0).OnBase().Repeat(5, step * 3.0f);
    }
    m.Group({.move = kTowerDeck}, [&] {
        m.Box({0, -0.12f, 0}, {kTowerSize.x, 0.24f, kTowerSize.y}, livery.trim);
        // Measured from the deck, these run from -2.1 to 0.8, that is from the ground to just
        // above the railing. They depend on the deck's height of 2.1.
        m.Box({1.45f, -0.65f, 1.25f}, {0.2f, 2.9f, 0.2f}, kSnow).MirrorX().MirrorZ();
        m.Tube({{-1.45f, 0.75f, -1.25f}, {-1.45f, 0.75f, 1.25f}, {1.45f, 0.75f, 1.25f}}, 0.07f, livery.main);
        m.Put({.move = {-0.8f, 0, 0.8f}, .scale = Vec3(0.7f)}, Parasol, livery.main);
    });
}

}  // namespace

// clang-format off
const Course kSlideCourse{
    {{-1.1f, 2.1f, 5.9f}, {0.8f, 2, 6.7f}, {2.8f, 1.8f, 6.8f}, {3.8f, 1.6f, 5.5f}, {2.7f, 1.4f, 4.3f},
     {0.6f, 1.2f, 4.6f}, {-1.1f, 1, 4}, {-1.4f, 0.8f, 2.4f}, {-0.1f, 0.6f, 1.5f}, {1.7f, 0.3f, 1.5f},
     {3, -0.3f, 1.5f}, {3.8f, -1.4f, 1.5f}}};
// clang-format on

void AquaParkGrounds(MeshBuilder& m, Livery livery) {
    const Spline course = kSlideCourse.Curve();
    Lawn(m, Color::Hex(0xFFE6A8));
    m.RoundedBox({2.4f, 0.12f, 1.5f}, {5.6f, 0.24f, 4}, 1.4f, kSnow);
    m.RoundedBox({2.4f, 0.14f, 1.5f}, {5, 0.24f, 3.4f}, 1.15f, kWater);
    m.Torus(kSplashPoint, 0.7f, 0.04f, kGlass, 14);
    m.Put({.move = {4, 0.2f, 0.6f}, .scale = Vec3(0.7f)}, SwimRing, kPink);
    SlideTower(m, livery);

    for (const float side : {-0.68f, 0.68f}) m.Tube(Alongside(course, {side, 0.08f}, 56), 0.21f, livery.main);
    // Slabs are 0.56 long but only 0.36 apart, so the bed stays closed on bends and drops. Halving
    // the index changes the shade after two slabs: 0 and 1 match, then 2 and 3.
    AlongCourse(m, course, 0.36f, [&](int index) {
        m.Box({0, -0.1f, 0}, {1.3f, 0.12f, 0.56f}, kSky.Lighter(index / 2 % 2 ? 0.35f : 0.2f), 0);
    });
    Stilts(m, course, 13, 0.2f, kSnow);
    Trimmings(m, course, 0.9f, livery);
    m.Put({.move = {-0.2f, 0, 8.3f}, .scale = Vec3(0.9f)}, PalmTree, kGreen);
}

void SwimRing(MeshBuilder& m, Color color) {
    m.Torus({0, 0.1f, 0}, 0.42f, 0.19f, color, 10);
    m.Box({0.42f, 0.11f, 0}, {0.4f, 0.39f, 0.14f}, kSnow).MirrorX();
}

void SlideGate(MeshBuilder& m) {
    m.Box({0, 0, 0.85f}, {0.2f, 1.2f, 0.2f}, kSnow).OnBase().MirrorZ();
    // Each leaf runs from its post towards the middle for 0.82 of the 0.85, leaving a slit of
    // 0.06. The turns have opposite signs, so both leaves swing to the same side.
    for (const float side : {-1.0f, 1.0f}) {
        m.Prism({0, 0.65f, side * 0.85f}, {{-0.05f, 0}, {0.05f, 0}, {0.05f, -side * 0.82f}, {-0.05f, -side * 0.82f}},
                0.6f, kRed)
            .Morph(0, {.turn = {0, -side * 85, 0}});
    }
}

// ---- Karts

namespace {

constexpr float kTrackHalfWidth = 1.5f * kLaneWidth + 0.1f;

// Fills everything inside the offset line, not a strip. The track is therefore the outer shape in
// asphalt with a thicker grass island laid over its middle.
void Pave(MeshBuilder& m, const Spline& course, float aside, float height, Color color) {
    std::vector<Vec2> outline;
    for (const Vec3& point : Alongside(course, {aside, 0}, 44)) outline.push_back({point.x, point.z});
    // On a closed course the last point repeats the first, which would give the outline a side of
    // no length.
    outline.pop_back();
    m.Prism({}, outline, height, color);
}

void Kerb(MeshBuilder& m, const Spline& course, float aside, Color color) {
    // A curve of its own for the kerb keeps the blocks about 0.7 apart on both the inner and the
    // outer edge. They are 0.76 long and overlap, and the two heights keep the overlapping tops
    // from lying in one plane.
    AlongCourse(m, Spline(Alongside(course, {aside, 0}, 44)), 0.7f,
                [&](int index) { m.Box({}, {0.3f, index % 2 ? 0.24f : 0.26f, 0.76f}, index % 2 ? kSnow : color, 0); });
}

void TyreStack(MeshBuilder& m, Color color) {
    m.Torus({0, 0.2f, 0}, 0.3f, 0.15f, kInk, 8);
    m.Torus({0, 0.47f, 0}, 0.3f, 0.15f, color, 8);
}

}  // namespace

// clang-format off
const Course kKartCourse{
    {{0, 0.08f, 2}, {2.3f, 0.08f, 2.1f}, {4.1f, 0.08f, 3.6f}, {4.4f, 0.08f, 6.5f}, {3.2f, 0.08f, 8.5f},
     {1.1f, 0.08f, 8.6f}, {-0.9f, 0.08f, 7.6f}, {-3, 0.08f, 7.1f}, {-4.4f, 0.08f, 5.2f},
     {-4, 0.08f, 3.1f}, {-2.3f, 0.08f, 2.1f}},
    Spline::Ends::Closed};
// clang-format on

void KartCircuit(MeshBuilder& m, Livery livery) {
    const Spline course = kKartCourse.Curve();
    m.RoundedBox({0, 0, 5.4f}, {12.9f, 0.08f, 11}, 0.7f, kGrass);
    Pave(m, course, kTrackHalfWidth, 0.14f, kAsphalt);
    Pave(m, course, -kTrackHalfWidth, 0.2f, kGrass);
    for (const float side : {-kTrackHalfWidth, kTrackHalfWidth}) Kerb(m, course, side, livery.main);
    // The middle lane is centred on the course, so lines at half a lane either side, mirrored,
    // part the three lanes.
    AlongCourse(m, course, 1.4f, [&](int) { m.Quad({kLaneWidth / 2, 0, 0}, {0.07f, 0.55f}, kSteel).MirrorX(); });
    m.Tiles({1.3f, 0.09f, 2}, {0.8f, 3.2f}, 0.4f, kSnow, kInk);
    Trimmings(m, course, kTrackHalfWidth + 0.1f, livery);

    for (const Vec3& at : {Vec3{-5.7f, 0, 0.7f}, Vec3{5.7f, 0, 0.7f}, Vec3{5.8f, 0, 10.2f}, Vec3{-0.9f, 0, 4.8f}}) {
        m.Put({.move = at}, TyreStack, livery.trim);
    }
    m.Put({.move = {1.3f, 0, 5.5f}, .scale = Vec3(0.7f)}, RoundTree, kGreen);

    // The grandstand and its chequered board.
    for (const float tier : {0.0f, 1.0f}) {
        m.Box({-3.8f, 0, 9.8f + 0.6f * tier}, {4.4f, 0.5f + 0.5f * tier, 0.6f}, tier ? livery.main : livery.trim)
            .OnBase();
    }
    m.Box({-3.8f, 0, 10.8f}, {4.4f, 2.3f, 0.12f}, kSnow).OnBase();
    // Stood upright to face the track, 0.02 in front of the board, whose face is at z 10.74.
    m.Tiles({-3.8f, 1.7f, 10.72f}, {4.2f, 1}, 0.5f, kSnow, kInk).Turn({-90, 0, 0});
}

void Kart(MeshBuilder& m, Color body) {
    m.Box({0, 0.2f, 0.05f}, {0.74f, 0.2f, 1.7f}, body);
    m.Box({0, 0.16f, 1}, {1, 0.12f, 0.22f}, kSnow);
    m.Box({0, 0.5f, -0.55f}, {0.6f, 0.55f, 0.14f}, kInk);
    m.Box({0, 0.27f, 0.65f}, {0.4f, 0.16f, 0.4f}, kSteel, 0);
    m.Box({0, 0.72f, -0.85f}, {1, 0.07f, 0.3f}, body);
    m.Box({0.25f, 0.48f, -0.82f}, {0.06f, 0.45f, 0.12f}, kInk, 0).MirrorX();
    m.Torus({0, 0.68f, 0.28f}, 0.16f, 0.04f, kInk, 8).Turn({-55, 0, 0});
    m.Cylinder({0.43f, 0.2f, 0.58f}, 0.2f, 0.2f, kInk, 8).Turn({0, 0, 90}).MirrorX().MirrorZ();
}

// Hung at kKartBonnetHinge it covers z 0.34 to 0.96, and so hides the steel block that Kart places
// between 0.45 and 0.85.
void KartBonnet(MeshBuilder& m, Color body) {
    m.Box({0, 0.02f, -0.3f}, {0.66f, 0.14f, 0.62f}, body);
    m.Disc({0, 0.1f, -0.3f}, 0.18f, kSnow, 10);
}

}  // namespace mall::models
