/*
 * Builds the furniture of the shops and fitting rooms out of primitive shapes, with the front
 * towards negative z. A finish and the shop's colour are first turned into one set of materials,
 * which the pieces then share, so an upgrade recolours a piece without changing its form. Displays
 * fill their racks through one helper that sets three goods side by side and gives them the hop of
 * blend shape 0. Parts that touch differ by a centimetre or so, so that no two faces lie in one
 * plane.
 */
#include "content/models/boutiques/interior.h"

#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

struct Materials {
    Color frame, top, panel, desk;
};

// Plain leaves the switch and takes the return at the end. There is no default case, so a compiler
// can warn when a new finish has no materials.
Materials MaterialsOf(Finish finish, Color shop) {
    switch (finish) {
        case Finish::Plain: break;
        case Finish::Classic: return {kDarkWood, kWood, kCream, shop};
        case Finish::Modern: return {shop, kSnow, kSnow, kInk};
        case Finish::Deluxe: return {kGold, kSnow, shop.Darker(0.55f), shop.Darker(0.25f)};
    }
    return {shop.Darker(0.15f), kSnow, kSnow, shop};
}

// The first is the one that is sold; the others keep it company.
Color Shade(Color first, int index) {
    // Even places show the first colour and odd ones take the others in turn. With green first,
    // places 0 to 5 are green, yellow, green, purple, green, orange. Erasing can leave three
    // shades, so 5 is the highest index that is sure to exist.
    std::vector<Color> shades{kYellow, kGreen, kPurple, kOrange};
    std::erase(shades, first);
    return index % 2 == 0 ? first : shades[index / 2];
}

constexpr Pose kHop{.move = {0, 0.16f, 0}, .scale = Vec3(1.1f)};
constexpr float kGoodsApart = 0.72f;
// Towards the camera, which would otherwise see little more than their tops.
constexpr Vec3 kLeaningBack{22, 0, 0};

// The pose moves the middle of the row, and turns and scales each thing in it.
void Row(MeshBuilder& m, const Pose& pose, Ware ware, Color color, int firstShade) {
    for (const int place : {0, 1, 2}) {
        // The middle thing stands 0.03 nearer the front. Goods wider than the gap overlap, as a
        // T-shirt 0.76 wide does at scale 1.2, and the shift keeps their faces apart.
        const Vec3 at = pose.move + Vec3{kGoodsApart * float(place - 1), 0, place == 1 ? -0.03f : 0};
        m.Add(at, *Model(ware, Shade(color, firstShade + place))).Scale(pose.scale).Turn(pose.turn).Morph(0, kHop);
    }
}

void Rails(MeshBuilder& m, Ware ware, Color color, Color frame) {
    constexpr float kScale = 1.2f;
    // Garments have their origin at the hem, so the row is placed this far below the bar, measured
    // along the lean, for the tops to reach it.
    const Vec3 hemToHook = Euler(kLeaningBack) * kUp * kGarmentHeight * kScale;
    // The front row starts at shade 0 and the back row at 3, so the first colour alternates
    // between the rows like a chequerboard.
    for (int shade = 0; const Vec3& bar : {Vec3{0, 1.05f, -0.3f}, Vec3{0, 1.9f, 0.3f}}) {
        // The rail is modelled 1.6 high and stretched to the bar: by 1.9 / 1.6, about 1.19, for
        // the back one.
        m.Put({.move = Flattened(bar), .scale = {1, bar.y / kRailHeight, 1}}, ClothesRail, kDisplaySize.x, frame);
        Row(m, {bar - hemToHook - kForward * 0.08f, kLeaningBack, Vec3(kScale)}, ware, color, std::exchange(shade, 3));
    }
}

void Steps(MeshBuilder& m, Ware ware, Color color, const Materials& look) {
    for (const int step : {0, 1}) {
        const Vec3 top{0, 0.5f + 0.7f * float(step), 0.55f * float(step) - 0.28f};
        // The body ends 0.05 below the step's surface and the slab reaches 0.08 down, so they
        // overlap and leave no gap.
        m.Box(Flattened(top), {kDisplaySize.x - 0.1f, top.y - 0.05f, 0.52f}, look.frame, 0).OnBase();
        m.Box(top - kUp * 0.04f, {kDisplaySize.x, 0.08f, 0.58f}, look.top, 0);
        m.Box({0, top.y - 0.3f, top.z - 0.26f}, {kDisplaySize.x - 0.3f, 0.3f, 0.03f}, look.panel, 0);
        Row(m, {.move = top, .scale = Vec3(1.08f)}, ware, color, 3 * step);
    }
}

}  // namespace

