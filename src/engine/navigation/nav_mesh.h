// Where agents can walk, on any number of floors.
//
// A map calls NavMesh::Bake(root) once, as the last line of its scene function. The mesh is made from the colliders
// of the *finished* mall: those of shops that are not bought yet count too, active or not. Nothing is baked again
// during play, so no path ever goes stale and no counter appears on top of a customer. See NavRole for marking floors,
// and barriers that will go.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace mall {

class Node;

struct NavMeshSettings {
    // The mesh keeps this far from walls and edges, so a passage should be a metre wide or more.
    float agentRadius = 0.3f;
    float agentHeight = 1.6f;
    float stepHeight = 0.3f;
    float slopeLimit = 45;
    float cellSize = 0.15f;
};

enum class NavPathStatus {
    Complete,  // ends on the goal, which may be a step off the mesh, as a seat is
    Partial,   // ends as near to the goal as can be
    Invalid,   // the start or the goal is nowhere near the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // From the start to the end.
    std::vector<Vec3> corners;
    // The mesh's polygons along the way, for the agent that is given this path.
    std::vector<std::uint32_t> polygons;

    bool IsValid() const { return status != NavPathStatus::Invalid; }
};

class NavMesh {
public:
    // From the solid scenery on and below `root`. The mesh lasts as long as that node, and replaces any other.
    // Throws a WiringError if there is nothing to walk on.
    static void Bake(Node& root, const NavMeshSettings& settings = {});

    // The nearest point of the mesh, if there is one within the distance.
    static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
    static NavPath CalculatePath(Vec3 from, Vec3 to);

private:
    friend class Engine;

    // Walks the agents on by one frame of game time.
    static void Step();
};

}  // namespace mall
