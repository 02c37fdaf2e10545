// The equipment of a kitchen. Unless said otherwise a piece stands on a worktop and faces -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models::appliances {

// These two stand on the floor.
inline constexpr Vec3 kWorktopSize{2.7f, 0.9f, 1.3f};
void Worktop(MeshBuilder& m, Color front, Color trim);
void Larder(MeshBuilder& m, Color color);

void Till(MeshBuilder& m, Color body);
void TillDrawer(MeshBuilder& m);
// Its blend shape presses the keys.
void TillKeys(MeshBuilder& m);
void TillScreen(MeshBuilder& m);

void Griddle(MeshBuilder& m);
void SauceBottle(MeshBuilder& m, Color sauce);
// A tub of oil, with its surface at this height.
inline constexpr float kOilLevel = 0.3f;
void OilWell(MeshBuilder& m);
void FryerBasket(MeshBuilder& m);
// Open to the front, and to the right for the peel.
void PizzaOven(MeshBuilder& m);
void PizzaPeel(MeshBuilder& m);
void SodaFountain(MeshBuilder& m, Color body);
// Hangs from its origin.
void Stream(MeshBuilder& m, Color liquid);

void ChoppingBoard(MeshBuilder& m);
void Cabbages(MeshBuilder& m);
// These two turn about the end of the handle, and reach along -X.
void Cleaver(MeshBuilder& m);
void Mallet(MeshBuilder& m);
void SushiRoll(MeshBuilder& m);
void Mortar(MeshBuilder& m);
void Burner(MeshBuilder& m);
void Wok(MeshBuilder& m);
void StockPot(MeshBuilder& m);
void Ladle(MeshBuilder& m);

}  // namespace mall::models::appliances
