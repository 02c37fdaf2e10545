/*
 * Models each thing the boutiques sell, one function a ware, from a few primitives at roughly the
 * same size. Most garments are flat cut-outs made from half an outline, with prints laid through
 * the cloth so that they show on both sides. Other wares are stacked from boxes, drums and turned
 * profiles, resting near height 0 with their fronts towards negative z. The ware's colour goes to
 * its most telling part, while trimmings keep fixed colours. Small helpers hold the forms that
 * recur, such as handles, screens and buttons.
 */
#include "content/models/boutiques/wares.h"

#include <cmath>

#include "content/models/palettes.h"

namespace mall::models::wares {

using namespace paint;

namespace {

constexpr float kCloth = 0.1f;  // thick
// Must stay above the thickness of the cloth: the 0.02 between them leaves a print 0.01 proud on
// either side.
constexpr float kPrint = 0.12f;
// Lays a drum's axis along z. Discs take the negative turn, which points their upper side at the
// front.
constexpr Vec3 kFacingFront{90, 0, 0};

// A piece of cloth, from the right half of its outline, bottom first.
MeshShape& Cut(MeshBuilder& m, std::vector<Vec2> outline, Color color) {
    // Walks back from the last point so that the left half continues the loop where the right half
    // ends. Points on the axis are not mirrored, or they would occur twice: the six points of a
    // dress become eleven. The index starts from the original size and counts down, so it never
    // meets the points being added.
    for (std::size_t point = outline.size(); point-- > 0;) {
        if (outline[point].x > 0) outline.push_back({-outline[point].x, outline[point].y});
    }
    return m.Extrude({}, outline, kCloth, color);
}

// A mark that shows on both sides of a garment.
MeshShape& Print(MeshBuilder& m, Vec2 at, Vec2 size, Color color) { return m.Box({at, 0}, {size, kPrint}, color, 0); }

void LongSleevedTop(MeshBuilder& m, float hem, Color color) {
    // From the hem up to the armpit, out round the cuff, then over the shoulder to the neck. The
    // hem has to stay below the armpit at 0.48.
    Cut(m, {{0.2f, hem}, {0.19f, 0.48f}, {0.26f, 0.2f}, {0.36f, 0.23f}, {0.27f, 0.67f}, {0.09f, 0.72f}}, color);
}

// Half a ring, standing on the place given.
void Arch(MeshBuilder& m, Vec3 at, float radius, float thickness, Color color) {
    // Five points, from the right foot over the top to the left one, so the arch reaches one
    // radius above its place.
    std::vector<Vec3> points;
    for (const float degrees : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f}) {
        points.push_back(at + Vec3{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0} * radius);
    }
    m.Tube(points, thickness, color, 4);
}

MeshShape& Drum(MeshBuilder& m, Vec3 at, float radius, float height, Color color) {
    return m.Cylinder(at, radius, height, color, 10, 0);
}

void Screen(MeshBuilder& m, Vec3 at, Vec2 size, Color frame, Color picture) {
    m.Box(at, {size, 0.06f}, frame, 0);
    // The picture is thinner than the frame but shifted forward, which brings it 0.01 out in
    // front. Being 0.07 smaller, it leaves a rim of 0.035 all round.
    m.Box(at - kForward * 0.02f, {size - 0.07f, 0.04f}, picture.Lighter(0.5f), 0).Fade(picture).Glow();
}

void PadButtons(MeshBuilder& m, float y, float apart, float z) {
    m.Box({-apart, y, z}, {0.13f, 0.045f, 0.04f}, kInk, 0);
    m.Box({-apart, y, z}, {0.045f, 0.13f, 0.04f}, kInk, 0);
    // The first button is set off by half a step, so the pair is centred on its place: with 0.16
    // they come at 0.125 and 0.195.
    m.Box({apart - 0.035f, y - 0.03f, z}, {0.055f, 0.055f, 0.04f}, kYellow, 0).Repeat(2, {0.07f, 0.06f, 0});
}

}  // namespace

// ---- Garments

void Tshirt(MeshBuilder& m, Color color) {
    // The last point lies on the axis below the one before it, which dips the neckline.
    Cut(m, {{0.2f, 0.1f}, {0.2f, 0.47f}, {0.3f, 0.42f}, {0.38f, 0.57f}, {0.2f, 0.7f}, {0.09f, 0.72f}, {0, 0.65f}},
        color);
    Print(m, {0, 0.42f}, {0.41f, 0.09f}, kSnow);
}

