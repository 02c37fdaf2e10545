/*
 * Plans a walk over the map: it spreads grid points over the floor colliders, keeps those that the
 * navigation mesh can reach from the player, drops those near the exit and orders the rest
 * greedily by effort. PlanTour reads the player's and the exit's instances unchecked, so the scene
 * must be loaded first.
 */
#include "tour.h"

#include <algorithm>

#include "economy/maps/next_stage_changer.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"

namespace mall {
namespace {

constexpr float kSpacing = 7;  // the screen is about 10 m wide
constexpr float kExitMargin = 5;
constexpr float kMetresPerMetreClimbed = 100;

// The middles of the tiles that a floor divides into.
std::vector<Vec3> GridOver(const BoxCollider& floor) {
    const Vec3 size = floor.Size();
    // A side of 20 gives 20 / 7 = 2.86, so 3 tiles, with middles at 1/6, 1/2 and 5/6 of it. A side
    // under 3.5 rounds to none, and such a floor gets no points.
    const Vec3 tiles = glm::round(size / kSpacing);
    std::vector<Vec3> points;
    for (int x = 0; x < static_cast<int>(tiles.x); ++x) {
        for (int z = 0; z < static_cast<int>(tiles.z); ++z) {
            const Vec3 share((x + 0.5) / tiles.x, 1, (z + 0.5) / tiles.z);
            points.push_back(floor.node().TransformPoint(floor.Center() + (share - 0.5f) * size));
        }
    }
    return points;
}

std::vector<Vec3> StopsReachableFrom(Vec3 start) {
    std::vector<Vec3> stops;
    for (const Ref<BoxCollider> floor : Scene::FindAll<BoxCollider>()) {
        if (floor->navigation != NavRole::Floor) continue;
        for (const Vec3& point : GridOver(*floor)) {
            const NavPath path =
                NavMesh::CalculatePath(start, NavMesh::SamplePosition(point, kSpacing / 2).value_or(point));
            if (path.IsValid()) stops.push_back(path.corners.back());
        }
    }
    return stops;
}

}  // namespace

std::vector<Vec3> PlanTour() {
    Vec3 here = PlayerMovement::instance->Position();
    std::vector<Vec3> stops = StopsReachableFrom(here);
    std::erase_if(stops,
                  [](Vec3 stop) { return Distance(stop, NextStageChanger::instance->Position()) < kExitMargin; });

    const auto effort = [&](Vec3 stop) {
        return Distance(stop, here) + std::abs(stop.y - here.y) * kMetresPerMetreClimbed;
    };
    // The stop of least effort is swapped to the front of what is left, then becomes `here`, which
    // `effort` reads by reference. A climb of 3 m adds 300, so a stop 50 m away on the same level
    // goes first.
    for (auto next = stops.begin(); next != stops.end(); here = *next++) {
        std::iter_swap(next, std::ranges::min_element(next, stops.end(), {}, effort));
    }
    return stops;
}

}  // namespace mall
