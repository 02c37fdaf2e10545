/*
 * Builds toilets, massage and vending machines and their supplies from primitive shapes. Each
 * function appends to the MeshBuilder it is given and shares no state with the others. Larger
 * models place smaller ones: Cubicle holds a ToiletBowl, and CanPack holds four DrinkCans.
 * MassageChair and Stock also define blend shape 0, through which a model moves or shrinks.
 */
#include "content/models/fittings/self_service.h"

#include "content/models/palettes.h"

namespace mall::models::self_service {

using namespace paint;

// ---- Toilets

void Cubicle(MeshBuilder& m, Color walls) {
    const float side = kCubicleSize.x / 2;
    m.Box({side, 0, 0}, {0.1f, kCubicleSize.y, kCubicleSize.z}, walls.Lighter(0.4f), 0.03f).OnBase().MirrorX();
    m.Box({side, 0, -kCubicleSize.z / 2}, {0.16f, kCubicleSize.y + 0.1f, 0.16f}, kSnow).OnBase().MirrorX();
    // The back of the tank is at 0.61 in the bowl's own space, so a move of 0.6 brings it about
    // level with the rear of the walls at 1.2.
    m.Put({.move = {0, 0, 0.6f}}, ToiletBowl);
}

void ToiletBowl(MeshBuilder& m) {
    m.Lathe({}, {{0.26f, 0}, {0.22f, 0.18f}, {0.38f, 0.42f}, {0, 0.42f}}, kSnow, 12);
    m.Disc({0, 0.43f, 0}, 0.28f, kWater, 12);
    // The ring's inner edge, 0.32 - 0.07 = 0.25, covers the edge of the water disc at 0.28.
    m.Torus({0, 0.45f, 0}, 0.32f, 0.07f, kWhite, 12);
    m.Box({0, 0.3f, 0.46f}, {0.8f, 0.7f, 0.3f}, kSnow, 0.08f).OnBase();
    m.Cylinder({0, 1.01f, 0.46f}, 0.07f, 0.04f, kSteel, 6, 0);
}

void CubicleDoor(MeshBuilder& m, Color color) {
    // Leaves 0.15 of play in the clear 2.1 between the walls. The panel is centred at -width / 2,
    // so its hinge edge lies on x = 0 and turning the model swings the door.
    const float width = kCubicleSize.x - 0.25f;
    m.Box({-width / 2, 0.75f, 0}, {width, 1.1f, 0.1f}, color);
    m.Cylinder({-width / 2, 0.85f, 0}, 0.22f, 0.14f, kSnow, 10, 0).Turn({90, 0, 0});
    m.Sphere({0.2f - width, 0.7f, 0.08f}, 0.07f, kGold, 5);
}

void PrivacyBlur(MeshBuilder& m) {
    m.Group({.turn = {-50, 0, 0}}, [&] { m.Tiles({}, {1.25f, 1}, 0.25f, kGlass, kPink.Lighter(0.6f)).Glow(); });
}

// ---- Machines

void MassageChair(MeshBuilder& m, Color leather) {
    m.Box({}, {1.2f, 0.3f, 1.3f}, kInk).OnBase();
    m.Box({0, 0.42f, -0.05f}, {1, 0.26f, 1.25f}, leather, 0.1f);
    m.Box({0.62f, 0.55f, 0}, {0.24f, 0.5f, 1.2f}, kCream, 0.1f).MirrorX();
    // The footrest, back and headrest all use shape 0, so that one weight reclines them together.
    // The base, seat and arms have no morph and stay put.
    m.Box({0, 0.3f, -0.82f}, {0.9f, 0.2f, 0.55f}, leather, 0.08f)
        .Turn({-45, 0, 0})
        .Morph(0, {{0, 0.12f, 0}, {35, 0, 0}});
    m.Box({0, 0.98f, 0.66f}, {1.05f, 1.15f, 0.28f}, leather, 0.12f)
        .Turn({20, 0, 0})
        .Morph(0, {{0, -0.38f, 0.12f}, {50, 0, 0}});
    // Turns by the same 50 degrees as the back but moves 0.12 lower and 0.28 further behind it.
    // That is about how far the turn carries a point this high on the back, so the headrest stays
    // in place on it.
    m.Box({0, 1.35f, 0.62f}, {0.6f, 0.3f, 0.18f}, kCream, 0.08f)
        .Turn({20, 0, 0})
        .Morph(0, {{0, -0.5f, 0.4f}, {50, 0, 0}});
}

void CashMachine(MeshBuilder& m, Color body) {
    const float front = -kMachineSize.z / 2;
    m.Box({}, kMachineSize, body, 0.12f).OnBase();
    m.Box({0, 1.45f, front}, {1.25f, 0.8f, 0.1f}, kInk);
    // The bezel, screen and green panel end 0.05, 0.06 and 0.07 before the front, so that no two
    // faces share a depth.
    m.Box({0, 1.45f, front - 0.05f}, {1.05f, 0.6f, 0.02f}, kSky, 0).Glow();
    m.Box({0, 1.45f, front - 0.06f}, {0.5f, 0.28f, 0.02f}, kGreen, 0).Glow();
    m.Box({0, 0.88f, front - 0.12f}, {1.35f, 0.14f, 0.4f}, kSteel);
    m.Box({-0.5f, 0.96f, front - 0.22f}, {0.1f, 0.04f, 0.08f}, kInk, 0)
        .Repeat(3, {0.14f, 0, 0})
        .Repeat(2, {0, 0, 0.13f});
}

void Banknotes(MeshBuilder& m) { m.Box({}, {0.45f, 0.04f, 0.28f}, kLime, 0).Repeat(3, {0.02f, 0.05f, 0}); }

void DrinkMachine(MeshBuilder& m, Color body) {
    const float front = -kMachineSize.z / 2;
    m.Box({}, kMachineSize, body, 0.12f).OnBase();
    m.Box({-0.18f, 1.25f, front}, {1, 1.2f, 0.04f}, kGlass, 0).Glow();
    const std::pair<float, Color> shelves[] = {{0.87f, kOrange}, {1.25f, kLime}, {1.63f, kPurple}};
    // Centred on the front face, so half of each can stands out of the solid body. Three at 0.32
    // apart run from -0.5 to 0.14, with their middle on the glass at -0.18.
    for (const auto& [height, color] : shelves)
        m.Cylinder({-0.5f, height, front}, 0.1f, 0.27f, color, 6, 0).Repeat(3, {0.32f, 0, 0});
    m.Box({0.55f, 1.1f, front}, {0.16f, 0.1f, 0.08f}, kYellow, 0).Glow().Repeat(4, {0, 0.18f, 0});
    m.Box({0, 0.35f, front}, {1.1f, 0.34f, 0.06f}, kInk, 0);
}

void DrinkCan(MeshBuilder& m) {
    m.Cylinder({}, 0.11f, 0.32f, kOrange, 8).OnBase();
    m.Disc({0, 0.325f, 0}, 0.085f, kSteel, 8);
}

// ---- Supplies

void PaperRoll(MeshBuilder& m) {
    m.Cylinder({}, 0.22f, 0.36f, kWhite, 12).OnBase();
    m.Disc({0, 0.365f, 0}, 0.08f, kDarkWood, 8);
    m.Box({0.12f, 0.18f, -0.21f}, {0.28f, 0.32f, 0.015f}, kSnow, 0);
}

void Battery(MeshBuilder& m) {
    m.Cylinder({}, 0.17f, 0.24f, kInk, 10).OnBase();
    // Overlaps the black part by 0.02 in height, and is 0.002 wider so that the two sides do not
    // coincide there.
    m.Cylinder({0, 0.22f, 0}, 0.172f, 0.14f, kLime, 10).OnBase();
    m.Cylinder({0, 0.36f, 0}, 0.06f, 0.05f, kSteel, 6, 0).OnBase();
}

void CashSack(MeshBuilder& m) {
    m.Lathe({}, {{0, 0}, {0.18f, 0.01f}, {0.23f, 0.12f}, {0.17f, 0.26f}, {0.06f, 0.32f}, {0.12f, 0.4f}, {0, 0.38f}},
            kWood, 9);
    m.Cylinder({0, 0.15f, -0.21f}, 0.09f, 0.04f, kGreen, 8, 0).Turn({90, 0, 0});
}

void CanPack(MeshBuilder& m) {
    m.Box({}, {0.48f, 0.16f, 0.46f}, kRed, 0.02f).OnBase();
    for (const float x : {-0.115f, 0.115f}) {
        for (const float z : {-0.11f, 0.11f}) m.Put({.move = {x, 0.03f, z}}, DrinkCan);
    }
}

void Stock(MeshBuilder& m, void (*supply)(MeshBuilder&)) {
    // The supply is built on its own first, so that one morph covers the finished model whatever
    // shapes it has. At full weight it is a hundredth of its size.
    MeshBuilder whole;
    supply(whole);
    m.Add({}, *whole.Build()).Morph(0, {.scale = Vec3(0.01f)});
}

}  // namespace mall::models::self_service
