// The one place where walking is decided. It sits beside an agent and drives that node's NavAgent, which is switched
// on for a walk and off between walks.
//
//     co_await customer->StartRoutine(customer->aiMovement->MoveToPoint(seat, table));
//
// Walks are routines that the caller hosts. They may overlap, and the latest goal always wins: asked while the agent
// is Moving, a walk only redirects the one under way, and asked at any other moment it takes over. Either way the
// earlier caller goes on waiting until the agent stops. A walk that is stopped, or an agent that is deactivated, halts.
#pragma once

#include <functional>
#include <string_view>

#include "engine/event.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "world/agents/ai_base.h"

namespace mall {

class AIMovement final : public AIBase {
public:
    using Predicate = std::function<bool()>;

    // Thresholds are squared horizontal distances: this one is about 0.7 units.
    static constexpr float kArrivalThreshold = 0.5f;

    Ref<NavAgent> agent;
    bool enableDebugLogs = false;
    // With no way to the goal: goes straight through whatever is in the way, instead of stopping short.
    bool passThroughWhenStuck = false;
    // Found on the node unless it is set.
    Ref<IAIState> stateReference;

    // Raised with the goal when a walk arrives, and also when it gives up.
    Event<Vec3> OnDestinationReach;
    // Called once, by the next walk that asks for it, and then forgotten.
    std::function<void()> OnNewMoveToPtStart;

    // The goal of the walk under way, and the point it will face there.
    Vec3 cachedDestination;
    Vec3 cachedRotation;

    // Walks to within `threshold`, settles on the exact spot and turns to face the point `targetRotation`, unless that
    // is zero. It also arrives as soon as `destinationReachException` holds, and gives up after 0.8 s with no way on.
    Routine MoveToPoint(Vec3 destination, Vec3 targetRotation = {}, float threshold = kArrivalThreshold,
                        Predicate destinationReachException = {}, bool onNewMoveToPtStartInvoke = true);
    // All the way, with no re-planning and no event. The NavAgent stays on.
    Routine MoveToPointBasic(Vec3 targetPosition, std::function<void()> endMethod);
    // MoveToPoint without re-planning, settling or turning.
    Routine LineMovement(Vec3 destination, Vec3 targetRotation);
    // In a straight line, mesh or no mesh.
    Routine PushThroughToTarget(Vec3 target);

    // Ends any walk where it is, without the event.
    void StopMoving();
    // Switches the NavAgent off, which ends a walk without the event; it still settles and turns.
    void DestinationReachExceptionWrap();

    void AgentActivation(bool activationValue);
    // Leaves the node's pose to the caller from now on, whatever the value.
    void AgentUpdateActivation(bool activationValue);
    bool AgentStartedMoving() const { return agent->HasPath(); }
    bool IsMoving() const;
    // Whether the node is covering ground, which begins a little before the status is Moving and ends a little after.
    bool IsStepping() const;

    // Zero means no turn.
    void LookAt(Vec3 targetPosition);
    // Eases onto the goal if that is still this point, and near.
    void SetAgentPositionToTarget(Vec3 targetPosition);

    // Scales both the pace and the animation. Must not be 0.
    float SpeedMultiplier() const { return speedMultiplier_; }
    void SetSpeedMultiplier(float value);

    void ChangeState(AIStatus::Status newStatus) override;

    void OnValidate() override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override { Debug("OnDestroy"); }

private:
    struct Walk {
        int number;
        float threshold;
        Predicate endsEarly;
        float steeringStuckTime = 0;
        float unreachableTime = 0;
        bool gaveUp = false;
    };

    int BeginWalk();
    bool IsCurrent(const Walk& walk) const { return walk.number == latestWalk_; }
    Routine Redirect();
    Routine WaitForAgentToStop();
    Routine Travel(Walk* walk);
    Routine TryChangeStateToMove();
    Routine GiveUp();
    Routine ReportArrival();

    void KeepPathFresh(Walk& walk);
    void Replan(bool stuck);
    void FixFirstCornerIfNeeded(const NavPath& path);
    bool IsSteeringStuck() const;
    bool IsStranded() const;
    bool IsWithin(float threshold) const;

    void Halt();
    void StopSettling();

    template <class... Args>
    void Debug(std::string_view pattern, const Args&... args) const;
    void Debug(const char* line) const;

    float speedMultiplier_ = 1;
    Vec3 lastSetDestination_;
    int latestWalk_ = 0;
    RoutineHandle stateWatcher_;
    Tween settling_;
    Tween turning_;
};

}  // namespace mall
