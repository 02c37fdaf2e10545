/*
 * Runs walks as coroutines: MoveToPoint begins one, Travel watches it until it arrives, gives up
 * or is replaced, and then the agent settles and turns. The goal lives in cachedDestination, which
 * overlapping walks share, so a redirect only has to overwrite it. A walk that takes over gets the
 * next latestWalk_, and an older one that finds its number outdated after a wait must leave the
 * agent alone. Switching the NavAgent off is what tells waiting callers that the walk is over.
 */
#include "world/agents/ai_movement.h"

#include <utility>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

using Status = AIStatus::Status;

constexpr int kFramesPerPass = 2;
// Points less than 0.00001 units apart count as one, and a vector that short counts as zero.
constexpr float kSamePointSquared = 1e-10f;

constexpr float kSteeringPatienceSeconds = 0.4f;
// Squared, like the other speeds compared here: 0.01 stands for 0.1 units a second.
constexpr float kStuckSpeedSquared = 0.01f;
constexpr float kStuckDistanceMargin = 0.2f;
constexpr float kCornerTooClose = 0.05f;
constexpr float kCornerNudge = 0.1f;

// Counted for one frame of each pass, so this is twice as long on the clock.
constexpr float kUnreachablePatience = 0.4f;
constexpr float kStandingSpeedSquared = 0.02f;

constexpr float kPushSpeed = 3.5f;
constexpr float kShortestPushSeconds = 0.15f;
constexpr float kLongestPushSeconds = 2;
constexpr float kPushTurnRate = 8;
constexpr float kShortestTurningPushSquared = 0.001f;
constexpr float kRejoinMeshDistance = 3;

// Squared: the agent eases onto its goal from at most 2 units away.
constexpr float kSettleReachSquared = 4;
constexpr float kSettleSeconds = 0.3f;
constexpr float kTurnSeconds = 0.25f;
constexpr float kShortestStepSquared = 0.01f;

FormatArg Shown(Vec3 point) { return PointText(point); }
FormatArg Shown(const auto& value) { return value; }

}  // namespace

template <class... Args>
void AIMovement::Debug(std::string_view pattern, const Args&... args) const {
    // Nothing is formatted while logging is off.
    if (enableDebugLogs) Debug(Format(pattern, Shown(args)...).c_str());
}

void AIMovement::Debug(const char* line) const {
    if (enableDebugLogs) Log::Info("[AIMovement] {}", line);
}

void AIMovement::OnValidate() {
    if (!stateReference) stateReference = node().Get<IAIState>();
    if (!agent) agent = node().Get<NavAgent>();
    Debug("OnValidate");
}

void AIMovement::OnCreate() {
    agent = node().Get<NavAgent>();
    Debug("OnCreate");
}

// A pooled agent must not come back believing that it is still under way.
void AIMovement::OnDisable() {
    AIBase::OnDisable();
    StopSettling();
    ++latestWalk_;
    if (agent) Halt();
}

// ---- The walk

Routine AIMovement::MoveToPoint(Vec3 destination, Vec3 targetRotation, float threshold,
                                Predicate destinationReachException, bool onNewMoveToPtStartInvoke) {
    // Emptied before it is called, so a callback that sets a new one for the next walk does not
    // lose it.
    if (onNewMoveToPtStartInvoke && OnNewMoveToPtStart) std::exchange(OnNewMoveToPtStart, {})();
    Debug("MoveToPoint → destination: {0}, rotation: {1}", destination, targetRotation);
    cachedDestination = destination;
    cachedRotation = targetRotation;
    // During PushThroughToTarget the status is Moving but the NavAgent is off. A call made then
    // takes over as a new walk, and the push ends when it sees the new number. A call that does
    // redirect leaves the threshold and the early ending of the first walk in force.
    if (currentStatus == Status::Moving && agent->IsEnabled()) {
        Debug("Already moving, updating destination only");
        co_await Redirect();
        co_return;
    }

    Walk walk{BeginWalk(), threshold, std::move(destinationReachException)};
    co_await Travel(&walk);
    if (!IsCurrent(walk)) {
        co_await WaitForAgentToStop();
        co_return;
    }

    // After giving up, the agent is not eased towards the goal, but it still turns.
    if (!walk.gaveUp) SetAgentPositionToTarget(cachedDestination);
    co_await StaticRoutines::wait_01;
    // Another walk may have begun during the wait, and this turn would spoil it.
    if (IsCurrent(walk)) LookAt(cachedRotation);
}

