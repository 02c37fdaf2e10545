/*
 * Builds the furniture and leftovers of a dining area from primitive shapes. Each function only
 * appends to the caller's MeshBuilder and keeps nothing between calls, so they may be called in
 * any order. Outer sizes come from the shared size constants, and DirtyDishes reuses Tray.
 */
#include "content/models/fittings/fittings.h"
#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

void DiningTable(MeshBuilder& m, Color trim) {
    const float width = kTableSize.x, height = kTableSize.y, depth = kTableSize.z;
    // The column ends at height - 0.1, inside the trim slab that spans height - 0.14 to height -
    // 0.02, so no gap shows.
    m.Lathe({}, {{0.36f, 0}, {0.34f, 0.06f}, {0.09f, 0.14f}, {0.09f, height - 0.1f}}, kSteel, 10);
    m.RoundedBox({0, height - 0.08f, 0}, {width, 0.12f, depth}, 0.3f, trim);
    m.RoundedBox({0, height - 0.02f, 0}, {width - 0.14f, 0.04f, depth - 0.14f}, 0.24f, kSnow);
}

void DiningChair(MeshBuilder& m, Color seat) {
    m.Box({0.2f, 0, 0.2f}, {0.07f, 0.4f, 0.07f}, kSteel, 0).OnBase().MirrorX().MirrorZ();
    // 0.43 plus half of 0.14 puts the sitting surface at 0.5.
    m.Box({0, 0.43f, 0}, {0.6f, 0.14f, 0.58f}, seat);
    m.Box({0, 0.76f, -0.33f}, {0.6f, 0.56f, 0.12f}, seat.Lighter(0.15f)).Turn({-8, 0, 0});
}

void Tray(MeshBuilder& m, Color color) {
    m.Box({}, kTraySize, color, 0.02f).OnBase();
    m.Quad({0, kTraySize.y + 0.005f, 0}, Vec2(kTraySize.x, kTraySize.z) - 0.16f, kCream);
}

void DirtyDishes(MeshBuilder& m) {
    m.Put({.scale = {0.75f, 1, 0.75f}}, Tray, kSlate);
    // Each dish sits 0.01 further along and 0.08 higher. The third is centred at (-0.08, 0.26), so
    // its rim at 0.295 lies just under the disc at 0.3.
    m.Cone({-0.1f, 0.1f, 0}, 0.12f, 0.2f, 0.07f, kSnow, 10).Repeat(3, {0.01f, 0.08f, 0});
    m.Disc({-0.08f, 0.3f, 0}, 0.12f, kWood, 7);
    m.Sphere({-0.05f, 0.32f, 0.03f}, 0.05f, kDarkWood, 4).Faceted();
    m.Cone({0.22f, 0.19f, 0.1f}, 0.06f, 0.09f, 0.26f, kRed, 7);
    m.Sphere({0.2f, 0.12f, -0.13f}, 0.08f, kYellow, 4).Faceted();
}

void Mess(MeshBuilder& m) {
    m.Disc({0.3f, 0.01f, -0.22f}, 0.13f, kDarkWood, 7);
    m.Disc({-0.36f, 0.01f, 0.16f}, 0.1f, kRed, 6);
    m.Tube({{0, 0.42f, 0.16f}, {0.06f, 0.54f, 0.2f}, {-0.05f, 0.68f, 0.12f}, {0.03f, 0.84f, 0.19f}}, 0.03f, kLime, 4)
        .Glow()
        .Around(3);
}

void WasteBin(MeshBuilder& m) {
    const float rim = kWasteBinSize.y - 0.1f;
    // 0.82 of the footprint, widened by 1.15 at the top, comes to 0.94, so the body stays under
    // the rim.
    m.Box({}, WithY(kWasteBinSize, rim) * Vec3{0.82f, 1, 0.82f}, kGreen).OnBase().Taper(1.15f);
    m.Box({0, rim, 0}, WithY(kWasteBinSize, 0.18f), kGreen.Lighter(0.3f));
    m.Quad({0, rim + 0.095f, 0}, {0.72f, 0.62f}, kInk);
    m.Box({0, rim + 0.4f, 0.5f}, {0.96f, 0.75f, 0.09f}, kGreen).Turn({15, 0, 0});
    m.Torus({0, 0.52f, -0.41f}, 0.17f, 0.045f, kSnow, 3).Turn({90, 0, 0});
}

}  // namespace mall::models
