/*
 * Answers path queries on the baked mesh and moves the busy agents over it with Detour's crowd.
 * FindPath joins a polygon search to a string of corners, and JoinCrowd hands such a path to the
 * crowd as it is. Step first drops the agents that have stopped, then for each piece of the frame
 * lets the agents prepare, updates the crowd, and lets them follow it.
 */
#include "engine/navigation/nav_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>

#include <DetourNode.h>

namespace mall {
namespace {

constexpr int kSearchNodes = 16384;
// The crowd has room for 256 polygons of a path.
constexpr int kLongestPath = 255;
// A goal this near the mesh counts as reached by it: the agent steps off for the rest.
constexpr float kStepOffMesh = 0.75f;
// Longer frames are cut into pieces, or agents would overshoot their corners.
constexpr float kLongestStep = 0.05f;

constexpr float kNeighbourRangeInRadii = 6;
constexpr float kShortcutRange = 10;
// Not zero, which Detour would divide by.
constexpr float kSqueezedRadius = 0.01f;

// The pattern of velocities that an agent tries, for each AvoidanceQuality.
struct Sampling {
    unsigned char directions, rings, refinements;
};
// Indexed by the value of AvoidanceQuality, so the order must match. The entry for None stays
// empty, as Tune turns avoidance off for it.
constexpr std::array<Sampling, 5> kSamplings{{{}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}}};

}  // namespace

NavWorld::NavWorld(DetourPtr<dtNavMesh> mesh, float agentRadius)
    : mesh_(std::move(mesh)),
      query_((RouteNavigationAllocations(), Made(dtAllocNavMeshQuery()))),
      crowd_(Made(dtAllocCrowd())) {
    if (dtStatusFailed(query_->init(mesh_.get(), kSearchNodes)) ||
        !crowd_->init(kCrowdCapacity, 2 * agentRadius, mesh_.get())) {
        throw std::bad_alloc();
    }
    for (int quality = 0; quality < std::ssize(kSamplings); ++quality) {
        // Starts from the crowd's own defaults, which stay in force for the weights not set here.
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(quality);
        params.velBias = 0.5f;
        params.horizTime = 1;
        params.adaptiveDivs = kSamplings[quality].directions;
        params.adaptiveRings = kSamplings[quality].rings;
        params.adaptiveDepth = kSamplings[quality].refinements;
        crowd_->setObstacleAvoidanceParams(quality, &params);
    }
}

void NavWorld::OnDestroy() {
    for (const auto agent : busy_) {
        if (agent) agent->ResetPath();
    }
}

std::optional<NavPoint> NavWorld::Nearest(Vec3 point, Vec3 reach) const {
    NavPoint nearest;
    query_->findNearestPoly(Floats(point), Floats(reach), &filter_, &nearest.polygon, Floats(nearest.position));
    // Detour picks polygons by whether their bounds touch the box, so the nearest point may still
    // lie outside it; each axis is checked against the reach.
    if (nearest.polygon == 0 || glm::any(glm::greaterThan(glm::abs(nearest.position - point), reach))) return {};
    return nearest;
}

Vec3 NavWorld::ClosestOn(dtPolyRef polygon, Vec3 point) const {
    Vec3 closest = point;
    query_->closestPointOnPoly(polygon, Floats(point), Floats(closest), nullptr);
    return closest;
}

std::vector<Vec3> NavWorld::Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const {
    // Room for both ends and a turn at each polygon, so no corner is cut off. A failed query
    // leaves the count at 0 and the result empty.
    std::vector<Vec3> corners(polygons.size() + 2);
    int count = 0;
    query_->findStraightPath(Floats(from), Floats(to), polygons.data(), static_cast<int>(polygons.size()),
                             Floats(corners.front()), nullptr, nullptr, &count, static_cast<int>(corners.size()));
    corners.resize(count);
    return corners;
}

std::vector<dtPolyRef> NavWorld::Search(const NavPoint& start, const NavPoint& goal) const {
    std::array<dtPolyRef, kLongestPath> polygons{};
    int count = 0;
    query_->findPath(start.polygon, goal.polygon, Floats(start.position), Floats(goal.position), &filter_,
                     polygons.data(), &count, kLongestPath);
    return {polygons.begin(), polygons.begin() + count};
}

// A failed search has been everywhere that can be reached. Detour's own pick among those polygons goes by the middles
// of their edges, which on an open floor is metres off.
NavPoint NavWorld::NearestSearched(Vec3 goal) const {
    // Reads the nodes that the last Search left in the query, so it must run before another Search
    // clears them.
    const dtNodePool& searched = *query_->getNodePool();
    NavPoint best{Vec3(std::numeric_limits<float>::infinity())};
    // Detour numbers its nodes from 1 and keeps 0 for none.
    for (int i = 1; i <= searched.getNodeCount(); ++i) {
        const dtPolyRef polygon = searched.getNodeAtIdx(i)->id;
        const Vec3 closest = ClosestOn(polygon, goal);
        if (Distance(closest, goal) < Distance(best.position, goal)) best = {closest, polygon};
    }
    return best;
}