void Jersey(MeshBuilder& m, Color color) {
    Cut(m, {{0.25f, 0.05f}, {0.25f, 0.46f}, {0.18f, 0.55f}, {0.18f, 0.72f}, {0.1f, 0.72f}, {0, 0.58f}}, color);
    Print(m, {0, 0.44f}, {0.2f, 0.06f}, kSnow);
    // Slants down from one end of the short bar above, so that the two read as a seven.
    Print(m, {0.02f, 0.31f}, {0.065f, 0.27f}, kSnow).Turn({0, 0, -24});
    Print(m, {0, 0.08f}, {0.51f, 0.06f}, kSnow);
}

void Hoodie(MeshBuilder& m, Color color) {
    LongSleevedTop(m, 0.12f, color);
    m.Torus({0, 0.68f, 0}, 0.1f, 0.055f, color.Lighter(0.4f), 6).Turn({-35, 0, 0});
    Print(m, {0, 0.26f}, {0.24f, 0.12f}, color.Lighter(0.4f));
}

void Trousers(MeshBuilder& m, Color color) {
    // The first point is the crotch, on the axis. The inner hem at 0.07 leaves 0.14 between the
    // legs.
    Cut(m, {{0, 0.48f}, {0.07f, 0}, {0.26f, 0}, {0.21f, 0.72f}}, color);
    Print(m, {0, 0.68f}, {0.44f, 0.06f}, kDarkWood);
    Print(m, {0.165f, 0.04f}, {0.21f, 0.08f}, color.Lighter(0.5f)).MirrorX();
}

void Shorts(MeshBuilder& m, Color color) {
    Cut(m, {{0, 0.42f}, {0.06f, 0.22f}, {0.32f, 0.27f}, {0.23f, 0.72f}}, color);
    Print(m, {0, 0.68f}, {0.48f, 0.08f}, kSnow);
    // The outer edge runs from 0.32 at the bottom to 0.23 at the top, a lean of about 11 degrees,
    // which the stripe follows. Change the outline and the angle has to change with it.
    Print(m, {0.245f, 0.46f}, {0.045f, 0.38f}, kSnow).Turn({0, 0, 11}).MirrorX();
}

void Dress(MeshBuilder& m, Color color) {
    Cut(m, {{0.32f, 0}, {0.13f, 0.44f}, {0.18f, 0.6f}, {0.15f, 0.72f}, {0.08f, 0.72f}, {0, 0.62f}}, color);
    Print(m, {0, 0.44f}, {0.28f, 0.05f}, kSnow);
    Print(m, {0, 0.02f}, {0.64f, 0.06f}, kSnow);
}

void Pyjamas(MeshBuilder& m, Color color) {
    LongSleevedTop(m, 0.12f, color);
    // A count includes the first piece, so the stripes come at -0.12, 0 and 0.12, and they start
    // right at the hem.
    Print(m, {-0.12f, 0.39f}, {0.05f, 0.54f}, kSnow).Repeat(3, {0.12f, 0, 0});
}

void Robe(MeshBuilder& m, Color color) {
    LongSleevedTop(m, 0, color);
    Print(m, {0.055f, 0.55f}, {0.06f, 0.36f}, kSnow).Turn({0, 0, -18}).MirrorX();
    Print(m, {0, 0.35f}, {0.41f, 0.07f}, color.Darker(0.25f));
}

void Coat(MeshBuilder& m, Color color) {
    LongSleevedTop(m, 0.03f, color);
    m.Torus({0, 0.68f, 0}, 0.12f, 0.07f, kCream, 6).Turn({-30, 0, 0});
    Print(m, {0, 0.04f}, {0.44f, 0.09f}, kCream);
    // The mirror applies to all three repeated buttons, which makes two rows of three.
    Print(m, {0.06f, 0.22f}, {0.05f, 0.05f}, kGold).Repeat(3, kUp * 0.13f).MirrorX();
}

void Swimsuit(MeshBuilder& m, Color color) {
    Cut(m, {{0.06f, 0.02f}, {0.22f, 0.22f}, {0.16f, 0.37f}, {0.21f, 0.54f}, {0.17f, 0.72f}, {0.11f, 0.72f}, {0, 0.54f}},
        color);
    Print(m, {0, 0.27f}, {0.37f, 0.055f}, kSnow).Repeat(2, kUp * 0.17f);
}

