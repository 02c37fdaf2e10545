// Toilets, massage seats, cash and drink machines, and what they are restocked with. Each faces -Z.
#pragma once

#include "engine/graphics/mesh_builder.h"

namespace mall::models::self_service {

// Two side walls this far apart, open to the front, with the bowl at the back.
inline constexpr Vec3 kCubicleSize{2.2f, 1.5f, 2.4f};
void Cubicle(MeshBuilder& m, Color walls);
void ToiletBowl(MeshBuilder& m);
// Reaches along -X from its hinge.
void CubicleDoor(MeshBuilder& m, Color color);
// Coarse squares in front of a sitter.
void PrivacyBlur(MeshBuilder& m);

// Its blend shape leans it back.
inline constexpr Vec3 kMassageChairSize{1.4f, 1, 1.4f};
void MassageChair(MeshBuilder& m, Color leather);

inline constexpr Vec3 kMachineSize{1.6f, 2, 1};
void CashMachine(MeshBuilder& m, Color body);
void Banknotes(MeshBuilder& m);
void DrinkMachine(MeshBuilder& m, Color body);
void DrinkCan(MeshBuilder& m);

void PaperRoll(MeshBuilder& m);
void Battery(MeshBuilder& m);
void CashSack(MeshBuilder& m);
void CanPack(MeshBuilder& m);
// A supply on show at a station. Its blend shape uses it up.
void Stock(MeshBuilder& m, void (*supply)(MeshBuilder&));

}  // namespace mall::models::self_service
