/*
 * Builds the mall's built parts: the entrance and its ribbon, kiosks, escalators and raised
 * floors, the props of a building site, and the houses of the town. Most sizes come in as
 * parameters, and repeated pieces such as windows, skylights and stripes are counted from the
 * length they must fill, with at least one where the length is short. WindowRow and TrafficCone
 * are shared, and callers place them with Put. Where surfaces would coincide, one is moved or
 * enlarged by a few hundredths so that the right one shows.
 */
#include "content/models/scenery/architecture.h"

#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

// As many as fit along X, centred on the origin and facing -Z.
void WindowRow(MeshBuilder& m, float length, Vec2 size, Color frame) {
    // Rounds down so that at least 0.8 stays between windows, but never below one, which also
    // keeps the division below from being by zero. A length of 6.4 with windows 1.2 wide gives 3,
    // a step of 2.13 and a first window at -2.13.
    const int count = std::max(1, static_cast<int>(length / (size.x + 0.8f)));
    const Vec3 step = kRight * (length / static_cast<float>(count));
    const float first = (step.x - length) / 2;
    // The frame is larger but thinner than the glass, which therefore stands 0.03 proud of it on
    // both faces. The row looks the same from behind.
    m.Box({first, 0, 0}, {size.x + 0.24f, size.y + 0.24f, 0.1f}, frame, 0).Repeat(count, step);
    m.Box({first, 0, 0}, {size.x, size.y, 0.16f}, kGlass, 0).Fade(kSky).Repeat(count, step);
}

void TrafficCone(MeshBuilder& m) {
    m.Box({}, {0.6f, 0.08f, 0.6f}, kOrange, 0).OnBase();
    m.Cone({0, 0.4f, 0}, 0.24f, 0.04f, 0.72f, kOrange, 8);
    m.Cone({0, 0.45f, 0}, 0.16f, 0.12f, 0.16f, kSnow, 8);
}

}  // namespace

// ---- The entrance

void Gateway(MeshBuilder& m, float width, Color pillar, Color trim) {
    constexpr float kPillarHeight = 1.7f, kArchHeight = 2.3f;
    constexpr int kBalloons = 15;
    constexpr std::array kColors{kRed, kYellow, kSky, kPink, kLime};
    m.Box({width / 2, 0, 0}, {0.8f, kPillarHeight, 0.8f}, pillar).OnBase().MirrorX();
    m.Box({width / 2, kPillarHeight, 0}, {1, 0.24f, 1}, trim).MirrorX();
    for (int i = 0; i < kBalloons; ++i) {
        // Dividing by one less than the count puts the first and last balloons right over the
        // pillars. Balloon 7 is at the top, at 1.7 + 0.4 + 2.3 = 4.4.
        const float angle = kPi * static_cast<float>(i) / (kBalloons - 1);
        const Vec3 at{std::cos(angle) * width / 2, kPillarHeight + 0.4f + std::sin(angle) * kArchHeight, 0};
        m.Sphere(at, 0.34f, kColors[i % kColors.size()], 8);
    }
}

void Ribbon(MeshBuilder& m, float length, Color color) {
    m.Lathe({}, {{0.24f, 0}, {0.2f, 0.08f}, {0.05f, 0.16f}, {0.05f, 1.15f}}, kGold, 8);
    m.Sphere({0, 1.22f, 0}, 0.13f, kGold, 8);
    // Drawn from the post outwards, so that blend shape 0 drops the loose end by 70 degrees and
    // gathers the band to about a third of its length.
    m.Extrude({0, 0.95f, 0}, {{0, -0.13f}, {length, -0.13f}, {length, 0.13f}, {0, 0.13f}}, 0.05f, color)
        .Morph(0, {.turn = {0, 0, -70}, .scale = {0.35f, 1, 1}});
}