// ---- Shoes, hats and accessories

void Sneaker(MeshBuilder& m, Color color) {
    m.Box({}, {0.64f, 0.09f, 0.27f}, kSnow, 0.03f).OnBase();
    m.Extrude({}, {{-0.29f, 0.08f}, {0.3f, 0.08f}, {0.27f, 0.18f}, {0.1f, 0.22f}, {-0.06f, 0.38f}, {-0.29f, 0.34f}},
              0.23f, color);
    // The laces climb at the slope of the upper, which rises from 0.22 to 0.38 while it runs back
    // by 0.16. Equal steps in both directions keep each one just above the surface.
    m.Box({0.08f, 0.245f, 0}, {0.035f, 0.03f, 0.17f}, kSnow, 0).Repeat(3, {-0.055f, 0.055f, 0});
    m.Box({-0.18f, 0.36f, 0}, {0.17f, 0.03f, 0.15f}, kInk, 0);
    // Slightly longer than the shoe is wide, so one cylinder makes a badge on both sides.
    m.Cylinder({-0.14f, 0.21f, 0}, 0.06f, 0.25f, kSnow, 6, 0).Turn(kFacingFront);
}

void Boot(MeshBuilder& m, Color color) {
    m.Box({}, {0.56f, 0.08f, 0.28f}, kInk, 0).OnBase();
    m.Box({0.02f, 0.07f, 0}, {0.52f, 0.19f, 0.26f}, color, 0.08f).OnBase();
    Drum(m, {-0.11f, 0.33f, 0}, 0.145f, 0.42f, color);
    Drum(m, {-0.11f, 0.55f, 0}, 0.185f, 0.13f, kCream);
    // A dark disc just above the cuff passes for the opening, so the boot need not be hollow.
    m.Disc({-0.11f, 0.62f, 0}, 0.1f, kInk, 8);
}

void Cap(MeshBuilder& m, Color color) {
    m.Dome({0.1f, 0.04f, 0.04f}, 0.22f, color, 10).Scale({1, 1.15f, 1});
    // A flat drum set off from the dome: the part that sticks out is the peak.
    Drum(m, {-0.13f, 0.05f, -0.05f}, 0.19f, 0.05f, kInk);
    m.Box({0.1f, 0.3f, 0.04f}, Vec3(0.06f), kInk, 0);
}

void SunHat(MeshBuilder& m, Color color) {
    // The straw stays the same for every shade; only the ribbon takes the colour of the ware.
    const Color straw = kYellow.Lighter(0.45f);
    m.Cone({0, 0.05f, 0}, 0.35f, 0.18f, 0.08f, straw, 12);
    m.Dome({0, 0.14f, 0}, 0.19f, straw, 10);
    Drum(m, {0, 0.13f, 0}, 0.2f, 0.1f, color);
}

void TopHat(MeshBuilder& m, Color color) {
    Drum(m, {0, 0.03f, 0}, 0.31f, 0.05f, color);
    m.Cone({0, 0.25f, 0}, 0.17f, 0.21f, 0.42f, color, 10);
    // The hat widens upwards and measures about 0.181 at the top of the band, so the band needs
    // its 0.19 to stay visible.
    Drum(m, {0, 0.11f, 0}, 0.19f, 0.1f, kSnow);
}

void Handbag(MeshBuilder& m, Color color) {
    m.Box({}, {0.56f, 0.34f, 0.24f}, color).OnBase().Taper(0.8f);
    m.Box({0, 0.27f, 0}, {0.48f, 0.14f, 0.24f}, color.Darker(0.2f), 0);
    // Deeper than the bag, so the clasp shows at the front and the back.
    m.Box({0, 0.2f, 0}, {0.09f, 0.09f, 0.27f}, kGold, 0);
    Arch(m, {0, 0.33f, 0}, 0.16f, 0.03f, kGold);
}

void Backpack(MeshBuilder& m, Color color) {
    m.Box({}, {0.44f, 0.5f, 0.26f}, color, 0.11f).OnBase();
    m.Box({0, 0.16f, -0.14f}, {0.3f, 0.2f, 0.1f}, color.Lighter(0.45f), 0);
    Arch(m, {0, 0.48f, 0}, 0.08f, 0.025f, kInk);
}

