/*
 * Builds kitchen equipment from primitive shapes, each function appending to the caller's
 * MeshBuilder. Appliances that move in use are split into functions that share one origin: Till,
 * TillDrawer, TillKeys and TillScreen fit together when placed at the same pose. Hand tools put
 * their origin where they are held or turned. Flat surfaces such as oil, soup or a hot plate lie a
 * few thousandths above the solid below them, since faces at equal depth would flicker.
 */
#include "content/models/food/appliances.h"

#include "content/models/palettes.h"

namespace mall::models::appliances {

using namespace paint;

void Worktop(MeshBuilder& m, Color front, Color trim) {
    const Vec3 size = kWorktopSize;
    m.Box({}, size - Vec3{0.12f, 0.1f, 0.12f}, front).OnBase();
    m.Box({0, size.y - 0.07f, 0}, WithY(size, 0.12f), trim);
    // Lies 0.008 above the trim slab, whose top is at 0.89, yet still 0.002 under the nominal
    // height, so a piece standing at 0.9 does not share its plane.
    m.Quad({0, size.y - 0.002f, 0}, Vec2(size.x, size.z) - 0.16f, kSnow);
    m.Box({0.62f, 0.42f, 0.05f - size.z / 2}, {1.08f, 0.56f, 0.05f}, front.Lighter(0.25f), 0).MirrorX();
    m.Box({0.25f, 0.55f, 0.01f - size.z / 2}, {0.2f, 0.05f, 0.05f}, trim, 0).MirrorX();
}

void Larder(MeshBuilder& m, Color color) {
    m.Box({-0.65f, 0, 0}, {1.2f, 1.9f, 1.1f}, kSnow, 0.12f).OnBase();
    m.Box({-0.65f, 1.02f, -0.55f}, {0.95f, 1.4f, 0.04f}, kGlass, 0).Glow();
    // Nine packets, centred on the glass in both directions. They lie in front of it because the
    // body is a closed box that would hide anything inside.
    m.Box({-0.95f, 0.6f, -0.57f}, {0.18f, 0.28f, 0.04f}, color, 0).Repeat(3, {0.3f, 0, 0}).Repeat(3, {0, 0.42f, 0});
    m.Box({0.7f, 0, 0}, {1.1f, 0.6f, 0.95f}, kWood).OnBase();
    m.Box({0.7f, 0.6f, 0.05f}, {0.85f, 0.4f, 0.7f}, kWood.Lighter(0.2f)).OnBase().Turn({0, 8, 0});
    m.Sphere({0.46f, 1.03f, -0.1f}, 0.13f, kRed, 6).Repeat(3, {0.24f, 0, 0});
    m.Sphere({0.55f, 1.04f, 0.2f}, 0.16f, kLime, 6).Repeat(2, {0.32f, 0, 0});
}

// ---- The till

void Till(MeshBuilder& m, Color body) {
    m.Box({}, {0.8f, 0.2f, 0.62f}, kSlate).OnBase();
    m.Box({0, 0.2f, 0}, {0.72f, 0.16f, 0.54f}, body).OnBase();
    m.Box({0, 0.46f, 0.2f}, {0.44f, 0.22f, 0.1f}, kInk, 0.03f);
    m.Box({0, 0.46f, 0.145f}, {0.34f, 0.12f, 0.02f}, kLime, 0).Glow();
}

void TillDrawer(MeshBuilder& m) {
    // Modelled shut: it spans 0.04 to 0.16 in height, inside the till's 0.2 base, with 0.02
    // showing at the front. The notes stay hidden until the drawer is moved along -Z.
    m.Box({0, 0.1f, -0.04f}, {0.68f, 0.12f, 0.58f}, kSteel, 0);
    m.Quad({-0.2f, 0.165f, -0.16f}, {0.16f, 0.26f}, kGreen).Repeat(3, {0.2f, 0, 0});
}

void TillKeys(MeshBuilder& m) {
    // Pressing lowers the key tops from 0.43 to 0.37, which still clears the till's body at 0.36.
    // The two repeats multiply to eight keys.
    m.Box({-0.21f, 0.39f, -0.17f}, {0.1f, 0.08f, 0.08f}, kSnow, 0)
        .Morph(0, {.move = {0, -0.06f, 0}})
        .Repeat(4, {0.14f, 0, 0})
        .Repeat(2, {0, 0, 0.14f});
}

void TillScreen(MeshBuilder& m) {
    m.Box({0, 0.62f, 0.17f}, {0.76f, 0.5f, 0.18f}, kInk).Turn({15, 0, 0});
    // Offset from the casing's centre by 0.025 up and 0.095 forward, which is 0.098 along the
    // normal of a face tilted by 15 degrees. The casing is 0.09 deep on that side, so both turns
    // must change together with this offset.
    m.Box({0, 0.645f, 0.075f}, {0.62f, 0.36f, 0.02f}, kSky, 0).Turn({15, 0, 0}).Glow();
}

// ---- Hot

void Griddle(MeshBuilder& m) {
    m.Box({}, {1.15f, 0.18f, 1}, kInk).OnBase();
    m.Quad({0, 0.185f, 0}, {0.98f, 0.82f}, kOrange).Glow();
    m.Box({-0.45f, 0.2f, 0}, {0.09f, 0.03f, 0.86f}, kInk, 0).Repeat(7, {0.15f, 0, 0});
    // The underside is at 0.22, just clear of the bars, whose tops are at 0.215.
    m.Cylinder({0.24f, 0.26f, 0.24f}, 0.19f, 0.08f, kDarkWood, 9).MirrorX();
}

void SauceBottle(MeshBuilder& m, Color sauce) {
    m.Cylinder({}, 0.1f, 0.36f, sauce, 8).OnBase();
    m.Cone({0, 0.36f, 0}, 0.07f, 0.015f, 0.16f, kSnow, 6).OnBase();
}

void OilWell(MeshBuilder& m) {
    // The tub stops 0.01 below the oil, so that the surface at kOilLevel is the one seen.
    m.Box({}, {1.05f, kOilLevel - 0.01f, 1}, kSlate).OnBase();
    m.Quad({0, kOilLevel, 0}, {0.88f, 0.82f}, kGold).Glow();
    m.Box({0, 0, 0.53f}, {1.05f, 0.7f, 0.14f}, kSteel).OnBase();
    m.Sphere({0.3f, 0.56f, 0.45f}, 0.055f, kRed, 5).Glow().MirrorX();
}

void FryerBasket(MeshBuilder& m) {
    // Centred on the origin, so the basket's floor is at the origin and the walls rise from there.
    // At 0.655 wide it fits the 0.88 of oil.
    m.Box({}, {0.62f, 0.03f, 0.58f}, kSlate, 0);
    m.Box({0.31f, 0.08f, 0}, {0.035f, 0.16f, 0.6f}, kSteel, 0).MirrorX();
    m.Box({0, 0.08f, 0.29f}, {0.64f, 0.16f, 0.035f}, kSteel, 0).MirrorZ();
    m.Tube({{0, 0.14f, -0.29f}, {0, 0.36f, -0.38f}, {0, 0.38f, -0.7f}}, 0.04f, kInk, 5);
}

void PizzaOven(MeshBuilder& m) {
    constexpr Color kBrick = Color::Hex(0xD9663F);
    m.Cylinder({}, 0.68f, 0.3f, kBrick.Darker(0.15f), 12).OnBase();
    m.Dome({0, 0.3f, 0}, 0.66f, kBrick, 10).Faceted();
    // Starts at 0.85, below the dome's surface of about 0.94 there, so the chimney has no gap
    // under it.
    m.Cylinder({0, 0.85f, 0.15f}, 0.15f, 0.4f, kSlate, 8).OnBase();
    // The same mouth is drawn twice: a yaw of 0 faces -Z and -90 faces +X, the side on which the
    // peel has its handle.
    for (const float yaw : {0.0f, -90.0f}) {
        m.Group({.turn = {0, yaw, 0}}, [&] {
            m.Box({0, 0.25f, -0.58f}, {0.78f, 0.5f, 0.26f}, kCream, 0.1f);
            m.Box({0, 0.22f, -0.7f}, {0.56f, 0.32f, 0.04f}, kYellow, 0).Fade(kRed).Glow();
        });
    }
}

void PizzaPeel(MeshBuilder& m) {
    m.Cylinder({0, 0.02f, 0}, 0.5f, 0.04f, kWood, 12, 0);
    m.Box({0.65f, 0.02f, 0}, {0.45f, 0.05f, 0.1f}, kWood, 0);
}

void Burner(MeshBuilder& m) {
    m.Box({}, {1.05f, 0.14f, 1}, kInk).OnBase();
    m.Cone({0.38f, 0.14f, 0}, 0.08f, 0, 0.22f, kYellow, 4).OnBase().Fade(kRed).Glow().Around(9);
}

void Wok(MeshBuilder& m) {
    // The profile climbs the outside to the rim at 0.48, then comes back down the inside to 0.14
    // on the axis. This gives the wall a thickness and leaves a hollow for the food.
    m.Lathe({}, {{0, 0}, {0.22f, 0.02f}, {0.42f, 0.14f}, {0.48f, 0.26f}, {0.44f, 0.26f}, {0.38f, 0.16f}, {0, 0.14f}},
            kSlate, 12);
    m.Box({0, 0.26f, -0.66f}, {0.09f, 0.07f, 0.42f}, kDarkWood, 0);
    m.Torus({0.12f, 0.19f, 0}, 0.14f, 0.04f, kYellow, 7).Around(4);
}

void StockPot(MeshBuilder& m) {
    m.Cylinder({}, 0.4f, 0.48f, kSteel, 12).OnBase();
    m.Disc({0, 0.485f, 0}, 0.33f, kGold, 12);
    m.Box({0.45f, 0.36f, 0}, {0.14f, 0.05f, 0.22f}, kInk, 0).MirrorX();
}

void Ladle(MeshBuilder& m) {
    // Turned over so that the bowl opens upwards, with the origin at the centre of its rim.
    m.Dome({}, 0.14f, kSlate, 8).Turn({180, 0, 0});
    m.Tube({{0.1f, 0, 0}, {0.3f, 0.5f, 0.1f}}, 0.03f, kDarkWood, 4);
}

// ---- Cold

void SodaFountain(MeshBuilder& m, Color body) {
    m.Box({0, 0, 0.3f}, {1.7f, 1.05f, 0.55f}, body).OnBase();
    m.Box({0, 0, -0.2f}, {1.6f, 0.05f, 0.6f}, kSlate, 0).OnBase();
    m.Box({0, 0.45f, 0.02f}, {1.45f, 0.7f, 0.04f}, kSnow, 0);
    m.Box({-0.5f, 0.82f, -0.1f}, {0.12f, 0.12f, 0.3f}, kInk, 0).Repeat(3, {0.5f, 0, 0});
    // These positions match the three nozzles above, which start at -0.5 and repeat every 0.5.
    // Change both together.
    const std::pair<float, Color> flavours[] = {{-0.5f, kOrange}, {0, kDarkWood}, {0.5f, kLime}};
    for (const auto& [x, color] : flavours) m.Cylinder({x, 1.05f, 0.27f}, 0.2f, 0.34f, color, 9).OnBase();
}

// Centred half its length below the origin, so the top stays put when the model is stretched in
// height.
void Stream(MeshBuilder& m, Color liquid) { m.Cylinder({0, -0.25f, 0}, 0.035f, 0.5f, liquid, 5, 0); }

void ChoppingBoard(MeshBuilder& m) { m.RoundedBox({0, 0.03f, 0}, {1.2f, 0.06f, 0.9f}, 0.12f, kWood); }

void Cabbages(MeshBuilder& m) {
    m.Sphere({0, 0.24f, 0}, 0.24f, kLime, 6).Faceted();
    m.Sphere({-0.3f, 0.2f, 0.24f}, 0.18f, kPurple, 6).Faceted();
    m.Cone({-0.25f, 0.12f, -0.26f}, 0.07f, 0, 0.45f, kOrange, 5).Turn({0, 0, 90});
}

void Cleaver(MeshBuilder& m) {
    m.Box({-0.12f, 0, 0}, {0.26f, 0.08f, 0.07f}, kInk, 0);
    m.Box({-0.48f, -0.07f, 0}, {0.48f, 0.24f, 0.04f}, kSnow, 0);
}

void Mallet(MeshBuilder& m) {
    m.Box({-0.4f, 0, 0}, {0.8f, 0.07f, 0.07f}, kDarkWood, 0);
    // The head is upright across the end of the handle, so a swing about the origin brings one of
    // its flat ends down.
    m.Cylinder({-0.8f, 0, 0}, 0.14f, 0.42f, kWood, 8);
}

void SushiRoll(MeshBuilder& m) {
    m.Cylinder({0, 0.13f, 0}, 0.13f, 0.8f, kGreen.Darker(0.6f), 9, 0).Turn({0, 0, 90});
    // Thinner but 0.06 longer than the wrapper, so the filling shows for 0.03 at both ends.
    m.Cylinder({0, 0.13f, 0}, 0.1f, 0.86f, kSnow, 9, 0).Turn({0, 0, 90});
}

void Mortar(MeshBuilder& m) {
    m.Cone({}, 0.32f, 0.45f, 0.36f, kDarkWood, 10).OnBase();
    m.Torus({0, 0.36f, 0}, 0.4f, 0.06f, kWood, 10);
    m.Dome({0, 0.35f, 0}, 0.32f, kPink.Lighter(0.6f), 9).Scale({1, 0.5f, 1});
}

}  // namespace mall::models::appliances
