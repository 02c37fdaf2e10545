#pragma once

#include "engine/color.h"
#include "engine/scene/node.h"
#include "shops/doors/doors.h"

namespace mall::prefabs {

// Two glass leaves along X that part for anyone who comes near, from either side. They never stop anybody.
AutomaticDoor& AddSlidingDoor(Node& parent, Vec3 at, float width, Color frame);

}  // namespace mall::prefabs