void Watch(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.3f, .turn = {25, 0, 0}}, [&] {
        m.Box({}, {0.2f, 0.68f, 0.06f}, color, 0);
        Drum(m, {0, 0, -0.03f}, 0.21f, 0.1f, kGold).Turn(kFacingFront);
        // Face, dial and hands follow each other towards the front, at 0.08, 0.085 and 0.1, so
        // each covers the one behind.
        m.Disc({0, 0, -0.085f}, 0.16f, kSnow, 10).Turn(-kFacingFront);
        m.Box({0, 0.06f, -0.09f}, {0.03f, 0.14f, 0.02f}, kInk, 0);
        m.Box({0.045f, 0, -0.09f}, {0.11f, 0.03f, 0.02f}, kInk, 0);
    });
}

void Sunglasses(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.24f, .turn = {25, 0, 0}}, [&] {
        Drum(m, {0.17f, 0, -0.1f}, 0.155f, 0.05f, color).Turn(kFacingFront).MirrorX();
        m.Disc({0.17f, 0, -0.13f}, 0.115f, kInk, 10).Turn(-kFacingFront).MirrorX();
        m.Box({0, 0.07f, -0.1f}, {0.66f, 0.05f, 0.04f}, color, 0);
        m.Box({0.31f, 0.07f, 0.08f}, {0.04f, 0.05f, 0.36f}, color, 0).MirrorX();
    });
}

void Necklace(MeshBuilder& m, Color color) {
    // The bust is a turned profile pressed to 0.55 of its depth. The chain hangs 0.19 in front,
    // clear of the chest, which is about 0.16 deep at that height.
    m.Lathe({}, {{0.2f, 0}, {0.31f, 0.32f}, {0.11f, 0.46f}, {0.1f, 0.62f}, {0, 0.62f}}, kInk, 8).Scale({1, 1, 0.55f});
    m.Tube({{-0.13f, 0.5f, 0}, {-0.15f, 0.39f, -0.13f}, {0, 0.27f, -0.19f}, {0.15f, 0.39f, -0.13f}, {0.13f, 0.5f, 0}},
           0.03f, kGold, 4);
    m.Sphere({0, 0.2f, -0.19f}, 0.09f, color, 5).Faceted();
}

void Ring(MeshBuilder& m, Color color) {
    m.Torus({0, 0.21f, 0}, 0.17f, 0.045f, kGold, 10).Turn(kFacingFront);
    // Stands point down on the top of the band: 0.21 and the radius of 0.17 make 0.38.
    m.Lathe({0, 0.38f, 0}, {{0, 0}, {0.17f, 0.15f}, {0.1f, 0.24f}, {0, 0.24f}}, color.Lighter(0.25f), 6).Faceted();
}

// ---- Cosmetics

void Perfume(MeshBuilder& m, Color color) {
    m.Sphere({0, 0.21f, 0}, 0.23f, color.Lighter(0.4f), 8).Fade(color).Scale({1, 0.95f, 0.7f}).Faceted();
    m.Cylinder({0, 0.48f, 0}, 0.07f, 0.16f, kGold, 6, 0);
    m.Sphere({0.17f, 0.52f, 0}, 0.085f, kPink, 6).Scale({1.3f, 1, 1});
}

void Lotion(MeshBuilder& m, Color color) {
    m.Lathe({}, {{0.16f, 0}, {0.16f, 0.38f}, {0.05f, 0.46f}, {0.04f, 0.58f}}, color, 8);
    // The label has as many sides as the bottle, so their flats line up. With another count the
    // bottle's corners could come through, since the middle of a label's flat is only 0.155 from
    // the axis.
    m.Cylinder({0, 0.2f, 0}, 0.168f, 0.16f, kSnow, 8, 0);
    m.Box({-0.05f, 0.6f, 0}, {0.22f, 0.06f, 0.08f}, kSnow, 0);
}

void CreamJar(MeshBuilder& m, Color color) {
    Drum(m, {0, 0.12f, 0}, 0.24f, 0.24f, color);
    Drum(m, {0, 0.25f, 0}, 0.26f, 0.06f, kGold);
    m.Lathe({0, 0.28f, 0}, {{0.21f, 0}, {0.17f, 0.08f}, {0.06f, 0.13f}, {0, 0.23f}}, kCream, 8);
}

