// What the boutiques sell. Each stands on its origin, faces -Z and is about 0.6 across, so that any of them fits a
// shelf, a rail or a customer's arms.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

using Ware = void (*)(MeshBuilder&, Color);

// Every garment is this tall, and hangs by its top.
inline constexpr float kGarmentHeight = 0.72f;

namespace wares {

// ---- Garments

void Tshirt(MeshBuilder& m, Color color);
void Jersey(MeshBuilder& m, Color color);
void Hoodie(MeshBuilder& m, Color color);
void Trousers(MeshBuilder& m, Color color);
void Shorts(MeshBuilder& m, Color color);
void Dress(MeshBuilder& m, Color color);
void Pyjamas(MeshBuilder& m, Color color);
void Robe(MeshBuilder& m, Color color);
void Coat(MeshBuilder& m, Color color);
void Swimsuit(MeshBuilder& m, Color color);

// ---- Shoes, hats and accessories

void Sneaker(MeshBuilder& m, Color color);
void Boot(MeshBuilder& m, Color color);
void Cap(MeshBuilder& m, Color color);
void SunHat(MeshBuilder& m, Color color);
void TopHat(MeshBuilder& m, Color color);
void Handbag(MeshBuilder& m, Color color);
void Backpack(MeshBuilder& m, Color color);
void Watch(MeshBuilder& m, Color color);
void Sunglasses(MeshBuilder& m, Color color);
void Necklace(MeshBuilder& m, Color color);
void Ring(MeshBuilder& m, Color color);

// ---- Cosmetics

void Perfume(MeshBuilder& m, Color color);
void Lotion(MeshBuilder& m, Color color);
void CreamJar(MeshBuilder& m, Color color);
void Lipstick(MeshBuilder& m, Color color);
void EyeShadow(MeshBuilder& m, Color color);
void NailPolish(MeshBuilder& m, Color color);

// ---- Sport and the sea

void Ball(MeshBuilder& m, Color color);
void DivingMask(MeshBuilder& m, Color color);
void Fins(MeshBuilder& m, Color color);
void AirTank(MeshBuilder& m, Color color);
void Surfboard(MeshBuilder& m, Color color);
void SwimRing(MeshBuilder& m, Color color);

// ---- Electronics

void Monitor(MeshBuilder& m, Color color);
void Tower(MeshBuilder& m, Color color);
void Keyboard(MeshBuilder& m, Color color);
void Phone(MeshBuilder& m, Color color);
void Laptop(MeshBuilder& m, Color color);
void Headphones(MeshBuilder& m, Color color);
void Gamepad(MeshBuilder& m, Color color);
void Handheld(MeshBuilder& m, Color color);
void ArcadeStick(MeshBuilder& m, Color color);

// What any of them leaves the shop in.
void ShoppingBag(MeshBuilder& m, Color color);

}  // namespace wares
}  // namespace mall::models
