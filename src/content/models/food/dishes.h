// What the food shops sell, each standing on its origin and of a size for a tray.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models::dishes {

void Receipt(MeshBuilder& m);
void SodaCup(MeshBuilder& m);

// The layers of a hamburger, from the bottom up. Each already lies at its height in the whole.
void BunHeel(MeshBuilder& m);
void Patty(MeshBuilder& m);
void BurgerToppings(MeshBuilder& m);
void BunCrown(MeshBuilder& m);
void Hamburger(MeshBuilder& m);
void TripleHamburger(MeshBuilder& m);

void FriesCarton(MeshBuilder& m);
void FriesInCarton(MeshBuilder& m);
void Fries(MeshBuilder& m);
// These two are white, for a fryer to colour: the given material does that, and the second of a drumstick's.
void LooseChips(MeshBuilder& m, int slot);
void RawDrumsticks(MeshBuilder& m);

void PizzaDough(MeshBuilder& m);
// Covers the dough.
void PizzaBaked(MeshBuilder& m);

void Bucket(MeshBuilder& m);
// Upright, with the bone on top.
void Drumstick(MeshBuilder& m);
void ChickenBucket(MeshBuilder& m);
void Coleslaw(MeshBuilder& m, Color bowl);

void Fish(MeshBuilder& m);
void Sushi(MeshBuilder& m);
void Mochi(MeshBuilder& m);
void NoodleBox(MeshBuilder& m);
void Ramen(MeshBuilder& m);

}  // namespace mall::models::dishes
