// A thumb on the joystick. It finds the way on the navigation mesh, and tells the game nothing but where it presses.
#pragma once

#include <deque>

#include "engine/math.h"

namespace mall {

class Walker {
public:
    // Steers for one frame. True once the player is there, and the thumb is lifted.
    bool WalkTo(Vec3 goal);
    void LetGo();

    // Whether a press would reach the joystick, and the player would obey it.
    static bool CanSteer();

private:
    void Plan(Vec3 from, Vec3 goal);
    Vec3 Heading(Vec3 from);
    Vec3 AroundObstacles(Vec3 from, Vec3 heading);
    void Push(Vec3 heading);

    bool pressing_ = false;
    Vec3 goal_{0};
    std::deque<Vec3> corners_;
    double replanAt_ = 0;

    Vec3 lastSeenAt_{0};
    double progressCheckAt_ = 0;
    double sidestepUntil_ = 0;
    int sidesteps_ = 0;
};

}  // namespace mall