void Lipstick(MeshBuilder& m, Color color) {
    m.Box({}, {0.26f, 0.24f, 0.26f}, kInk, 0).OnBase();
    m.Cylinder({0, 0.32f, 0}, 0.11f, 0.16f, kGold, 8, 0);
    m.Lathe({0, 0.4f, 0}, {{0.09f, 0}, {0.09f, 0.15f}, {0.05f, 0.24f}, {0, 0.27f}}, color, 8);
}

void EyeShadow(MeshBuilder& m, Color color) {
    m.Box({0, 0, -0.04f}, {0.58f, 0.07f, 0.36f}, color, 0).OnBase();
    Screen(m, {0, 0.24f, 0.16f}, {0.58f, 0.38f}, color, kGlass);
    // The exchange hands out x before moving it on, so the pans lie at -0.18, 0 and 0.18.
    for (float x = -0.18f; const Color shade : {kPink, kGold, kTeal}) {
        m.Quad({std::exchange(x, x + 0.18f), 0.08f, -0.06f}, {0.14f, 0.22f}, shade.Lighter(0.25f));
    }
}

void NailPolish(MeshBuilder& m, Color color) {
    m.Box({}, {0.38f, 0.3f, 0.28f}, color, 0.07f).OnBase().Taper(0.75f);
    m.Cone({0, 0.46f, 0}, 0.08f, 0.055f, 0.34f, kInk, 6);
}

// ---- Sport and the sea

void Ball(MeshBuilder& m, Color color) {
    m.Sphere({0, 0.27f, 0}, 0.27f, color, 10);
    // Two bands at right angles, a little wider than the ball so that they lie on its surface.
    for (const Vec3& turn : {Vec3{0, 0, 0}, Vec3{0, 0, 90}}) Drum(m, {0, 0.27f, 0}, 0.278f, 0.04f, kSnow).Turn(turn);
}

void DivingMask(MeshBuilder& m, Color color) {
    m.Box({-0.04f, 0.2f, 0}, {0.52f, 0.32f, 0.18f}, color, 0.07f).Turn({20, 0, 0});
    m.Box({-0.04f, 0.22f, -0.07f}, {0.4f, 0.2f, 0.08f}, kGlass, 0).Turn({20, 0, 0});
    m.Tube({{0.05f, 0.03f, -0.12f}, {0.27f, 0.05f, -0.06f}, {0.3f, 0.66f, 0}}, 0.045f, kOrange, 5);
}

void Fins(MeshBuilder& m, Color color) {
    // A fin stands beside the axis, so its whole outline is given here and the mirror adds the
    // second one.
    m.Extrude({0.16f, 0, 0}, {{-0.15f, 0}, {0, 0.06f}, {0.15f, 0}, {0.07f, 0.6f}, {-0.07f, 0.6f}}, 0.05f, color)
        .MirrorX();
    m.Box({0.16f, 0.48f, -0.03f}, {0.15f, 0.26f, 0.12f}, kInk, 0).MirrorX();
}

void AirTank(MeshBuilder& m, Color color) {
    // A radius of 0.125 at 0.13 from the middle leaves a narrow gap between the tanks, which the
    // strap bridges.
    m.Capsule({0.13f, 0, 0}, 0.125f, 0.58f, color, 8).OnBase().MirrorX();
    m.Box({0, 0.28f, 0}, {0.53f, 0.08f, 0.27f}, kInk, 0);
    Arch(m, {0, 0.55f, 0}, 0.13f, 0.035f, kSteel);
}

void Surfboard(MeshBuilder& m, Color color) {
    Cut(m, {{0.1f, 0}, {0.19f, 0.35f}, {0.18f, 0.62f}, {0.11f, 0.87f}, {0, 1}}, color).Fade(kYellow);
    Print(m, {0, 0.46f}, {0.06f, 0.9f}, kSnow);
}

void SwimRing(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.3f, .turn = {-70, 0, 0}}, [&] {
        m.Torus({}, 0.22f, 0.09f, color, 10);
        // The bands repeat around the upright axis of the ring while it still lies flat; the group
        // then tilts the whole. At 0.19 each is just thicker than the ring's tube.
        m.Box({0.22f, 0, 0}, {0.19f, 0.19f, 0.09f}, kSnow, 0).Around(4);
    });
}

// ---- Electronics

void Monitor(MeshBuilder& m, Color color) {
    m.Box({0, 0, 0.04f}, {0.32f, 0.2f, 0.2f}, kSteel, 0).OnBase().Taper(0.25f);
    Screen(m, {0, 0.38f, 0}, {0.66f, 0.44f}, kInk, color);
}

