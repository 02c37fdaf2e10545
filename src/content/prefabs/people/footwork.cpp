#include "content/prefabs/people/footwork.h"

#include <utility>

#include "engine/physics/bodies.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"

namespace mall::prefabs {
namespace {

// Quick enough to be facing the way by the first stride, rather than backing out of a line.
constexpr float kTurnDegreesPerSecond = 720;

constexpr AnimatorId kIsStepping = "isStepping";
constexpr float kLowestSeat = 0.15f;
constexpr float kHighestSeat = 1.2f;
constexpr float kStepDownSeconds = 0.25f;

}  // namespace

void Footwork::Update() { animator_->SetBool(kIsStepping, movement_->IsStepping()); }

void Footwork::LateUpdate() {
    if (!movement_->agent->IsEnabled()) {
        restingHeight_ = Position().y;
    } else if (const auto before = std::exchange(restingHeight_, std::nullopt)) {
        StepDown(*before - Position().y);
    }
}

void Footwork::StepDown(float drop) const {
    if (drop < kLowestSeat || drop > kHighestSeat) return;
    Tweens::LocalMove(animator_->node(), Axis::Y, 0, kStepDownSeconds).From(drop).SetEase(Ease::InQuad);
}

void AddLegs(Node& node, const models::Person& person) {
    auto& agent = node.Add<NavAgent>();
    agent.angularSpeed = kTurnDegreesPerSecond;
    agent.SetEnabled(false);
    node.Add<Footwork>(node.Add<AIMovement>(), person.animator);

    // Only so that doors notice it: bodies never block each other.
    node.Add<RigidBody>().isKinematic = true;
    node.Add<CapsuleCollider>(agent.radius, models::kPersonHeight).navigation = NavRole::Ignored;
}

}  // namespace mall::prefabs