void Bow(MeshBuilder& m, Color color) {
    // Knot, loops and tails all take this one pose in blend shape 0, so the bow rises and shrinks
    // as a whole.
    const Pose untied{.move = {0, 0.8f, 0}, .scale = Vec3(0.42f)};
    m.Sphere({0, 0.95f, -0.08f}, 0.17f, color.Lighter(0.2f), 8).Morph(0, untied);
    m.Extrude({0, 0.95f, -0.05f}, {{0, 0}, {0.6f, -0.3f}, {0.7f, 0.05f}, {0.55f, 0.38f}}, 0.16f, color)
        .Morph(0, untied)
        .MirrorX();
    m.Extrude({0, 0.95f, -0.05f}, {{0, 0}, {0.2f, -0.7f}, {0.3f, -0.52f}, {0.48f, -0.6f}}, 0.06f, color.Darker(0.1f))
        .Morph(0, untied)
        .MirrorX();
}

void Kiosk(MeshBuilder& m, Color wall, Color roof) {
    constexpr float kHeight = 2.4f, kHalf = kKioskWidth / 2;
    m.Box({}, {kKioskWidth, kHeight, kKioskWidth}, wall).OnBase();
    m.Box({0, 0, -kHalf}, {2.3f, 2.15f, 0.14f}, roof).OnBase();
    m.Box({0, 0, -kHalf}, {1.9f, 1.98f, 0.2f}, kInk, 0).OnBase();

    constexpr int kStripes = 7;
    // The roof is cut along Z into slices that exactly fill the depth between the eaves. Their
    // number is odd, so the front and back slices both have the roof's colour.
    constexpr float kEaves = kHalf + 0.3f, kStripe = 2 * kEaves / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        const Vec3 at{0, kHeight, kStripe * (static_cast<float>(i) + 0.5f) - kEaves};
        m.Extrude(at, {{-kEaves, -0.1f}, {kEaves, -0.1f}, {kEaves, 0.1f}, {0, 0.75f}, {-kEaves, 0.1f}}, kStripe,
                  i % 2 ? kSnow : roof);
    }
    m.Disc({0, kHeight + 0.28f, -kEaves - 0.02f}, 0.26f, kLampLight, 10).Turn({-90, 0, 0}).Glow();
}

// ---- Storeys

void Escalator(MeshBuilder& m, float width, float run, float rise, Color side) {
    const std::vector<Vec2> flank{{0, 0}, {run, 0}, {run, rise + 0.7f}, {0, 0.7f}};
    m.Box({0, rise - 0.1f, run}, {width, 0.24f, 1}, kSlate, 0);
    m.Box({0, -0.1f, -0.2f}, {width, 0.24f, 1}, kSlate, 0);
    // The flank is outlined with its run along X, and the turn brings that onto +Z, where the
    // steps and the upper landing are.
    m.Extrude({width / 2, 0, 0}, flank, 0.3f, side).Turn({0, -90, 0}).MirrorX();
    // The handrail curls down to the floor no further out than the face of the wall beside the foot, a quarter of a
    // metre in front of it, so that the player never walks into a drawn rail that nothing stops.
    m.Tube({{width / 2, 0.1f, -0.13f}, {width / 2, 0.75f, -0.1f}, {width / 2, rise + 0.8f, run}}, 0.12f, kInk)
        .MirrorX();
}

void EscalatorSteps(MeshBuilder& m, float width, float run, float rise) {
    const Vec3 step = Vec3{0, rise, run} / float{kEscalatorSteps};
    // Step tops lie 0.02 under the line of travel and the yellow edge 0.01, so the edge shows on
    // top. Spacing is even, so moving the flight by one step lays it over itself except at the
    // ends.
    m.Box({0, -step.y / 2 - 0.02f, 0}, {width, step.y, step.z}, kSteel, 0).Repeat(kEscalatorSteps, step);
    m.Quad({0, -0.01f, 0.05f - step.z / 2}, {width, 0.1f}, kYellow).Repeat(kEscalatorSteps, step);
}

