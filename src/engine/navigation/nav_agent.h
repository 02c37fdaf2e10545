// Walks its node over the navigation mesh.
//
// Only while it walks does an agent cost anything, move its node or make way for others; one that stands is never
// pushed and never in the way. A complete path always ends exactly on its destination: an agent that is held up
// squeezes through the crowd, and takes its last steps in a straight line.
#pragma once

#include <optional>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace mall {

class NavWorld;

// How carefully an agent steers around the others. With None it walks through them.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 150;
    float angularSpeed = 300;
    float stoppingDistance = 0;
    float radius = 0.3f;
    float height = 1.6f;
    AvoidanceQuality avoidance = AvoidanceQuality::Low;
    bool updatePosition = true;
    bool updateRotation = true;

    // The path is pending until the agents next move. False, and the old path is kept, if the agent is disabled or
    // either end is nowhere near the mesh.
    bool SetDestination(Vec3 destination);
    Vec3 Destination() const { return destination_; }

    NavPath CalculatePath(Vec3 destination) const { return NavMesh::CalculatePath(Position(), destination); }
    // False if the agent is disabled or the path invalid.
    bool SetPath(const NavPath& path);
    void ResetPath();

    // Drops the path and puts the node on the mesh at the point, enabled or not. With no mesh near, the node goes to
    // the point itself and the answer is false. Merely moving the node keeps the destination.
    bool Warp(Vec3 point);
    bool IsOnNavMesh() const;

    bool IsPathPending() const { return state_ == State::Pending; }
    // Ends with arriving. At the end of a partial path the agent has not arrived, and keeps the path.
    bool HasPath() const { return state_ != State::Idle && state_ != State::Pending; }
    // Complete while there is no path, unless the last request failed.
    NavPathStatus PathStatus() const { return status_; }
    // Along the path; infinite while that is pending, and zero without one.
    float RemainingDistance() const;
    Vec3 Velocity() const { return velocity_; }

    // Sets the node down on the mesh beneath it.
    void OnEnable() override;
    void OnDisable() override { ResetPath(); }

private:
    friend class NavWorld;

    enum class State {
        Idle,
        Pending,
        InCrowd,    // steered along the mesh, among the others
        LastSteps,  // straight to the end
        Stranded,   // at the end of a partial path
    };

    bool IsBusy() const { return state_ != State::Idle && state_ != State::Stranded; }
    void Enter(State state);
    void Fail();

    void BeforeCrowdMoves();
    void AfterCrowdMoves(float seconds);
    void FollowCrowd(float seconds);
    void WatchProgress(float progress, float seconds);
    void MoveTo(Vec3 position, float seconds);

    State state_ = State::Idle;
    NavPathStatus status_ = NavPathStatus::Complete;
    Vec3 destination_;
    Vec3 pathEnd_;
    Vec3 position_;
    Vec3 velocity_;
    // Where the crowd has it. The node walks after this, so neither a shove nor a start beside the mesh is a jump.
    Vec3 crowdPosition_;
    float heldUpSeconds_ = 0;
    float squeezeSeconds_ = 0;

    Ref<NavWorld> world_;  // that lists it as busy
    std::optional<int> crowdSlot_;
};

}  // namespace mall
