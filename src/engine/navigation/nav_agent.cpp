/*
 * Takes an agent through its states, in step with NavWorld. A request for a destination only marks
 * the agent as pending; BeforeCrowdMoves then searches the path and joins the crowd, and
 * AfterCrowdMoves walks the node after the crowd's position until the end is near enough to go
 * straight there. Each change goes through Enter, which keeps the state, the crowd slot and the
 * listing in the world in line with one another.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/nav_world.h"
#include "engine/scene/node.h"

namespace mall {
namespace {

constexpr float kLastStepsDistance = 0.8f;
// A node further than this from where its agent left it was moved by somebody else.
constexpr float kDisplacedDistance = 0.01f;
constexpr float kCatchUpSpeedShare = 1.4f;
constexpr float kSlowestTurningSpeed = 0.05f;

// Making less than this share of its speed, for this long, an agent ignores the others for a while.
constexpr float kHeldUpSpeedShare = 0.4f;
constexpr float kPatienceSeconds = 0.3f;
constexpr float kSqueezeSeconds = 0.8f;

std::optional<NavPoint> MeshNear(Vec3 point) {
    return NavWorld::current ? NavWorld::current->Nearest(point) : std::nullopt;
}

}  // namespace

void NavAgent::OnEnable() {
    if (const auto ground = MeshNear(Position())) node().SetPosition(WithY(Position(), ground->position.y));
}

bool NavAgent::IsOnNavMesh() const { return IsActiveAndEnabled() && MeshNear(Position()); }

bool NavAgent::SetDestination(Vec3 destination) {
    if (!IsOnNavMesh() || !MeshNear(destination)) {
        // An agent with a path, or waiting for one, keeps its status too, so only an idle one
        // shows the failure.
        if (state_ == State::Idle) status_ = NavPathStatus::Invalid;
        return false;
    }
    destination_ = destination;
    status_ = NavPathStatus::Complete;
    // Pending counts as busy, so Enter keeps the velocity and JoinCrowd is given it: an agent sent
    // elsewhere in mid-walk does not start from rest.
    Enter(State::Pending);
    return true;
}

bool NavAgent::SetPath(const NavPath& path) {
    if (!IsActiveAndEnabled() || !path.IsValid() || !NavWorld::current) return false;

    // Comes first, as it gives up the old slot and sets the world_ that JoinCrowd is called on.
    Enter(State::InCrowd);
    status_ = path.status;
    destination_ = pathEnd_ = path.corners.back();
    position_ = Position();
    crowdPosition_ = path.corners.front();
    crowdSlot_ = world_->JoinCrowd(path, velocity_);
    // With no room in the crowd it waits its turn.
    if (!crowdSlot_) Enter(State::Pending);
    return true;
}

void NavAgent::ResetPath() {
    Enter(State::Idle);
    status_ = NavPathStatus::Complete;
}

bool NavAgent::Warp(Vec3 point) {
    ResetPath();
    const auto ground = MeshNear(point);
    node().SetPosition(ground ? ground->position : point);
    return ground.has_value();
}

float NavAgent::RemainingDistance() const {
    if (state_ == State::Pending) return std::numeric_limits<float>::infinity();
    if (state_ == State::LastSteps) return Distance(position_, pathEnd_);
    return crowdSlot_ && world_ ? world_->DistanceLeft(*crowdSlot_, pathEnd_) : 0;
}

// Every change of state gives up the place in the crowd.
void NavAgent::Enter(State state) {
    if (const auto slot = std::exchange(crowdSlot_, std::nullopt); slot && world_) world_->LeaveCrowd(*slot);
    state_ = state;
    if (!IsBusy()) {
        velocity_ = {};
        heldUpSeconds_ = squeezeSeconds_ = 0;
    } else if (!world_) {
        // world_ stays set until DropIdleAgents unlists the agent, so one that stops and starts
        // again in between is not listed twice.
        world_ = NavWorld::current;
        world_->AddBusy(*this);
    }
}

void NavAgent::BeforeCrowdMoves() {
    const bool wasDisplaced = IsBusy() && updatePosition && Distance(Position(), position_) > kDisplacedDistance;
    if (state_ == State::Pending || wasDisplaced) {
        // SetPath overwrites the destination with the path's last corner, which for a partial path
        // is short of the goal asked for.
        const Vec3 destination = destination_;
        if (!SetPath(CalculatePath(destination))) Fail();
        destination_ = destination;
    }
    if (crowdSlot_) world_->Tune(*crowdSlot_, *this, squeezeSeconds_ > 0 ? AvoidanceQuality::None : avoidance);
}

void NavAgent::Fail() {
    Enter(State::Idle);
    status_ = NavPathStatus::Invalid;
}

void NavAgent::AfterCrowdMoves(float seconds) {
    if (state_ == State::InCrowd) {
        FollowCrowd(seconds);
    } else if (state_ == State::LastSteps) {
        MoveTo(MoveTowards(position_, pathEnd_, speed * seconds), seconds);
    } else {
        return;
    }
    // The straight line first, as it is much the cheaper to measure.
    if (Distance(position_, pathEnd_) <= stoppingDistance && RemainingDistance() <= stoppingDistance) {
        Enter(status_ == NavPathStatus::Complete ? State::Idle : State::Stranded);
    }
}

void NavAgent::FollowCrowd(float seconds) {
    const CrowdStep step = world_->StepOf(*crowdSlot_);
    // Only movement along the wanted heading counts: a shove sideways adds nothing, and one
    // backwards is negative.
    WatchProgress(glm::dot(step.position - crowdPosition_, step.heading), seconds);
    crowdPosition_ = step.position;
    // At a speed of 3.5, a step of 0.05 s lets the node cover 0.245 m where full speed makes 0.175
    // m, so it can close a gap.
    MoveTo(MoveTowards(position_, crowdPosition_, speed * kCatchUpSpeedShare * seconds), seconds);
    if (step.straightToEnd <= kLastStepsDistance) Enter(State::LastSteps);
}

// At a speed of 3.5 and steps of 0.05 s, less than 0.07 m of progress counts as held up. A squeeze
// begun here takes effect at the next Tune.
void NavAgent::WatchProgress(float progress, float seconds) {
    const bool isHeldUp = progress < speed * seconds * kHeldUpSpeedShare;
    // Patience returns slowly, so that being jostled to and fro uses it up as well.
    heldUpSeconds_ = std::max(0.0f, heldUpSeconds_ + (isHeldUp ? seconds : -seconds / 4));
    squeezeSeconds_ = std::max(0.0f, squeezeSeconds_ - seconds);
    if (heldUpSeconds_ > kPatienceSeconds) {
        heldUpSeconds_ = 0;
        squeezeSeconds_ = kSqueezeSeconds;
    }
}

void NavAgent::MoveTo(Vec3 position, float seconds) {
    // The divisor is not zero, as NavWorld::Step runs no piece for a frame of no length.
    velocity_ = (position - position_) / seconds;
    position_ = position;
    if (updateRotation && Length(Flattened(velocity_)) > kSlowestTurningSpeed) {
        const Quat ahead = AngleAxis(YawOf(velocity_), kUp);
        node().SetRotation(RotateTowards(node().Rotation(), ahead, angularSpeed * seconds));
    }
    if (updatePosition) node().SetPosition(position);
}

}  // namespace mall
