// A baked mesh with the crowd that walks on it: everything that speaks Detour. The game does not use this directly.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/detour.h"
#include "engine/navigation/nav_agent.h"

namespace mall {

struct NavPoint {
    Vec3 position;
    dtPolyRef polygon = 0;
};

// Where the crowd has brought one of its members.
struct CrowdStep {
    Vec3 position;
    // The way it would go if it were alone.
    Vec3 heading;
    // How far the end of its way over the mesh is; infinite while there is a corner before it.
    float straightToEnd;
};

class NavWorld : public Component {
public:
    static constexpr int kCrowdCapacity = 1024;
    // How far off the mesh a start or a goal may be. Less than a storey in height.
    static constexpr Vec3 kReach{3, 2, 3};

    static inline Ref<NavWorld> current;

    NavWorld(DetourPtr<dtNavMesh> mesh, float agentRadius);

    std::optional<NavPoint> Nearest(Vec3 point, Vec3 reach = kReach) const;
    NavPath FindPath(Vec3 from, Vec3 to) const;

    // The agent is stepped until it has nothing left to do.
    void AddBusy(NavAgent& agent) { busy_.emplace_back(agent); }
    void Step(float seconds);

    // The new member's slot, unless the crowd is full.
    std::optional<int> JoinCrowd(const NavPath& path, Vec3 velocity);
    void LeaveCrowd(int slot) { crowd_->removeAgent(slot); }
    void Tune(int slot, const NavAgent& agent, AvoidanceQuality avoidance);
    CrowdStep StepOf(int slot) const;
    float DistanceLeft(int slot, Vec3 pathEnd) const;

    dtCrowd& Crowd() const { return *crowd_; }

    void OnDestroy() override;

private:
    std::vector<dtPolyRef> Search(const NavPoint& start, const NavPoint& goal) const;
    NavPoint NearestSearched(Vec3 goal) const;
    std::vector<Vec3> Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const;
    Vec3 ClosestOn(dtPolyRef polygon, Vec3 point) const;
    void DropIdleAgents();

    DetourPtr<dtNavMesh> mesh_;
    DetourPtr<dtNavMeshQuery> query_;
    DetourPtr<dtCrowd> crowd_;
    dtQueryFilter filter_;
    std::vector<Ref<NavAgent>> busy_;
};

}  // namespace mall