void ShopRug(MeshBuilder& m, Vec2 size, Color shop, Finish finish) {
    const Color border = finish == Finish::Deluxe ? kGold : kSnow;
    // The three layers share a centre and each is 0.006 thicker than the one before, so each top
    // lies 0.003 above the last and the tops do not flicker. The border shows as a strip 0.1 wide.
    m.RoundedBox({}, {size.x, 0.04f, size.y}, 0.9f, shop.Lighter(0.25f));
    m.RoundedBox({}, {size.x - 0.4f, 0.046f, size.y - 0.4f}, 0.7f, border);
    m.RoundedBox({}, {size.x - 0.6f, 0.052f, size.y - 0.6f}, 0.6f, shop.Lighter(0.4f));
}

// ---- Boutiques

void WareDisplay(MeshBuilder& m, Display display, Ware ware, Color color, Color shop, Finish finish) {
    const Materials look = MaterialsOf(finish, shop);
    m.Box({}, WithY(kDisplaySize, 0.12f), look.top).OnBase();
    m.Box({0, 0, kDisplaySize.z / 2 - 0.03f}, {kDisplaySize.x, kDisplaySize.y, 0.06f}, look.panel, 0).OnBase();
    switch (display) {
        case Display::Rail: return Rails(m, ware, color, look.frame);
        case Display::Steps: return Steps(m, ware, color, look);
        case Display::Upright:
            m.Box({0, 0.3f, -0.2f}, {kDisplaySize.x, 0.36f, 0.1f}, look.frame, 0);
            return Row(m, {{0, 0.12f, -0.1f}, kLeaningBack / 2.0f, Vec3(2)}, ware, color, 0);
    }
}

void Deliveries(MeshBuilder& m, Color shop) {
    // The third box sits at 0.6, the height of the lower two, and bridges the gap between them.
    for (const Pose& box :
         {Pose{{-0.65f, 0, 0}, {0, 8, 0}}, Pose{{0.1f, 0, 0.05f}}, Pose{{-0.3f, 0.6f, 0}, {0, -14, 0}}}) {
        m.Group(box, [&] {
            m.Box({}, {0.7f, 0.6f, 0.7f}, kWood).OnBase();
            m.Box({}, {0.16f, 0.61f, 0.72f}, shop, 0).OnBase();
        });
    }
    m.Put({.move = {0.85f, 0, -0.05f}, .scale = Vec3(0.8f)}, PottedPlant, kSnow, kGreen);
}

void CashDesk(MeshBuilder& m, Color shop, Finish finish) {
    const Materials look = MaterialsOf(finish, shop);
    // The body is 0.78 high, which is just where the underside of the 0.12 thick top begins.
    m.Box({}, kCashDeskSize - 0.12f, look.desk).OnBase();
    m.Box({0, 0.3f, 0}, WithY(kCashDeskSize - 0.08f, 0.12f), finish == Finish::Plain ? kSnow : look.frame, 0);
    m.RoundedBox(kUp * (kCashDeskSize.y - 0.06f), WithY(kCashDeskSize, 0.12f), 0.2f, look.top);
    m.Put({.move = {-1, kCashDeskSize.y, 0.1f}, .turn = {0, -20, 0}}, wares::ShoppingBag, shop);
}

void CashRegister(MeshBuilder& m) {
    m.Box({}, {0.62f, 0.16f, 0.56f}, kSlate).OnBase();
    m.Group({.move = {0, 0.42f, 0}, .turn = {25, 0, 0}}, [&] {
        m.Box({}, {0.62f, 0.5f, 0.1f}, kInk, 0.03f);
        for (const int line : {0, 1, 2}) {
            // Each mark is 0.07 wide at the left. Its own blend shape moves it to the middle and
            // stretches it to 0.455, so the line seems to be written from its left end.
            m.Box({-0.2f, 0.13f - 0.13f * float(line), -0.05f}, {0.07f, 0.07f, 0.02f}, kLime, 0)
                .Glow()
                .Morph(line, {.move = {0.2f, 0, 0}, .scale = {6.5f, 1, 1}});
        }
    });
}

void Scanner(MeshBuilder& m) {
    m.Box({}, {0.1f, 0.26f, 0.1f}, kInk, 0).OnBase();
    m.Box({-0.05f, 0.3f, 0}, {0.26f, 0.13f, 0.16f}, kYellow, 0.03f);
    m.Box({-0.18f, 0.3f, 0}, {0.03f, 0.08f, 0.12f}, kRed, 0).Glow();
}

