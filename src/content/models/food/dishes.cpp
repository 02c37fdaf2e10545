/*
 * Builds the food, each dish from layers that already lie at their final height. That is why
 * Hamburger, Fries and ChickenBucket can simply call their parts one after another, and why a
 * half-made dish can be shown by drawing fewer of them. Food that changes colour while it cooks is
 * white and in a material slot the caller or function picks; the rest has its colours built in.
 * Drumstick, Chopsticks and Bowl in the unnamed namespace are shared by several dishes.
 */
#include "content/models/food/dishes.h"

#include "content/models/palettes.h"

namespace mall::models::dishes {

using namespace paint;

namespace {

constexpr Color kBun = Color::Hex(0xF2A845);
constexpr Color kMeat = Color::Hex(0x7A4326);
constexpr Color kCrust = Color::Hex(0xE8913A);

void Drumstick(MeshBuilder& m, Color meat, int slot) {
    // Only the meat goes into the slot. The bone stays outside it, so that a cooking material
    // leaves it white.
    m.Sphere({0, 0.1f, 0}, 0.085f, meat, 7).Scale({1, 1.3f, 1}).InSlot(slot);
    m.Cylinder({0, 0.24f, 0}, 0.022f, 0.12f, kSnow, 5, 0);
    m.Sphere({0.02f, 0.3f, 0}, 0.03f, kSnow, 4).MirrorX();
}

void Chopsticks(MeshBuilder& m, float height) {
    m.Box({0.08f, height, 0.04f}, {0.022f, 0.4f, 0.022f}, kDarkWood, 0)
        .Turn({15, 0, -35})
        .Repeat(2, {0.05f, 0, -0.03f});
}

void Bowl(MeshBuilder& m, float radius, Color color) {
    // The last point closes the bowl with a flat surface at 0.8 of the radius, and contents must
    // lie at or above it. A radius of 0.23 gives 0.184, and the soup of Ramen is at 0.187.
    m.Lathe({}, {{0, 0}, {radius / 2, 0}, {radius * 0.9f, radius * 0.4f}, {radius, radius * 0.8f}, {0, radius * 0.8f}},
            color, 12);
}

}  // namespace

void Receipt(MeshBuilder& m) {
    m.Box({}, {0.26f, 0.012f, 0.15f}, kWhite, 0);
    m.Quad({-0.07f, 0.008f, 0}, {0.02f, 0.1f}, kSlate).Repeat(3, {0.06f, 0, 0});
}

void SodaCup(MeshBuilder& m) {
    m.Cone({}, 0.09f, 0.125f, 0.32f, kBlue, 10).OnBase();
    // Widens with the cup at about 0.005 outside it: the cup measures 0.103 at the band's foot and
    // 0.112 at its top, against 0.108 and 0.117 here.
    m.Cone({0, 0.16f, 0}, 0.108f, 0.117f, 0.09f, kSnow, 10);
    m.Cylinder({0, 0.33f, 0}, 0.135f, 0.035f, kSnow, 10, 0);
    m.Tube({{0, 0.33f, 0}, {0.01f, 0.46f, 0}, {0.08f, 0.5f, 0}}, 0.018f, kRed, 4);
}

// ---- Hamburgers

void BunHeel(MeshBuilder& m) { m.Cylinder({0, 0.04f, 0}, 0.2f, 0.08f, kBun, 12); }

// Spans 0.08 to 0.15, from the top of the heel to the underside of the cheese. A change of
// thickness has to be carried through the layers above.
void Patty(MeshBuilder& m) { m.Cylinder({0, 0.115f, 0}, 0.215f, 0.07f, kMeat, 12); }

void BurgerToppings(MeshBuilder& m) {
    m.Box({0, 0.158f, 0}, {0.37f, 0.016f, 0.37f}, kYellow, 0).Turn({0, 45, 0});
    m.Cylinder({0.15f, 0.178f, 0}, 0.09f, 0.025f, kLime, 6, 0).Around(7);
    m.Cylinder({0, 0.205f, 0}, 0.2f, 0.035f, kRed, 12, 0);
}

void BunCrown(MeshBuilder& m) {
    m.Dome({0, 0.22f, 0}, 0.205f, kBun, 12).Scale({1, 0.7f, 1});
    // A seed at x = 0.1 meets the flattened dome at 0.22 + 0.7 * 0.179 = 0.345, where the surface
    // falls by about 21 degrees, hence the tilt.
    m.Box({0.1f, 0.345f, 0}, {0.035f, 0.012f, 0.018f}, kCream, 0).Turn({0, 20, -22}).Around(6);
}

void Hamburger(MeshBuilder& m) {
    for (const auto layer : {BunHeel, Patty, BurgerToppings, BunCrown}) layer(m);
}

void TripleHamburger(MeshBuilder& m) {
    // Less than the 0.14 that a patty and its toppings take up. The next patty starts at 0.19, so
    // it swallows nearly all of the narrower red slice below and the stack stays low. Only the
    // slice under the crown shows in full.
    constexpr float kStorey = 0.11f;
    BunHeel(m);
    for (const float storey : {0.0f, 1.0f, 2.0f}) {
        m.Put({.move = kUp * kStorey * storey}, Patty);
        m.Put({.move = kUp * kStorey * storey}, BurgerToppings);
    }
    // Two storeys and not three, since the first patty is at storey 0.
    m.Put({.move = kUp * kStorey * 2.0f}, BunCrown);
}

// ---- From the fryer

void FriesCarton(MeshBuilder& m) {
    m.Box({}, {0.22f, 0.22f, 0.13f}, kRed, 0.02f).OnBase().Taper(1.3f);
    m.Box({0, 0.1f, 0}, {0.255f, 0.05f, 0.16f}, kSnow, 0);
}

void FriesInCarton(MeshBuilder& m) {
    // The lower ends are near 0.16, below the carton's top at 0.22, so they stay hidden. The
    // second row leans the other way.
    m.Box({-0.09f, 0.28f, 0.03f}, {0.04f, 0.24f, 0.04f}, kYellow, 0).Turn({0, 0, 8}).Repeat(4, {0.06f, 0, 0});
    m.Box({-0.06f, 0.25f, -0.03f}, {0.04f, 0.2f, 0.04f}, kGold, 0).Turn({0, 0, -8}).Repeat(3, {0.06f, 0, 0});
}

void Fries(MeshBuilder& m) {
    FriesCarton(m);
    FriesInCarton(m);
}

void LooseChips(MeshBuilder& m, int slot) {
    m.Box({-0.2f, 0.04f, 0}, {0.07f, 0.07f, 0.42f}, kWhite, 0).Turn({0, 12, 0}).InSlot(slot).Repeat(5, {0.1f, 0, 0});
    // The upper chips lie across the lower ones, whose tops are at 0.075, where these begin before
    // their tilt.
    m.Box({0, 0.11f, -0.13f}, {0.42f, 0.07f, 0.07f}, kWhite, 0).Turn({0, 20, 8}).InSlot(slot).Repeat(3, {0, 0, 0.13f});
}

void RawDrumsticks(MeshBuilder& m) {
    // x also sets the yaw, about 15 degrees either way, so the three fan out. Slot 1 takes the
    // meat and leaves the bones in the default one.
    for (const float x : {-0.17f, 0.0f, 0.17f})
        m.Group({{x, 0.08f, -0.22f}, {65, x * 90, 0}, Vec3(1.5f)}, [&] { Drumstick(m, kWhite, 1); });
}

void Bucket(MeshBuilder& m) {
    m.Cone({}, 0.15f, 0.21f, 0.26f, kSnow, 12).OnBase();
    // The side widens by 0.06 over 0.26, a slope of 13 degrees, and the stripes lean by the same
    // angle to lie flat on it.
    m.Box({0.178f, 0.13f, 0}, {0.012f, 0.26f, 0.055f}, kOrange, 0).Turn({0, 0, -13}).Around(8);
    m.Torus({0, 0.26f, 0}, 0.205f, 0.02f, kOrange, 12);
    m.Disc({0, 0.262f, 0}, 0.2f, kMeat, 12);
}

void Drumstick(MeshBuilder& m) { Drumstick(m, kCrust.Darker(0.1f), 0); }

void ChickenBucket(MeshBuilder& m) {
    Bucket(m);
    for (const float side : {-1.0f, 0.0f, 1.0f}) {
        // Squaring side gives both outer pieces z = -0.03 and the middle one 0.05, while the turn
        // tips the outer two outwards. The lambda picks the overload by its argument, as the bare
        // name stands for two functions here.
        m.Group({.move = {side * 0.09f, 0.2f, side * side * -0.08f + 0.05f}, .turn = {0, 0, side * -25}},
                [&] { Drumstick(m); });
    }
}

void Fish(MeshBuilder& m) {
    m.Sphere({-0.04f, 0.1f, 0}, 0.12f, kCrust, 9).Scale({1.7f, 0.85f, 0.8f}).Fade(kGold);
    m.Extrude({0.13f, 0.1f, 0}, {{0, 0}, {0.16f, -0.1f}, {0.12f, 0}, {0.16f, 0.12f}}, 0.06f, kCrust.Darker(0.12f));
    m.Extrude({-0.06f, 0.18f, 0}, {{-0.06f, 0}, {0.1f, 0}, {0.07f, 0.08f}}, 0.03f, kCrust.Darker(0.12f));
    m.Sphere({-0.16f, 0.14f, 0.062f}, 0.02f, kInk, 4).MirrorZ();
}

// ---- The rest

void PizzaDough(MeshBuilder& m) { m.Cylinder({0, 0.02f, 0}, 0.24f, 0.04f, kCream, 14); }

void PizzaBaked(MeshBuilder& m) {
    // Wider and higher than the dough by 0.01, so it hides the dough when both are drawn at one
    // place.
    m.Cylinder({0, 0.025f, 0}, 0.25f, 0.05f, kYellow, 14, 0);
    m.Torus({0, 0.04f, 0}, 0.245f, 0.035f, kCrust, 14);
    m.Disc({0.135f, 0.055f, 0}, 0.045f, kRed, 7).Around(6);
    m.Disc({0, 0.055f, 0}, 0.045f, kRed, 7);
    m.Quad({0.07f, 0.056f, 0.04f}, {0.035f, 0.025f}, kGreen).Around(3);
}

void Coleslaw(MeshBuilder& m, Color bowl) {
    Bowl(m, 0.14f, bowl);
    m.Dome({0, 0.11f, 0}, 0.12f, kLime.Lighter(0.4f), 6).Scale({1, 0.6f, 1}).Faceted();
    m.Box({0.06f, 0.17f, 0}, {0.02f, 0.02f, 0.08f}, kOrange, 0).Turn({10, 30, 0}).Around(3);
}

void Sushi(MeshBuilder& m) {
    m.Box({}, {0.46f, 0.04f, 0.34f}, kWood, 0.01f).OnBase();
    m.Cylinder({-0.14f, 0.1f, 0.075f}, 0.068f, 0.12f, kSeaweed, 8, 0).Repeat(3, {0.14f, 0, 0});
    m.Disc({-0.14f, 0.162f, 0.075f}, 0.054f, kSnow, 8).Repeat(3, {0.14f, 0, 0});
    // Rice and fish lie 0.002 and 0.005 above the roll's top at 0.16, in that order, so that each
    // shows over the one below.
    m.Disc({-0.14f, 0.165f, 0.075f}, 0.025f, kSalmon, 6).Repeat(3, {0.14f, 0, 0});
    m.Box({0.11f, 0.07f, -0.09f}, {0.17f, 0.06f, 0.1f}, kSnow, 0.02f).MirrorX();
    m.Box({0.11f, 0.115f, -0.09f}, {0.2f, 0.035f, 0.11f}, kSalmon, 0.015f).MirrorX();
}

void Mochi(MeshBuilder& m) {
    m.Cylinder({0, 0.015f, 0}, 0.24f, 0.03f, kPurple, 12, 0);
    const std::pair<Vec3, Color> balls[] = {
        {{-0.1f, 0.1f, -0.06f}, kPink}, {{0.1f, 0.1f, -0.06f}, kLime.Lighter(0.3f)}, {{0, 0.12f, 0.1f}, kSnow}};
    for (const auto& [at, color] : balls) m.Sphere(at, 0.11f, color, 9).Scale({1, 0.8f, 1});
}

void NoodleBox(MeshBuilder& m) {
    m.Box({}, {0.24f, 0.26f, 0.24f}, kSnow, 0.015f).OnBase().Taper(1.4f);
    m.Box({0, 0.14f, 0}, {0.305f, 0.08f, 0.305f}, kRed, 0);
    m.Torus({0.06f, 0.27f, 0}, 0.07f, 0.028f, kNoodle, 7).Turn({20, 0, 15}).Around(3);
    m.Sphere({-0.05f, 0.31f, -0.06f}, 0.035f, kGreen, 4);
    Chopsticks(m, 0.36f);
}

void Ramen(MeshBuilder& m) {
    Bowl(m, 0.23f, kRed);
    m.Disc({0, 0.187f, 0}, 0.2f, kCrust, 12);
    m.Torus({0.04f, 0.19f, 0}, 0.08f, 0.02f, kNoodle, 7).Around(3);
    // Flattened to 0.026 high, it ends at 0.221, just under the yolk at 0.224.
    m.Dome({-0.1f, 0.195f, -0.07f}, 0.065f, kSnow, 7).Scale({1, 0.4f, 1});
    m.Disc({-0.1f, 0.224f, -0.07f}, 0.03f, kOrange, 6);
    m.Box({-0.05f, 0.24f, 0.15f}, {0.13f, 0.14f, 0.012f}, kSeaweed, 0).Turn({20, -15, 0});
    Chopsticks(m, 0.3f);
}

}  // namespace mall::models::dishes