NavPath NavWorld::FindPath(Vec3 from, Vec3 to) const {
    const auto start = Nearest(from);
    const auto goal = Nearest(to);
    if (!start || !goal) return {};

    NavPath path{.status = NavPathStatus::Partial, .polygons = Search(*start, *goal)};
    // The goal was not reached, so the path is searched again, to the point nearest to it among
    // the polygons visited.
    if (!path.polygons.empty() && path.polygons.back() != goal->polygon) {
        path.polygons = Search(*start, NearestSearched(goal->position));
    }
    if (path.polygons.empty()) return {};

    const Vec3 end = ClosestOn(path.polygons.back(), goal->position);
    path.corners = Corners(start->position, end, path.polygons);
    if (path.corners.empty()) return {};

    // Measured on the flat, so height does not count. A seat 0.5 m beyond the edge of the mesh is
    // reached by one more corner; for a goal 1 m beyond, a path found is partial and ends at the
    // edge.
    if (path.polygons.back() == goal->polygon && Length(Flattened(to - end)) <= kStepOffMesh) {
        path.status = NavPathStatus::Complete;
        const Vec3 exact = WithY(to, end.y);
        if (exact != path.corners.back()) path.corners.push_back(exact);
    }
    return path;
}

void NavWorld::Step(float seconds) {
    DropIdleAgents();
    if (busy_.empty()) return;

    // A frame of 0.12 s makes 3 pieces of 0.04 s, and one of no length makes none.
    const float pieces = std::ceil(seconds / kLongestStep);
    for (int piece = 0; piece < static_cast<int>(pieces); ++piece) {
        for (const auto agent : busy_) agent->BeforeCrowdMoves();
        crowd_->update(seconds / pieces, nullptr);
        for (const auto agent : busy_) agent->AfterCrowdMoves(seconds / pieces);
    }
}

void NavWorld::DropIdleAgents() {
    std::erase_if(busy_, [](Ref<NavAgent> agent) {
        // With world_ cleared, the agent's next Enter lists it again. Unlisting waits for the
        // start of a Step, so agents that stop during the loops there do not change the list being
        // walked.
        if (agent && !agent->IsBusy()) agent->world_ = nullptr;
        return !agent || !agent->IsBusy();
    });
}

// The crowd is handed a finished path. Its own planner would spread the search over several frames, and not tell a
// goal that is far from one that is out of reach.
std::optional<int> NavWorld::JoinCrowd(const NavPath& path, Vec3 velocity) {
    // Zeroes will do for now, as BeforeCrowdMoves calls Tune ahead of the next update.
    const dtCrowdAgentParams untuned{};
    const Vec3 start = path.corners.front();
    const int slot = crowd_->addAgent(Floats(start), &untuned);
    if (slot < 0) return std::nullopt;

    dtCrowdAgent& member = *crowd_->getEditableAgent(slot);
    // The path's last corner may be a step off the mesh, but the corridor's target has to be on
    // it.
    const Vec3 end = ClosestOn(path.polygons.back(), path.corners.back());
    // addAgent looks up a polygon near the start by itself and may settle on another one. The
    // path's own polygons and positions replace what it found.
    member.corridor.reset(path.polygons.front(), Floats(start));
    member.corridor.setCorridor(Floats(end), path.polygons.data(), static_cast<int>(path.polygons.size()));
    member.state = DT_CROWDAGENT_STATE_WALKING;
    // A valid target tells the crowd that there is nothing left to plan.
    member.targetState = DT_CROWDAGENT_TARGET_VALID;
    member.targetRef = path.polygons.back();
    std::copy_n(Floats(start), 3, member.npos);
    std::copy_n(Floats(end), 3, member.targetPos);
    std::copy_n(Floats(WithY(velocity, 0)), 3, member.vel);
    return slot;
}

void NavWorld::Tune(int slot, const NavAgent& agent, AvoidanceQuality avoidance) {
    constexpr unsigned char kFollowPath = DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    constexpr unsigned char kMindOthers = kFollowPath | DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE;
    // An agent that sees no neighbours is not pushed by them either.
    const bool avoids = avoidance != AvoidanceQuality::None;
    crowd_->getEditableAgent(slot)->params = {
        .radius = avoids ? agent.radius : kSqueezedRadius,
        .height = agent.height,
        .maxAcceleration = agent.acceleration,
        .maxSpeed = agent.speed,
        .collisionQueryRange = avoids ? agent.radius * kNeighbourRangeInRadii : 0,
        .pathOptimizationRange = kShortcutRange,
        .updateFlags = avoids ? kMindOthers : kFollowPath,
        .obstacleAvoidanceType = static_cast<unsigned char>(avoidance),
    };
}

CrowdStep NavWorld::StepOf(int slot) const {
    const dtCrowdAgent& member = *crowd_->getAgent(slot);
    const Vec3 position = ToVec3(member.npos);
    // dvel is the velocity wanted before avoidance, so the heading keeps to the path even while
    // others force the agent aside. With one corner left or none, the way to the target is
    // straight.
    return {.position = position,
            .heading = Normalized(ToVec3(member.dvel)),
            .straightToEnd = member.ncorners <= 1 ? Distance(position, ToVec3(member.targetPos))
                                                  : std::numeric_limits<float>::infinity()};
}

float NavWorld::DistanceLeft(int slot, Vec3 pathEnd) const {
    const dtPathCorridor& corridor = crowd_->getAgent(slot)->corridor;
    const std::span polygons(corridor.getPath(), corridor.getPathCount());
    Vec3 at = ToVec3(corridor.getPos());
    float distance = 0;
    for (const Vec3& corner : Corners(at, ToVec3(corridor.getTarget()), polygons)) {
        // Adds the stretch from the last place to this corner and moves on to it. Stretches of 3 m
        // and 4 m, with 0.5 m off the mesh added below, give 7.5 m.
        distance += Distance(std::exchange(at, corner), corner);
    }
    return distance + Distance(at, pathEnd);
}

}  // namespace mall
