/*
 * Builds the ground, walls, market pieces and towers of the neon city, mostly from shapes that
 * glow. The decor's own pieces are reached through decors::night, the table at the end, while the
 * market and the towers are called by name. SignBoard, LanternString and PoolOfLight are parts
 * that the larger models share. Flat pieces on the ground are stacked a few thousandths apart, so
 * what covers what depends on their heights and not on the order of calls.
 */
#include "content/models/scenery/night_city.h"

#include <array>

#include "content/models/palettes.h"
#include "content/models/scenery/decor.h"
#include "engine/random.h"

namespace mall::models {

using namespace paint;

namespace {

constexpr Color kMidnight = Color::Hex(0x1B1A40);

// DanceFloor draws an index from 0 to 3 and ArcadeCabinets takes the first three, so a change in
// the number of colours must reach them too.
std::array<Color, 4> Lights() { return {palettes::neon.accent, palettes::neon.trim, kYellow, kPurple.Lighter(0.2f)}; }

// These two are so slightly sloped as to be flat: a fade goes by height.
void PoolOfLight(MeshBuilder& m, float radius, Color light) {
    const Color floor = palettes::neon.floor;
    // The rim lies at -0.013, above the floor but below the grid lines at -0.005, which stay
    // visible across it. There it has faded to the floor's own colour, so no edge shows.
    m.Lathe({0, kFloorCoats[0] + 0.002f, 0}, {{radius, 0}, {0, 0.002f}}, Lerp(floor, light, 0.6f), 12)
        .Fade(floor)
        .Glow();
}

// Brightest along its +Z edge.
MeshShape& Halo(MeshBuilder& m, Vec3 at, Vec2 size, Color dark, Color light) {
    return m.Quad(at, size, Lerp(dark, light, 0.55f)).Turn({-0.1f, 0, 0}).Fade(dark).Glow();
}

std::vector<Vec2> OutlineOf(NeonFigure figure) {
    switch (figure) {
        case NeonFigure::Heart:
            return {{0, -0.5f}, {0.5f, 0.08f},   {0.46f, 0.36f},  {0.22f, 0.46f},
                    {0, 0.24f}, {-0.22f, 0.46f}, {-0.46f, 0.36f}, {-0.5f, 0.08f}};
        case NeonFigure::Bolt:
            return {{-0.22f, -0.58f}, {0.38f, 0.14f},   {0.06f, 0.14f},
                    {0.22f, 0.58f},   {-0.38f, -0.14f}, {-0.06f, -0.14f}};
        case NeonFigure::Star: break;
    }
    return StarOutline(0.58f);
}

// Leans back, to show its face to the camera above.
void SignBoard(MeshBuilder& m, NeonFigure figure, Color light) {
    m.Group({.turn = {35, 0, 0}}, [&] {
        m.Box({}, {1.6f, 1.6f, 0.12f}, light, 0).Glow();
        // The fronts of the layers step forward, from -0.06 for the rim to -0.08, -0.10 and -0.13,
        // so that none is buried in the one behind. This board is 0.16 smaller, which leaves a
        // glowing rim 0.08 wide.
        m.Box({0, 0, -0.02f}, {1.44f, 1.44f, 0.12f}, kMidnight, 0).Fade(Lerp(kMidnight, light, 0.35f)).Glow();
        m.Extrude({0, 0, -0.08f}, OutlineOf(figure), 0.04f, light).Scale({1.1f, 1.1f, 1}).Glow();
        m.Extrude({0, 0, -0.11f}, OutlineOf(figure), 0.04f, light.Lighter(0.8f)).Scale({0.65f, 0.65f, 1}).Glow();
    });
}

void PaperLantern(MeshBuilder& m, Color paper) {
    // Hangs below its origin, because Festoon puts that on the cord: the top of the paper is at
    // -0.3 + 0.26 * 1.15, about 0.
    m.Sphere({0, -0.3f, 0}, 0.26f, paper, 7).Scale({1, 1.15f, 1}).Fade(kLampLight).Glow();
    m.Box({0, -0.02f, 0}, {0.16f, 0.08f, 0.16f}, kInk, 0);
}

void LanternString(MeshBuilder& m, float width) {
    constexpr std::array kPapers{kRed, kOrange};
    Festoon(m, width, PaperLantern, kPapers);
}

// ---- The decor

void LitGrid(MeshBuilder& m, Vec2 size) {
    constexpr float kLine = 0.06f;
    const Palette& palette = palettes::neon;
    // A width of 14 gives 7 lines from -6 to 6. Half a step is left at either edge, so patches
    // laid side by side keep the spacing.
    const Spread across(size.x, 2), along(size.y, 2);
    m.Quad(kUp * kFloorCoats[0], size, palette.floor).Glow();
    m.Quad({across.first, kFloorCoats[2], 0}, {kLine, size.y}, palette.floorPattern)
        .Glow()
        .Repeat(across.count, across.step);
    // The step of a Spread points along X, so only its length is used for the other axis.
    m.Quad({0, kFloorCoats[2], along.first}, {size.x, kLine}, palette.floorPattern)
        .Glow()
        .Repeat(along.count, kForward * along.step.x);
}

void NeonForecourt(MeshBuilder& m, Vec2 size) {
    constexpr float kRingZ = -2.2f;
    LitGrid(m, size);
    for (float radius = 2.1f; const Color light : {palettes::neon.trim, palettes::neon.accent}) {
        m.Lathe({0, 0, kRingZ}, {{radius, 0}, {radius - 0.12f, 0}}, light, 32).Glow();
        radius -= 0.4f;
    }
    m.Put({.move = {0, 0, kRingZ}}, PoolOfLight, 2.7f, kPurple);
}

void LightWay(MeshBuilder& m, Vec2 size, Color light) {
    constexpr float kHalo = 0.8f;
    const Spread studs(size.x, 1.6f);
    const Color paving = Lerp(palettes::neon.floor, kPurple, 0.28f);
    m.Quad(kUp * kWalkwayCoats[0], size, paving).Glow();
    Halo(m, {0, kWalkwayCoats[1], (size.y - kHalo) / 2}, {size.x, kHalo}, paving, light).MirrorZ();
    m.Quad({0, kWalkwayCoats[2], size.y / 2}, {size.x, 0.2f}, light).Glow().MirrorZ();
    // The strips along the sides are centred on the edge and stick out by 0.1, so these are 0.2
    // longer to fill the corners.
    m.Quad({size.x / 2, kWalkwayCoats[2], 0}, {0.2f, size.y + 0.2f}, light).Glow().MirrorX();
    m.Quad({0, kWalkwayCoats[2] + 0.003f, size.y / 2}, {size.x, 0.07f}, light.Lighter(0.8f)).Glow().MirrorZ();
    for (int i = 0; i < studs.count; ++i) {
        const Vec3 at{studs.first + studs.step.x * static_cast<float>(i), kWalkwayCoats[2], 0};
        m.Prism(at, StarOutline(0.34f, 4), 0.002f, Lights()[i % Lights().size()]).Glow();
    }
}

void LitWall(MeshBuilder& m, float length) {
    m.Box({}, {length + 0.4f, 0.7f, 0.4f}, kInk, 0).OnBase();
    m.Box({0, 0.74f, 0}, {length + 0.2f, 0.1f, 0.14f}, palettes::neon.trim, 0).Glow();
    m.Box({0, 0.3f, 0}, {length + 0.44f, 0.1f, 0.44f}, palettes::neon.accent, 0).Glow();
}

void NeonGateway(MeshBuilder& m, float width) {
    constexpr float kLintel = 3.5f;
    const Color pink = palettes::neon.accent;
    const float reach = width / 2 + 1;
    m.Cylinder({width / 2, 0, 0}, 0.42f, 0.6f, kInk, 8, 0).OnBase().MirrorX();
    m.Cylinder({width / 2, 0, 0}, 0.26f, kLintel, pink.Lighter(0.3f), 8, 0).OnBase().Fade(kPurple).Glow().MirrorX();
    const std::vector<Vec2> lintel{{0, 0}, {reach - 0.8f, 0}, {reach, 0.5f}, {reach - 0.9f, 0.32f}, {0, 0.3f}};
    // The outline is the +X half and starts at x = 0, so that its mirror image joins it without a
    // gap. For a width of 6 the pillars stand at 3 and the raised tip is at 4.
    m.Extrude({0, kLintel, 0}, lintel, 0.45f, pink.Lighter(0.35f)).Fade(pink).Glow().MirrorX();
    m.Put({.move = {0, kLintel + 0.2f, -0.5f}, .scale = Vec3(0.8f)}, SignBoard, NeonFigure::Star, palettes::neon.trim);
    m.Put({.move = {0, kLintel - 0.8f, -0.2f}}, LanternString, width);
}

void LitPlanter(MeshBuilder& m) {
    const Color blossom = palettes::neon.foliage;
    m.Box({}, {3, 0.45f, 0.95f}, kInk, 0).OnBase();
    m.Box({0, 0.36f, 0}, {3.06f, 0.1f, 1.01f}, palettes::neon.trim, 0).Glow();
    m.Dome({-1, 0.45f, 0}, 0.42f, blossom.Lighter(0.3f), 8).Fade(kPurple).Repeat(4, kRight * 0.67f);
}

void LightTube(MeshBuilder& m) {
    const Color light = palettes::neon.trim;
    PoolOfLight(m, 1.6f, light);
    m.Cylinder({}, 0.22f, 0.5f, kInk, 6, 0).OnBase();
    m.Cylinder({}, 0.11f, 2.6f, light.Lighter(0.7f), 6, 0).OnBase().Fade(light).Glow();
}

}  // namespace

void NeonAvenue(MeshBuilder& m, Vec2 size, Color light) {
    constexpr int kStripes = 6;
    constexpr float kStripeWidth = 3.6f, kStripeDepth = 0.5f, kAboveStuds = 0.004f;
    LightWay(m, size, light);
    const float pitch = size.y / kStripes, first = -size.y / 2 + pitch / 2;
    // At 0.010 this covers the halo, at 0.008, but not the studs, at 0.013.
    m.Quad({0, kWalkwayCoats[1] + kAboveStuds / 2, 0}, {kStripeWidth + 1.2f, size.y}, kMidnight).Glow();
    for (int i = 0; i < kStripes; ++i) {
        const Color stripe = i % 2 ? palettes::neon.trim : light;
        // At 0.017 the stripes clear the studs and the bright line along the edge, at 0.016. A
        // depth of 6 puts them 1 apart, from -2.5 to 2.5.
        m.Quad({0, kWalkwayCoats[2] + kAboveStuds, first + pitch * static_cast<float>(i)}, {kStripeWidth, kStripeDepth},
               stripe)
            .Glow();
    }
}

// ---- The market

void NeonSign(MeshBuilder& m, NeonFigure figure, Color light) {
    PoolOfLight(m, 1.9f, light);
    m.Box({0, 0, 0.15f}, {0.2f, 1.3f, 0.2f}, kSlate, 0).OnBase();
    m.Put({.move = kUp * 1.45f}, SignBoard, figure, light);
}

void ArcadeCabinets(MeshBuilder& m) {
    const std::vector<Vec2> flank{{-0.5f, 0}, {0.45f, 0}, {0.45f, 1.9f}, {0.15f, 1.9f}, {-0.15f, 1}, {-0.5f, 0.9f}};
    PoolOfLight(m, 2.4f, kPurple);
    for (int i = 0; i < 3; ++i) {
        const Color light = Lights()[i];
        m.Group({.move = kRight * (1.1f * static_cast<float>(i - 1))}, [&] {
            // The outline is a side view with its front at negative x. The turn brings that front
            // to -Z and lays the thickness of 1 along X.
            m.Extrude({}, flank, 1, light.Darker(0.25f)).Turn({0, -90, 0});
            // The flank leans back 0.3 over a rise of 0.9, about 18 degrees from upright, so a
            // flat quad turned by 72 lies parallel to it, just in front.
            m.Quad({0, 1.45f, -0.05f}, {0.8f, 0.7f}, kSky.Lighter(0.5f)).Turn({-72, 0, 0}).Fade(kBlue).Glow();
            m.Box({0, 1.92f, 0.25f}, {1, 0.2f, 0.45f}, light, 0).Glow();
            m.Box({-0.25f, 1, -0.33f}, Vec3(0.12f), kSnow, 0).Glow().Repeat(3, kRight * 0.25f);
        });
    }
}

void LanternArch(MeshBuilder& m, float width) {
    constexpr float kHeight = 3.4f;
    m.Cylinder({width / 2, 0, 0}, 0.09f, kHeight, kRed, 6, 0).OnBase().MirrorX();
    m.Put({.move = kUp * kHeight}, LanternString, width);
}

void DanceFloor(MeshBuilder& m, Vec2 size) {
    const Spread columns(size.x, 1.2f), rows(size.y, 1.2f);
    m.Quad(kUp * kWalkwayCoats[0], size + 0.3f, kMidnight).Glow();
    Rng rng;
    for (int i = 0; i < columns.count * rows.count; ++i) {
        const int column = i % columns.count, row = i / columns.count;
        const Vec2 step{columns.step.x, rows.step.x}, at = Vec2{columns.first, rows.first} + step * Vec2(column, row);
        // Tiles whose column and row add up to an odd number get a random light. Range has to
        // leave out its upper bound here, since Lights has four entries.
        const Color light = (column + row) % 2 ? Lights()[rng.Range(0, 4)] : palettes::neon.floorPattern;
        m.Quad({at.x, kWalkwayCoats[1], at.y}, step - 0.12f, light).Glow();
    }
}

void SoundSystem(MeshBuilder& m) {
    m.Box({1.65f, 0, 0}, {1.1f, 2, 0.9f}, kSlate.Darker(0.25f)).OnBase().MirrorX();
    m.Torus({1.65f, 0.6f, -0.47f}, 0.3f, 0.07f, palettes::neon.trim, 8)
        .Turn({90, 0, 0})
        .Glow()
        .Repeat(2, kUp * 0.85f)
        .MirrorX();
    m.Box({}, {2, 0.95f, 0.9f}, palettes::neon.accent, 0).OnBase().Fade(kPurple).Glow();
    m.Cylinder({0.5f, 1, 0}, 0.36f, 0.08f, kInk, 10, 0).MirrorX();
    m.Disc({0.5f, 1.05f, 0}, 0.12f, kYellow, 6).Glow().MirrorX();
}

void KoiPond(MeshBuilder& m) {
    m.Lathe(kUp * kWalkwayCoats[0], {{kKoiPondRadius, 0}, {0, 0.004f}}, palettes::neon.trim, 20).Fade(kBlue).Glow();
    // The division undoes the scale of 0.8 across the rim, so the stones reach about
    // kKoiPondStones to either side of kKoiPondRadius.
    m.Dome({kKoiPondRadius, 0, 0}, kKoiPondStones / 0.8f, kSteel, 5).Scale({0.8f, 0.7f, 1.1f}).Faceted().Around(18);
    m.Cone({}, 0.5f, 0.25f, 0.6f, kSteel, 6).OnBase();
    m.Box({0, 0.6f, 0}, Vec3(0.55f), kLampLight, 0).OnBase().Fade(kOrange).Glow();
    m.Box({0, 1.15f, 0}, {0.9f, 0.35f, 0.9f}, kRed, 0).OnBase().Taper(0.2f);
}

void Koi(MeshBuilder& m) {
    const std::vector<Vec2> fish{{0, 0.45f},     {-0.17f, 0.15f}, {-0.04f, -0.25f}, {-0.18f, -0.5f},
                                 {0.18f, -0.5f}, {0.04f, -0.25f}, {0.17f, 0.15f}};
    // The nose points along +Z while the fish lies out along X, so the koi circle the middle nose
    // to tail, the inner two the same way round as these.
    m.Prism({-1.9f, 0.03f, 0}, fish, 0.02f, kOrange).Glow().Around(3);
    m.Prism({-1.2f, 0.03f, 0}, fish, 0.02f, kSnow).Glow().Around(2);
}

// ---- The city

void Skyscraper(MeshBuilder& m, int storeys, NeonFigure figure, Color light) {
    constexpr float kSide = 7, kStorey = 2.2f;
    constexpr int kWindows = 4;
    const float height = kStorey * static_cast<float>(storeys);
    const Color wall = Lerp(kMidnight, light, 0.22f);
    m.Box({}, {kSide, height, kSide}, wall, 0).OnBase().Fade(Lerp(kMidnight, light, 0.45f));
    m.Box({0, height, kSide / 2}, {kSide + 0.2f, 0.2f, 0.2f}, light, 0).Glow().Around(4);
    m.Box({1.8f, height, 1.6f}, {1.6f, 0.7f, 1.6f}, kSlate, 0).OnBase();
    m.Put({.move = {0, height + 1.2f, -1.8f}, .scale = Vec3(1.9f)}, SignBoard, figure, light);

    // Seeded by the number of storeys, so towers of equal height have the same pattern of windows.
    Rng rng(storeys);
    for (int i = 0; i < kWindows * storeys; ++i) {
        const Vec2 cell(i % kWindows, i / kWindows);
        const Color pane = std::array{kLampLight, light.Lighter(0.5f), kMidnight}[rng.Range(0, 3)];
        // A row runs from -2.25 to 2.25, in the middle of its storey. The quad is stood upright
        // 0.03 in front of the wall, and the pane drawn for it appears on all four sides.
        m.Quad({1.5f * cell.x - 2.25f, kStorey * (cell.y + 0.5f), -kSide / 2 - 0.03f}, {0.9f, 1.1f}, pane)
            .Turn({-90, 0, 0})
            .Glow()
            .Around(4);
    }
}

}  // namespace mall::models

namespace mall {
using namespace models;
// Filled by position, in the order of Decor's fields. LitGrid and NeonForecourt have the same
// signature, as do LitWall and NeonGateway, and LitPlanter and LightTube, so a swapped pair would
// still compile. The extern declaration in decor.h is what gives this const object external
// linkage, so that header must stay included.
const Decor decors::night{LitGrid, NeonForecourt, LightWay, LitWall, NeonGateway, LitPlanter, LightTube};
}  // namespace mall
