// From colliders to a navigation mesh.
#pragma once

#include "engine/navigation/detour.h"
#include "engine/navigation/nav_mesh.h"

namespace mall {

// Null if there is nothing to walk on.
DetourPtr<dtNavMesh> BakeNavMesh(const Node& root, const NavMeshSettings& settings);

}  // namespace mall
