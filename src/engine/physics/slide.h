// Moving an upright capsule through solid scenery: short steps, each followed by a push out of whatever it sank into.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace mall {

// What counts as ground rather than wall.
struct Footing {
    float steepestSlope = 1;  // rise per metre
    float stepHeight = 0;
};

struct Slide {
    Capsule capsule;
    bool grounded = false;
    std::vector<Ref<Collider>> touched;
};

// Whatever hangs below `mover` is not in its way.
Slide SlideCapsule(const Capsule& capsule, Vec3 motion, const Footing& footing, const Node& mover);

}  // namespace mall
