// The meshes of a person, each with its joint at the origin and facing +Z. Equal looks share them.
#pragma once

#include "content/models/people/looks.h"
#include "engine/graphics/mesh.h"

namespace mall::models {

// Toy proportions: the head is nearly half the height.
inline constexpr float kLegLength = 0.46f;
inline constexpr float kTorsoHeight = 0.52f;
inline constexpr float kArmLength = 0.38f;
inline constexpr float kHeadRadius = 0.36f;
inline constexpr Vec3 kHeadCentre{0, 0.32f, 0};  // from the neck

MeshPtr HeadMesh(const Face& face);
MeshPtr TorsoMesh(const Outfit& outfit);
MeshPtr ArmMesh(const Outfit& outfit, Color skin);
MeshPtr LegMesh(const Outfit& outfit, Color skin);

}  // namespace mall::models