// Taking a new number is what outdates the walks before it. lastSetDestination_ is left as it was,
// so Travel's first pass plans again if the goal has changed since the last plan.
int AIMovement::BeginWalk() {
    StopSettling();
    stateWatcher_.Stop();
    AgentActivation(true);
    agent->SetDestination(cachedDestination);
    return ++latestWalk_;
}

Routine AIMovement::Redirect() {
    agent->SetDestination(cachedDestination);
    lastSetDestination_ = cachedDestination;
    co_await WaitForAgentToStop();
}

// An overtaken caller waits for the agent to stop, wherever that is, and not for its own goal.
Routine AIMovement::WaitForAgentToStop() {
    co_await WaitWhile([this] { return agent->IsEnabled(); });
}

// However this ends, the agent is left halted, unless another walk has taken over.
Routine AIMovement::Travel(Walk* walk) {
    // Holds a copy of the number and a Ref that it tests, as the component may be gone when this
    // runs. The comparison keeps an outdated walk from switching off the agent under a newer one.
    const Finally halt([self = Ref(this), number = walk->number] {
        if (self && self->latestWalk_ == number) self->Halt();
    });
    // An agent switched off from elsewhere ends the loop with no arrival reported.
    const auto goesOn = [=, this] { return IsCurrent(*walk) && agent->IsEnabled(); };
    const auto endsEarly = [=] { return walk->endsEarly && walk->endsEarly(); };

    co_await StaticRoutines::wait_01;
    // The status turns to Moving only once there is a path, and the loop does not wait for that.
    // Until then a second MoveToPoint takes over instead of redirecting.
    if (goesOn()) stateWatcher_ = StartRoutine(TryChangeStateToMove());

    for (bool targetFound = false; !targetFound && goesOn();) {
        KeepPathFresh(*walk);
        const bool arrived = IsWithin(walk->threshold) || endsEarly();
        // One pass that is not stranded starts the count afresh. At 0.02 s a frame a pass adds
        // 0.02 but lasts 0.04, so it takes 21 passes, about 0.84 s, to exceed 0.4.
        walk->unreachableTime = !arrived && IsStranded() ? walk->unreachableTime + Time::Delta() : 0;
        walk->gaveUp = walk->unreachableTime > kUnreachablePatience;
        targetFound = arrived || walk->gaveUp;

        // An early ending stops the agent at once; the arrival is still reported below.
        if (arrived && endsEarly()) DestinationReachExceptionWrap();
        if (walk->gaveUp) co_await GiveUp();
        // Asked again because GiveUp may have spent up to 2 seconds pushing, long enough for
        // another walk to begin.
        if (targetFound && IsCurrent(*walk)) co_await ReportArrival();
        co_await WaitFrames(kFramesPerPass);
    }
}

Routine AIMovement::TryChangeStateToMove() {
    co_await StaticRoutines::WaitUntilOptimized([this] { return agent->HasPath(); });
    ChangeState(Status::Moving);
}

Routine AIMovement::GiveUp() {
    const char* verdict = passThroughWhenStuck ? "STUCK PASS-THROUGH" : "STUCK STOP";
    const char* remedy = passThroughWhenStuck ? "engelin içinden geçerek hedefe ilerliyorum."
                                              : "bulunduğu noktada durup devam ediyorum.";
    Log::Warning(Format("[AIMovement] {0}: '{1}' hedefe ({2}) ulaşamadı (status={3}); {4}", verdict, node().name,
                        Shown(cachedDestination), agent->PathStatus(), remedy));
    if (passThroughWhenStuck) co_await PushThroughToTarget(cachedDestination);
}

// The goal is copied first, since it may be overwritten during the frame that follows. The watcher
// is stopped before the status is set, or it could still switch it back to Moving. Being Idle by
// the time of the event matters too: a handler that starts a walk then takes over, instead of
// redirecting the one that is ending.
Routine AIMovement::ReportArrival() {
    const Vec3 reached = cachedDestination;
    stateWatcher_.Stop();
    ChangeState(Status::Idle);
    co_await NextFrame();
    OnDestinationReach.Raise(reached);
}

// ---- Planning