void Tower(MeshBuilder& m, Color color) {
    m.Box({}, {0.34f, 0.62f, 0.42f}, kInk, 0.03f).OnBase();
    m.Disc({0, 0.17f, -0.215f}, 0.11f, color, 8).Turn(-kFacingFront).Glow().Repeat(2, kUp * 0.27f);
    m.Quad({0, 0.625f, 0}, {0.2f, 0.28f}, color).Glow();
}

void Keyboard(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.14f, .turn = {-35, 0, 0}}, [&] {
        m.Box({}, {0.66f, 0.06f, 0.36f}, kInk, 0);
        // Five keys in a row, and then the row twice, makes ten. The pale bar takes the place of a
        // third row at the front.
        m.Quad({-0.24f, 0.04f, 0}, Vec2(0.08f), color).Glow().Repeat(5, {0.12f, 0, 0}).Repeat(2, {0, 0, 0.11f});
        m.Quad({0, 0.04f, -0.11f}, {0.36f, 0.07f}, kSnow);
    });
}

void Phone(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.3f, .turn = {20, 0, 0}}, [&] {
        Screen(m, {}, {0.36f, 0.62f}, kInk, color);
        // Three icons going up, mirrored into two columns, set 0.01 in front of the picture.
        m.Box({-0.065f, -0.13f, -0.04f}, {0.08f, 0.08f, 0.02f}, kSnow, 0).Repeat(3, kUp * 0.14f).MirrorX();
    });
}

void Laptop(MeshBuilder& m, Color color) {
    m.Box({0, 0, -0.04f}, {0.62f, 0.05f, 0.38f}, kSteel, 0).OnBase();
    m.Quad({0, 0.06f, -0.02f}, {0.5f, 0.18f}, kSlate);
    Screen(m, {0, 0.25f, 0.16f}, {0.62f, 0.42f}, kSteel, color);
}

void Headphones(MeshBuilder& m, Color color) {
    Arch(m, {0, 0.28f, 0}, 0.25f, 0.045f, kInk);
    // Turned on its side, the cup reaches from 0.14 to 0.3 across and up to 0.32, so it swallows
    // the end of the arch.
    Drum(m, {0.22f, 0.16f, 0}, 0.16f, 0.16f, color).Turn({0, 0, 90}).MirrorX();
}

void Gamepad(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.3f, .turn = {35, 0, 0}}, [&] {
        m.Box({}, {0.6f, 0.28f, 0.13f}, color, 0.06f);
        m.Capsule({0.24f, -0.12f, 0}, 0.09f, 0.36f, color, 6).Turn({0, 0, 18}).MirrorX();
        PadButtons(m, 0.01f, 0.16f, -0.07f);
    });
}

void Handheld(MeshBuilder& m, Color color) {
    m.Group({.move = kUp * 0.3f, .turn = {20, 0, 0}}, [&] {
        m.Box({}, {0.44f, 0.6f, 0.1f}, color, 0.04f);
        Screen(m, {0, 0.12f, -0.04f}, {0.36f, 0.27f}, kInk, kLime);
        PadButtons(m, -0.15f, 0.1f, -0.06f);
    });
}

void ArcadeStick(MeshBuilder& m, Color color) {
    m.Box({}, {0.6f, 0.15f, 0.38f}, color, 0.04f).OnBase();
    m.Box({-0.15f, 0.27f, 0}, {0.05f, 0.26f, 0.05f}, kSteel, 0);
    m.Sphere({-0.15f, 0.43f, 0}, 0.11f, kRed, 8);
    m.Disc({0.06f, 0.16f, -0.05f}, 0.06f, kYellow, 8).Repeat(2, {0.14f, 0, 0.08f});
}

void ShoppingBag(MeshBuilder& m, Color color) {
    m.Box({}, {0.44f, 0.38f, 0.2f}, color, 0).OnBase();
    // Lies just above the closed box and passes for the dark inside of the bag.
    m.Quad({0, 0.385f, 0}, {0.38f, 0.14f}, color.Darker(0.4f));
    m.Cylinder({0, 0.19f, 0}, 0.1f, 0.22f, kSnow, 8, 0).Turn(kFacingFront);
    Arch(m, {0, 0.38f, 0}, 0.11f, 0.025f, kSnow);
}

}  // namespace mall::models::wares
