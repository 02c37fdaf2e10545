#pragma once

#include <vector>

#include "engine/math.h"

namespace mall {

// The stops of a walk from where the player stands that brings all of the map on screen, storey by storey.
// None is near the exit.
std::vector<Vec3> PlanTour();

}  // namespace mall
