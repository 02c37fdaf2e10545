// Moving an upright capsule through solid scenery: short steps, each followed by a push out of whatever it sank into.
// A step that began clear and still ends wedged inside an upright face, as between two walls closer than the capsule
// is wide, is taken back, and the rest of the move is dropped: the slide ends where that step began. That holds for
// every move made through it: a walk, the step down after it, and a body's fall alike.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace mall {

// A face whose normal leans less than this is upright.
inline constexpr float kUprightNormalY = 1e-3f;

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

// Something in the way, with the height of its top.
struct Solid {
    Ref<Collider> collider;
    Shape shape;
    float top;
};

// The solid scenery within `area`, but for what hangs below `mover`, into `solids`, which it empties first. Several
// slides through one place can share it.
void GatherSolids(const Extent& area, const Node& mover, std::vector<Solid>& solids);

// Meets only `solids`, which must hold all within reach of the move.
Slide SlideCapsule(const Capsule& capsule, Vec3 motion, const Footing& footing, const std::vector<Solid>& solids);
// Whatever hangs below `mover` is not in its way.
Slide SlideCapsule(const Capsule& capsule, Vec3 motion, const Footing& footing, const Node& mover);

}  // namespace mall