void AIMovement::KeepPathFresh(Walk& walk) {
    // Spares the agent these four queries when nobody reads the log.
    if (enableDebugLogs) {
        Debug("Set destination check 1: pending:{0}, hasPath:{1}, status:{2}, remaining:{3}", agent->IsPathPending(),
              agent->HasPath(), agent->PathStatus(), agent->RemainingDistance());
    }
    // Counts all the frames of a pass, so this patience, unlike the one in Travel, is true clock
    // time.
    walk.steeringStuckTime = IsSteeringStuck() ? walk.steeringStuckTime + kFramesPerPass * Time::Delta() : 0;
    const bool stuck = walk.steeringStuckTime > kSteeringPatienceSeconds;
    const bool pathIsLost = agent->PathStatus() == NavPathStatus::Complete && !agent->HasPath();
    // Gives the new plan a full 0.4 s to get the agent moving before the next attempt.
    if (stuck) walk.steeringStuckTime = 0;
    if (stuck || pathIsLost || lastSetDestination_ != cachedDestination) Replan(stuck);
}

void AIMovement::Replan(bool stuck) {
    const NavPath path = agent->CalculatePath(cachedDestination);
    // The nudge must come before SetPath, which then starts from the agent's new place.
    if (stuck && path.status == NavPathStatus::Complete) FixFirstCornerIfNeeded(path);
    // If both ways are refused, lastSetDestination_ keeps its old value, so a changed goal is
    // tried again on the next pass.
    if (agent->SetPath(path) || agent->SetDestination(cachedDestination)) {
        lastSetDestination_ = cachedDestination;
    } else {
        Log::Error("can't set destination => {}", node().name);
    }
    Debug("Set destination check: true");
}

// A first corner practically under the agent gives it no direction to steer in. With the agent at
// the origin and corners at x = 0 and x = 3, it is moved to x = 0.1.
void AIMovement::FixFirstCornerIfNeeded(const NavPath& path) {
    if (path.corners.size() < 2 || Distance(path.corners[0], Position()) >= kCornerTooClose) return;
    Debug("First corner too close → nudging agent");
    agent->Warp(Position() + Normalized(path.corners[1] - path.corners[0]) * kCornerNudge);
}

// Has a path and a good way left to go, yet hardly moves. IsStranded covers the other case, where
// no full path exists.
bool AIMovement::IsSteeringStuck() const {
    return agent->HasPath() && LengthSquared(agent->Velocity()) < kStuckSpeedSquared &&
           agent->RemainingDistance() > agent->stoppingDistance + kStuckDistanceMargin;
}

bool AIMovement::IsStranded() const {
    // A path still being worked out is no verdict yet, and an agent on a partial path is not
    // stranded until it comes to a stand.
    if (agent->IsPathPending() || LengthSquared(agent->Velocity()) >= kStandingSpeedSquared) return false;
    return agent->PathStatus() != NavPathStatus::Complete || !agent->HasPath();
}

bool AIMovement::IsWithin(float threshold) const {
    return DistanceControl::GetDistanceSqrWithoutY(Position(), cachedDestination) <= threshold;
}

// ---- Plainer ways to move

Routine AIMovement::PushThroughToTarget(Vec3 target) {
    const Vec3 start = Position();
    const Vec3 end = WithY(target, start.y);
    const Vec3 direction = end - start;
    // A push of 3.5 units takes 1 s. One of 14 units would take 4 s and is cut to 2, so it goes
    // twice as fast; one of 0.35 units is stretched from 0.1 to 0.15 s.
    const float seconds = std::clamp(Length(direction) / kPushSpeed, kShortestPushSeconds, kLongestPushSeconds);
    const int walk = latestWalk_;
    ChangeState(Status::Moving);
    agent->SetEnabled(false);

    for (float elapsed = 0; elapsed < seconds;) {
        elapsed += Time::Delta();
        node().SetPosition(Lerp(start, end, elapsed / seconds));
        // A push this short has no direction worth turning to.
        if (LengthSquared(direction) > kShortestTurningPushSquared) {
            node().SetRotation(Slerp(node().Rotation(), LookRotation(direction), Time::Delta() * kPushTurnRate));
        }
        co_await NextFrame();
        // Leaves the NavAgent as it is, for whoever raised the number has already set it.
        if (walk != latestWalk_) co_return;
    }

    agent->SetEnabled(true);
    // With no mesh within 3 units of the end, the agent is not warped.
    if (const auto ground = NavMesh::SamplePosition(end, kRejoinMeshDistance)) agent->Warp(*ground);
    Debug("PushThroughToTarget → hedefe ulaşıldı, NavMesh'e bağlanıldı {0}", Position());
}

// Takes no walk number. endMethod is called even if the agent is switched off on the way, and must
// not be empty, since calling an empty std::function throws.
Routine AIMovement::MoveToPointBasic(Vec3 targetPosition, std::function<void()> endMethod) {
    StopSettling();
    agent->SetEnabled(true);
    agent->SetDestination(targetPosition);
    ChangeState(Status::Moving);
    co_await WaitWhile([this] { return agent->IsEnabled() && agent->RemainingDistance() > agent->stoppingDistance; });
    ChangeState(Status::Idle);
    endMethod();
}