void Podium(MeshBuilder& m, Vec2 size, float height, Color wall, Color trim) {
    const Vec2 window{2.2f, height * 0.45f};
    // Ends 0.05 below the given height, which leaves room for a floor laid exactly at that height,
    // as RoofedHall does with its tiles.
    m.Box({0, -0.05f, 0}, {size.x + 0.3f, height, size.y + 0.3f}, wall, 0).OnBase();
    m.Box({0, height - 0.3f, 0}, {size.x + 0.6f, 0.4f, size.y + 0.6f}, trim, 0);
    m.Put({.move = {0, height * 0.45f, -size.y / 2 - 0.15f}}, WindowRow, size.x, window, trim);
    for (const float side : {-1.0f, 1.0f}) {
        // Both sides can use the same quarter turn because a window row has two equal faces. The
        // side towards +Z gets no windows.
        const Pose pose{.move = {side * (size.x / 2 + 0.15f), height * 0.45f, 0}, .turn = {0, 90, 0}};
        m.Put(pose, WindowRow, size.y, window, trim);
    }
}

void RoofedHall(MeshBuilder& m, Vec2 size, float height, Color wall, Color trim) {
    constexpr float kSkylightSpacing = 7;
    Podium(m, size + 0.4f, height, wall, trim);
    m.Tiles({0, height, 0}, size, 3.5f, kSteel.Lighter(0.5f), kSteel.Lighter(0.25f), FloorPattern::Grid);

    // Whole spacings that fit each way, and at least one, so a small hall still has a skylight in
    // the middle. A roof of 30 by 16 gets 4 by 2, the first at -10.5 and -3.5.
    const glm::ivec2 count = glm::max(glm::ivec2(size / kSkylightSpacing), 1);
    const Vec2 first = Vec2(count - 1) * (-kSkylightSpacing / 2);
    m.Box({first.x, height, first.y}, {3.6f, 0.6f, 3.6f}, kGlass, 0)
        .OnBase()
        .Taper(0.5f)
        .Fade(kBlue)
        .Repeat(count.x, kRight * kSkylightSpacing)
        .Repeat(count.y, kForward * kSkylightSpacing);
}

// ---- Building work

void Trestles(MeshBuilder& m, float length) {
    const int pairs = std::max(1, static_cast<int>(length / 1.2f));
    // Orange and white stripes alternate and fill the length exactly. A length of 4 gives 3 pairs
    // with stripes of 0.67, the first orange one at -1.67 and the first white one at -1.
    const float stripe = length / static_cast<float>(pairs * 2);
    m.Box({(stripe - length) / 2, 0.75f, 0}, {stripe, 0.3f, 0.24f}, kOrange, 0).Repeat(pairs, kRight * stripe * 2.0f);
    m.Box({(stripe * 3 - length) / 2, 0.75f, 0}, {stripe, 0.3f, 0.24f}, kSnow, 0).Repeat(pairs, kRight * stripe * 2.0f);

    // Legs stand at both ends and about every second pair between, one more than there are spans.
    // Three pairs make one span and two legs.
    const int spans = std::max(1, pairs / 2);
    m.Box({-length / 2, 0, 0}, {0.16f, 1, 0.5f}, kSlate, 0)
        .OnBase()
        .Taper(0.5f)
        .Repeat(spans + 1, kRight * (length / static_cast<float>(spans)));
}

void BuildingSupplies(MeshBuilder& m) {
    m.Box({-0.6f, 0, 0.2f}, Vec3(1.1f), kWood).OnBase().Repeat(2, {1.2f, 0, 0.15f});
    m.Box({0, 1.1f, 0.3f}, Vec3(0.9f), kWood.Lighter(0.25f)).OnBase().Turn({0, 20, 0});
    m.Cylinder({-0.9f, 0, -1}, 0.26f, 0.45f, kSky, 8, 0).OnBase().Repeat(2, {0.58f, 0, -0.15f});
    m.Put({.move = {1.2f, 0, -1.1f}}, TrafficCone);
}

