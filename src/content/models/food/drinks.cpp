/*
 * Builds cafe drinks, donuts, the machines that make them and the furniture. EspressoMachine,
 * TeaUrns and Juicer start from one Dispenser and add their own parts at its sides, so all three
 * pour at kSpout. MilkTea and BobaCup differ only by the pearls, and DonutCase and DonutCover fit
 * each other through kCaseSize. Pearls and DonutCover are animated by blend shape 0.
 */
#include "content/models/food/drinks.h"

#include "content/models/palettes.h"

namespace mall::models::drinks {
namespace {

using namespace paint;

constexpr Color kCoffee = Color::Hex(0x6B4029);
constexpr Color kMilkTea = Color::Hex(0xE8C39E);
constexpr Color kTaro = Color::Hex(0xC9A7F0);

// Stands a flat ring or disc on its edge, facing along Z.
constexpr Vec3 kUpright{90, 0, 0};
constexpr Vec2 kCaseSize{2.1f, 1};

// A drip tray, a pillar, and a head that overhangs the cup.
void Dispenser(MeshBuilder& m, float width, Color body) {
    m.Box({0, 0, -0.05f}, {width, 0.06f, 1}, kSlate, 0).OnBase();
    m.Box({0, 0, 0.3f}, {width, 1, 0.45f}, body.Darker(0.15f)).OnBase();
    m.Box({0, 1.1f, 0.18f}, {width, 0.36f, 0.7f}, body);
    // Placed from kSpout and not from the head, with its underside 0.12 - 0.08 = 0.04 above that
    // point. Width has no effect on where the drink comes out.
    m.Box(kSpout + Vec3{0, 0.12f, 0.08f}, {0.2f, 0.16f, 0.34f}, kSteel, 0);
}

void Straw(MeshBuilder& m, Color color) { m.Tube({{0, 0.3f, 0}, {0.04f, 0.56f, 0}}, 0.022f, color, 5); }

void Pearl(MeshBuilder& m, float size, Pose grown) {
    // size changes the radius and not the position. At full size a pearl reaches 0.115 from the
    // axis, where the cup's wall is at about 0.099, so it shows through the side.
    m.Sphere({0.085f, 0.04f, 0}, 0.03f * size, kInk, 4).Morph(0, grown).Around(7);
    // Starts a quarter turn from the lower ring, which is no multiple of a seventh, so the two
    // rings are staggered.
    m.Sphere({0, 0.1f, 0.092f}, 0.03f * size, kInk, 4).Morph(0, grown).Around(7);
}

}  // namespace

// ---- Goods

void CoffeeCup(MeshBuilder& m) {
    m.Cone({}, 0.12f, 0.2f, 0.03f, kSnow, 12).OnBase();
    m.Cone({0, 0.03f, 0}, 0.1f, 0.155f, 0.22f, kSnow, 12).OnBase();
    m.Disc({0, 0.253f, 0}, 0.135f, kCoffee, 12);
    m.Disc({0, 0.256f, 0}, 0.05f, kCream, 8);
    m.Torus({0.17f, 0.15f, 0}, 0.06f, 0.02f, kSnow, 8).Turn(kUpright);
}

void MilkTea(MeshBuilder& m) {
    m.Cone({}, 0.095f, 0.13f, 0.34f, kTaro, 10).OnBase().Fade(kMilkTea);
    m.Dome({0, 0.34f, 0}, 0.135f, kSnow, 10).Scale({1, 0.5f, 1});
    Straw(m, kPink);
}

// Starts at a tenth of the size and grows tenfold, so at full weight the pearls match those of
// BobaCup.
void Pearls(MeshBuilder& m) { Pearl(m, 0.1f, {.scale = Vec3(10)}); }

void BobaCup(MeshBuilder& m) {
    MilkTea(m);
    Pearl(m, 1, {});
}

void JuiceCup(MeshBuilder& m) {
    m.Cone({}, 0.095f, 0.135f, 0.34f, kOrange, 10).OnBase().Fade(kRed);
    m.Torus({0, 0.34f, 0}, 0.13f, 0.015f, kSnow, 10);
    m.Cylinder({-0.13f, 0.36f, 0}, 0.085f, 0.03f, kGreen, 8, 0).Turn(kUpright);
    // Narrower but 0.01 thicker than the rind, so the flesh shows on both faces of the slice.
    m.Cylinder({-0.13f, 0.36f, 0}, 0.065f, 0.04f, kLime, 8, 0).Turn(kUpright);
    Straw(m, kGreen);
}

void Donut(MeshBuilder& m, Color icing) {
    m.Torus({0, 0.05f, 0}, 0.1f, 0.055f, kWood, 8);
    // Raised by 0.025 with a thinner ring: its top at 0.121 covers the dough's 0.105, while its
    // side at 0.146 stays inside the dough's 0.155.
    m.Torus({0, 0.075f, 0}, 0.1f, 0.046f, icing, 8);
}

// ---- Machines

void EspressoMachine(MeshBuilder& m, Color body) {
    Dispenser(m, 1.5f, body);
    m.Cylinder({0.48f, 1.1f, -0.18f}, 0.12f, 0.05f, kSnow, 8, 0).Turn(kUpright).MirrorX();
    m.Tube({{0.6f, 0.95f, 0}, {0.66f, 0.7f, -0.25f}, {0.66f, 0.35f, -0.3f}}, 0.03f, kSteel, 5);
    // The machine ends at 0.75 and a saucer is 0.2 in radius, so the cups stand 0.1 clear of it.
    for (const float x : {-1.05f, 1.05f}) m.Put({.move = {x, 0, -0.2f}}, CoffeeCup);
}

void BeanHopper(MeshBuilder& m) {
    m.Cone({}, 0.14f, 0.34f, 0.55f, kCoffee, 10).OnBase();
    m.Torus({0, 0.55f, 0}, 0.33f, 0.04f, kSteel, 10);
    m.Sphere({0.15f, 0.57f, 0}, 0.1f, kDarkWood, 4).Around(5);
}

void TeaUrns(MeshBuilder& m, Color body) {
    Dispenser(m, 1, body);
    // The first pair is spelled out to give the list its element type, which bare braces alone
    // could not.
    for (const auto& [x, tea] : {std::pair{-0.9f, kTaro}, {0.9f, kMilkTea}}) {
        m.Cylinder({x, 0, 0.15f}, 0.3f, 0.25f, kSteel, 10, 0).OnBase();
        m.Cylinder({x, 0.25f, 0.15f}, 0.34f, 0.75f, tea, 10, 0).OnBase();
        m.Dome({x, 1, 0.15f}, 0.35f, kSnow, 10).Scale({1, 0.4f, 1});
    }
}

void Shaker(MeshBuilder& m) {
    m.Lathe({}, {{0, 0}, {0.17f, 0}, {0.25f, 0.42f}, {0.1f, 0.58f}, {0.1f, 0.68f}, {0, 0.68f}}, kSteel, 10);
}

void Juicer(MeshBuilder& m, Color body) {
    Dispenser(m, 1, body);
    for (const auto& [x, fruit] : {std::pair{-0.92f, kRed}, {0.92f, kOrange}}) {
        m.Box({x, 0, 0}, {0.7f, 0.25f, 0.9f}, kWood).OnBase();
        m.Sphere({x - 0.15f, 0.32f, -0.27f}, 0.15f, fruit, 5).Repeat(2, kRight * 0.3f).Repeat(3, kForward * 0.27f);
    }
}

void FruitBowl(MeshBuilder& m) {
    m.Cone({}, 0.16f, 0.42f, 0.35f, kGlass, 10).OnBase();
    m.Sphere({0.2f, 0.42f, 0}, 0.16f, kOrange, 5).Around(3);
    // Starts opposite the first ring, so with three in each the colours alternate every 60
    // degrees.
    m.Sphere({-0.2f, 0.42f, 0}, 0.15f, kLime, 5).Around(3);
    m.Sphere({0, 0.6f, 0}, 0.15f, kRed, 5);
}

void DonutCase(MeshBuilder& m, Color body) {
    m.Box({}, {kCaseSize.x, 0.2f, kCaseSize.y}, body).OnBase();
    m.Quad(kUp * 0.205f, kCaseSize - 0.15f, kCream);
    for (float x = -0.62f; const Color& icing : {kPink, kCoffee, kSky}) {
        // Enlarged, a donut is about 0.42 across, which just fits the 0.44 between the two rows.
        // Wider donuts would need a deeper case.
        for (const float z : {-0.22f, 0.22f}) m.Put({.move = {x, 0.2f, z}, .scale = Vec3(1.35f)}, Donut, icing);
        x += 0.62f;
    }
}

// Only its front is glazed, so that the donuts show from above.
void DonutCover(MeshBuilder& m, Color frame) {
    // The same pose goes to every pane and rail, so that the cover rises in one piece. A part
    // added without it would stay behind.
    const Pose lifted{.move = {0, 0.6f, 0.1f}};
    m.Box({0, 0.3f, -kCaseSize.y / 2}, {kCaseSize.x, 0.22f, 0.04f}, kGlass, 0).Morph(0, lifted).MirrorZ();
    m.Box({kCaseSize.x / 2, 0.3f, 0}, {0.04f, 0.22f, kCaseSize.y}, kGlass, 0).Morph(0, lifted).MirrorX();
    m.Box({0, 0.43f, kCaseSize.y / 2}, {kCaseSize.x + 0.06f, 0.05f, 0.06f}, frame, 0).Morph(0, lifted).MirrorZ();
    m.Box({kCaseSize.x / 2, 0.43f, 0}, {0.06f, 0.05f, kCaseSize.y}, frame, 0).Morph(0, lifted).MirrorX();
}

// ---- Furniture

void CafeTable(MeshBuilder& m, Color trim) {
    m.Lathe({}, {{0.36f, 0}, {0.34f, 0.06f}, {0.08f, 0.14f}, {0.08f, kCafeTableHeight - 0.1f}}, kInk, 10);
    // The top ends at kCafeTableHeight - 0.005, just under the cream disc, and the slab's
    // underside reaches below the end of the column.
    m.Cylinder(kUp * (kCafeTableHeight - 0.06f), kCafeTableRadius, 0.11f, trim, 16);
    m.Disc(kUp * kCafeTableHeight, kCafeTableRadius - 0.1f, kCream, 16);
}

void Stool(MeshBuilder& m, Color seat) {
    m.Cone({}, 0.24f, 0.06f, 0.38f, kInk, 8).OnBase();
    // Spans 0.34 to 0.5, so the foot, 0.38 high, ends inside the seat.
    m.Cylinder(kUp * 0.42f, 0.34f, 0.16f, seat, 12);
}

}  // namespace mall::models::drinks
