// The furniture of the boutiques and the fitting rooms. Each takes the shop's own colour and a finish, which
// is what an upgrade changes.
#pragma once

#include "content/models/boutiques/wares.h"

namespace mall::models {

enum class Finish { Plain, Classic, Modern, Deluxe };

// In the shop's colour whatever the floor.
void ShopRug(MeshBuilder& m, Vec2 size, Color shop, Finish finish);

// ---- Boutiques

enum class Display { Rail, Steps, Upright };

// A rack full of one ware, in shades that begin with `color`. Blend shape 0 makes the goods hop.
inline constexpr Vec3 kDisplaySize{2.3f, 2, 1.1f};
void WareDisplay(MeshBuilder& m, Display display, Ware ware, Color color, Color shop, Finish finish);
// Stands in for a display that has not been bought yet.
void Deliveries(MeshBuilder& m, Color shop);

inline constexpr Vec3 kCashDeskSize{2.6f, 0.9f, 1};
void CashDesk(MeshBuilder& m, Color shop, Finish finish);
// Its three blend shapes light up the lines of the bill, one each.
void CashRegister(MeshBuilder& m);
void Scanner(MeshBuilder& m);

inline constexpr Vec3 kPlinthSize{1.7f, 0.7f, 1.2f};
void Plinth(MeshBuilder& m, Color shop, Finish finish);

// A small round stand on the shop floor, with one ware on it.
inline constexpr Vec3 kWareStandSize{0.8f, 0.45f, 0.8f};
void WareStand(MeshBuilder& m, Ware ware, Color color, Color shop, Finish finish);

// ---- Fitting rooms

// Open at the front and the top, with a mirror at the back.
inline constexpr Vec3 kCabinSize{2.1f, 1.9f, 2.2f};
inline constexpr float kCabinWall = 0.14f;
void Cabin(MeshBuilder& m, Color color, Finish finish);
// Across the front of a cabin, from the middle. Blend shape 0 draws it aside.
void Curtain(MeshBuilder& m, Color color);
// Hides whoever is changing.
void Cloud(MeshBuilder& m);

void FoldedClothes(MeshBuilder& m, Color color);

inline constexpr float kRailHeight = 1.6f;
void ClothesRail(MeshBuilder& m, float length, Color frame);

}  // namespace mall::models