void Digger(MeshBuilder& m) {
    m.Box({0, 0, 0.6f}, {2.2f, 0.5f, 0.45f}, kInk, 0.18f).OnBase().MirrorZ();
    m.Box({0, 0.45f, 0}, {2, 0.6f, 1.4f}, kYellow).OnBase();
    m.Box({0.2f, 1.05f, 0}, {1.1f, 0.75f, 1.15f}, kGlass, 0).OnBase().Taper(0.85f).Fade(kBlue);
    m.Box({0.2f, 1.85f, 0}, {1.15f, 0.14f, 1.2f}, kYellow);
    m.Tube({{-0.6f, 0.9f, 0}, {-1.5f, 2.1f, 0}, {-2.3f, 0.9f, 0}}, 0.18f, kOrange, 4);
    m.Extrude({-2.3f, 0.3f, 0}, {{0.55f, 0}, {0.2f, 0.7f}, {-0.3f, 0.6f}, {-0.3f, 0.15f}}, 0.8f, kSlate);
}

void BuildingMaterials(MeshBuilder& m) {
    m.Cone({-1, 0, 0.5f}, 1.2f, 0.15f, 1, kGold.Lighter(0.35f), 9).OnBase().Fade(kWood);
    // The second repeat copies the first pair upwards, shifted by 0.1, which makes a stack of
    // four.
    m.Box({0.7f, 0, 0.5f}, {0.55f, 0.3f, 0.9f}, kRed.Darker(0.1f), 0)
        .OnBase()
        .Repeat(2, kRight * 0.6f)
        .Repeat(2, {0.1f, 0.33f, 0});
    m.Cylinder({0.5f, 0.18f, -1.2f}, 0.18f, 2.2f, kBlue, 6, 0).Turn({0, 0, 90}).Repeat(2, {0.15f, 0, 0.38f});
}

void PeggedPlot(MeshBuilder& m, Vec2 size, Color ground, Color line) {
    constexpr Vec2 kDash{0.7f, 0.16f};
    const Spread across(size.x, 1.2f), along(size.y, 1.2f);
    m.Tiles(kUp * kWalkwayCoats[0], size, 1.5f, ground, ground.Lighter(0.25f), FloorPattern::Grid);
    // The line lies one coat above the tiles so that it is not hidden by them.
    m.Quad({across.first, kWalkwayCoats[1], size.y / 2}, kDash, line).Repeat(across.count, across.step).MirrorZ();
    m.Quad({size.x / 2, kWalkwayCoats[1], along.first}, {kDash.y, kDash.x}, line)
        .Repeat(along.count, kForward * along.step.x)
        .MirrorX();
    for (const float side : {-1.0f, 1.0f}) {
        m.Put({.move = {side * (size.x / 2 - 0.6f), 0, size.y / 2 - 0.6f}}, TrafficCone);
    }
}

// ---- The town

void Townhouse(MeshBuilder& m, int storeys, Color wall, Color roof) {
    constexpr float kSide = 7, kStoreyHeight = 2.4f;
    const float height = kStoreyHeight * static_cast<float>(storeys);
    m.Box({}, {kSide, height, kSide}, wall, 0).OnBase();
    m.Box({0, height, 0}, {kSide + 0.6f, 1.5f, kSide + 0.6f}, roof, 0).OnBase().Taper(0.55f);
    m.Box({2, height + 0.5f, 1}, {0.7f, 1.5f, 0.7f}, kCream, 0).OnBase();
    m.Put({.move = {0, kStoreyHeight - 0.1f, -kSide / 2}}, Awning, 4, roof);
    for (int storey = 0; storey < storeys; ++storey) {
        const float sill = kStoreyHeight * (static_cast<float>(storey) + 0.5f);
        for (const float yaw : {-90.0f, 0.0f, 90.0f}) {
            // Turning the middle of the front wall by the same yaw as the row puts each row on its
            // wall, facing out. Three yaws cover the front and the sides but not the back. Heights
            // are mid-storey: 1.2, then 3.6.
            const Pose face{.move = AngleAxis(yaw, kUp) * Vec3{0, sill, -kSide / 2}, .turn = {0, yaw, 0}};
            m.Put(face, WindowRow, kSide - 0.6f, {1.2f, 1.2f}, kSnow);
        }
    }
}

}  // namespace mall::models