Routine AIMovement::LineMovement(Vec3 destination, Vec3 targetRotation) {
    Debug("LineMovement → destination: {0}, rotation: {1}", destination, targetRotation);
    cachedDestination = destination;
    cachedRotation = targetRotation;
    if (currentStatus == Status::Moving) {
        Debug("Already moving, setting destination");
        co_await Redirect();
        co_return;
    }

    BeginWalk();
    co_await StaticRoutines::wait_01;
    ChangeState(Status::Moving);
    co_await WaitUntil([this] { return !agent->IsEnabled() || IsWithin(kArrivalThreshold); });
    // An agent switched off on the way has not arrived, so no event is raised.
    if (agent->IsEnabled()) {
        Debug("LineMovement → Destination reached");
        co_await ReportArrival();
        co_await NextFrame();
    }
    Halt();
    co_await StaticRoutines::wait_01;
}

// ---- Stopping

void AIMovement::StopMoving() {
    Debug("StopMoving called");
    ++latestWalk_;
    // Reaches only the routines hosted here. Walks hosted by their callers end by the number
    // raised above.
    StopAllRoutines();
    cachedDestination = cachedRotation = {};
    Halt();
}

void AIMovement::DestinationReachExceptionWrap() { Halt(); }

void AIMovement::Halt() {
    stateWatcher_.Stop();
    ChangeState(Status::Idle);
    AgentActivation(false);
}

void AIMovement::SetAgentPositionToTarget(Vec3 targetPosition) {
    // The goal may have moved on since the caller asked, and easing to the old one would pull the
    // agent away.
    const bool isGoal = LengthSquared(targetPosition - cachedDestination) < kSamePointSquared;
    if (!isGoal || !IsWithin(kSettleReachSquared)) return;
    const Vec3 spot = WithY(targetPosition, Position().y);
    settling_.Kill();
    settling_ = Tweens::Move(node(), spot, kSettleSeconds);
    Debug("SetAgentPositionToTarget → moved to {0}", spot);
}

void AIMovement::LookAt(Vec3 targetPosition) {
    if (LengthSquared(targetPosition) < kSamePointSquared) return;
    const Vec3 point = WithY(targetPosition, Position().y);
    // Judged from where the agent will stand, or one that is still settling would end up askew.
    const Vec3 ahead = Flattened(point - (settling_ ? cachedDestination : Position()));
    turning_.Kill();
    // A point straight above or below gives no direction to face.
    if (LengthSquared(ahead) >= kSamePointSquared) turning_ = Tweens::Rotate(node(), LookRotation(ahead), kTurnSeconds);
    Debug("LookAt → {0}", point);
}

// These tweens would fight the next walk for the node.
void AIMovement::StopSettling() {
    settling_.Kill();
    turning_.Kill();
}

// ---- State

void AIMovement::ChangeState(Status newStatus) {
    Debug("ChangeState → {0}", newStatus);
    currentStatus = newStatus;
    if (stateReference) stateReference->ChangeState(newStatus);
}

bool AIMovement::IsMoving() const {
    const bool moving = currentStatus == Status::Moving;
    Debug("IsMoving → {0}", moving);
    return moving;
}

bool AIMovement::IsStepping() const {
    // The second half covers settling, when a tween moves the node and the agent's velocity says
    // nothing. The last 0.1 units do not count.
    return LengthSquared(agent->Velocity()) >= kStandingSpeedSquared || (settling_ && !IsWithin(kShortestStepSquared));
}

void AIMovement::AgentActivation(bool activationValue) {
    Debug("AgentActivation → {0}", activationValue);
    agent->SetEnabled(activationValue);
}

void AIMovement::AgentUpdateActivation(bool activationValue) {
    Debug("AgentUpdateActivation → {0}", activationValue);
    agent->updatePosition = agent->updateRotation = false;
}

void AIMovement::SetSpeedMultiplier(float value) {
    Debug("SpeedMultiplier changed: {0} → {1}", speedMultiplier_, value);
    // Applies only the ratio, so no base speed has to be stored: going from 2 to 1.5 multiplies
    // the current speed by 0.75. After a 0 the next change would divide by zero.
    const float change = value / std::exchange(speedMultiplier_, value);
    agent->speed *= change;
    if (const auto animator = stateReference ? stateReference->GetAnimator() : nullptr) animator->speed *= change;
}

}  // namespace mall
