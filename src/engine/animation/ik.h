// Inverse kinematics for figures of rigid parts: a limb swings at its root to point at its goal, and the head turns.
#pragma once

#include <array>

#include "engine/math.h"
#include "engine/ref.h"

namespace mall {

class Node;

enum class IkGoal { RightHand, LeftHand, RightFoot, LeftFoot };

struct IkRig {
    struct Limb {
        Ref<Node> root;  // shoulder or hip
        Ref<Node> tip;   // hand or foot, below the root

        // The goal, in the world. A weight of 0 leaves the animation alone.
        Vec3 position;
        Quat rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    std::array<Limb, 4> limbs;
    Ref<Node> head;
    Vec3 lookAtPosition;
    float lookAtWeight = 0;

    Limb& operator[](IkGoal goal) { return limbs[static_cast<int>(goal)]; }

    // Works on a fresh pose: the joints it turns must be ones that the clips set.
    void Solve() const;
};

}  // namespace mall