void Plinth(MeshBuilder& m, Color shop, Finish finish) {
    const Materials look = MaterialsOf(finish, shop);
    m.RoundedBox(kUp * (kPlinthSize.y / 2 - 0.05f), kPlinthSize - 0.12f, 0.5f, look.frame);
    m.RoundedBox(kUp * (kPlinthSize.y - 0.06f), WithY(kPlinthSize, 0.12f), 0.55f, look.top);
    m.Cylinder({0, 1.5f, kPlinthSize.z / 2}, 1.05f, 0.06f, look.frame, 20, 0).Turn({90, 0, 0});
    // A disc faces up until it is turned. It lies 0.01 in front of the round board behind it,
    // which would otherwise hide it.
    m.Disc({0, 1.5f, kPlinthSize.z / 2 - 0.04f}, 0.94f, kCream, 20).Turn({-90, 0, 0}).Glow();
}

void WareStand(MeshBuilder& m, Ware ware, Color color, Color shop, Finish finish) {
    const Materials look = MaterialsOf(finish, shop);
    const float radius = kWareStandSize.x / 2;
    m.Cone({}, radius, radius * 0.8f, kWareStandSize.y, look.frame, 12).OnBase();
    m.Cylinder(kUp * kWareStandSize.y, radius + 0.1f, 0.08f, look.top, 12, 0);
    m.Put({kUp * (kWareStandSize.y + 0.06f), kLeaningBack / 2.0f, Vec3(1.4f)}, ware, color);
}

// ---- Fitting rooms

void Cabin(MeshBuilder& m, Color color, Finish finish) {
    const Materials look = MaterialsOf(finish, color);
    const Vec3 half = kCabinSize / 2.0f;
    m.Box({half.x, 0, 0}, {kCabinWall, kCabinSize.y, kCabinSize.z}, look.top).OnBase().MirrorX();
    m.Box({half.x, kCabinSize.y, 0}, {0.22f, 0.12f, kCabinSize.z + 0.1f}, look.frame).MirrorX();
    // The back stands 0.3 higher than the side walls.
    m.Box({0, 0, half.z}, {kCabinSize.x, kCabinSize.y + 0.3f, kCabinWall}, look.panel).OnBase();
    m.Box({0, 1.25f, half.z - 0.1f}, {1.2f, 1.6f, 0.08f}, look.frame);
    m.Box({0, 1.25f, half.z - 0.13f}, {1, 1.4f, 0.06f}, kSnow, 0).Fade(kSky).Glow();
    m.Disc(kUp * 0.03f, 0.75f, color, 16);
    m.Tube({{-half.x, kCabinSize.y - 0.3f, -half.z}, {half.x, kCabinSize.y - 0.3f, -half.z}}, 0.05f, look.frame);
}

void Curtain(MeshBuilder& m, Color color) {
    constexpr int kPleatsASide = 4;
    // The opening between the walls is 1.96 wide, so each of the eight pleats gets 0.245.
    constexpr float kPleat = (kCabinSize.x - kCabinWall) / (2 * kPleatsASide), kGathered = 0.3f;
    for (int pleat = -kPleatsASide; pleat < kPleatsASide; ++pleat) {
        const float x = (float(pleat) + 0.5f) * kPleat;
        // The distance from a pleat to the wall on its own side. The half added above keeps x off
        // zero, so each pleat has a side.
        const float toWall = std::copysign(kPleatsASide * kPleat, x) - x;
        // The radius is more than half a pleat, so neighbours overlap without slits. The remainder
        // of a negative odd number is -1, which still counts as true, so the colours alternate
        // across the middle.
        m.Cylinder({x, 0.88f, 0}, kPleat * 0.62f, 1.36f, pleat % 2 ? color : color.Lighter(0.25f), 6, 0)
            .Scale({1, 1, 0.6f})
            .Morph(0, {.move = {toWall * (1 - kGathered), 0, 0}, .scale = {0.45f, 1, 1}});
    }
}

void Cloud(MeshBuilder& m) {
    m.Sphere({0, 1.3f, 0}, 0.62f, kSnow, 10);
    m.Sphere({0.45f, 1.05f, 0}, 0.42f, kSnow, 8).Fade(kPink.Lighter(0.5f)).Around(6);
}

void FoldedClothes(MeshBuilder& m, Color color) {
    for (const int layer : {0, 1, 2}) {
        m.Box(kUp * (0.06f + 0.12f * float(layer)), {0.46f, 0.12f, 0.4f}, Shade(color, layer), 0.04f)
            .Turn({0, 9 * float(layer - 1), 0});
    }
}

void ClothesRail(MeshBuilder& m, float length, Color frame) {
    // The inset keeps the thickness of the tube within the length asked for.
    const float end = length / 2 - 0.05f;
    m.Tube({{-end, 0, 0}, {-end, kRailHeight, 0}, {end, kRailHeight, 0}, {end, 0, 0}}, 0.045f, frame);
}

}  // namespace mall::models
