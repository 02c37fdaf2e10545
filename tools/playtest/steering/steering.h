// Steering as a thumb does it: no path, only a direction held on the joystick. From points on a grid over the walkable
// floor of the map that is loaded, the player is pushed each way in turn, and every time it stands still where it could
// have gone on is counted.
//
// The world holds still meanwhile: the player is stepped by hand, so that no customer moves, no trigger fires and no
// game time passes. The player ends where it stood.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace mall {

struct SteeringOptions {
    float spacing = 1.5f;  // metres between points of the grid
    int directions = 16;
    // Only points that this accepts; all of them if it is empty.
    std::function<bool(Vec3)> where;
};

struct StuckTrial {
    Vec3 from;
    float degrees = 0;  // of the finger on the screen, clockwise from straight up
    Vec3 stoodAt;
    float openDegrees = 0;              // of a direction, near the finger's, that was open there
    std::vector<std::string> touching;  // what it stood against
};

// The deepest that the player sank into solid scenery other than the ground it stood on.
struct Sinking {
    float depth = 0;
    Vec3 at;
    std::string into;
};

struct SteeringReport {
    int points = 0;
    int unfit = 0;  // points of the grid left out because the player does not fit there
    int trials = 0;
    std::vector<StuckTrial> stuck;
    Sinking deepest;

    // Never stuck, and never further into a table, a chair or a wall than the slide leaves it.
    bool Passed() const;
    std::string Describe() const;
};

// A walk at an end of an escalator that ended standing still on the floor before it, where nothing at the player's
// feet was in its way, or in the pocket beside it against something other than the wall it passes through.
struct StoppedApproach {
    Vec3 from;
    float degrees = 0;  // off the way onto the escalator, to the right
    Vec3 stoodAt;
    std::vector<std::string> touching;  // what stopped it
};

struct ApproachReport {
    int escalators = 0;
    int ends = 0;  // the foot, and the top where a storey lies there
    int approaches = 0;
    int unfit = 0;  // starting points where the player does not fit
    std::vector<StoppedApproach> stopped;

    bool Passed() const { return stopped.empty(); }
    std::string Describe() const;
};

class SteeringTest {
public:
    // Seconds that each direction is held.
    static constexpr int kStepsHeld = 50;
    // The player is stuck if it covers less than a fifth of its speed over this many steps...
    static constexpr int kStepsWatched = 25;
    static constexpr float kLeastPartOfSpeed = 0.2f;
    // ...while some direction at most this far from the finger's is open for a step.
    static constexpr float kNearDegrees = 60;
    // A slide into a tight corner may leave the player touching a side a hair deep; anything more is going into it.
    static constexpr float kMostSinking = 0.01f;

    // The player must be free to walk.
    static SteeringReport Run(const SteeringOptions& options = {});

    // Escalators are walked at from this far out on the floor in front of either end, clear of what stands beside
    // them...
    static constexpr float kApproachDistance = 4;
    // ...from points this far apart, across the escalator and this far beyond either side of it...
    static constexpr float kApproachSpacing = 0.4f;
    static constexpr float kApproachBeside = 1.6f;
    // ...in directions this many degrees apart, up to the last one off the way onto it.
    static constexpr float kApproachStepDegrees = 5;
    static constexpr float kApproachWidestDegrees = 85;
    // The thumb is held until the player has had time to walk the slanted way to the end's line and a little further.
    static constexpr float kApproachOvershoot = 1;
    // Within this of an end and this far beside the escalator, against the wall it passes through, only that wall may
    // stop the player, and only where it holds the feet too: what stands there must leave the player the width of its
    // body to walk out along the wall.
    static constexpr float kPocketDepth = 1.3f;
    static constexpr float kPocketWidth = 1.2f;

    // At the foot and at the top of every escalator of the map, the thumb held towards it in turn from each starting
    // point on the floor there. The player must be free to walk.
    static ApproachReport ApproachEscalators();

    // The standing points of the walkable floor, on every storey.
    static std::vector<Vec3> Grid(float spacing);
};

}  // namespace mall
