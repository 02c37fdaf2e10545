#include "content/prefabs/footwork.h"

#include "engine/physics/bodies.h"
#include "engine/physics/collider.h"

namespace mall::prefabs {
namespace {

// Quick enough to be facing the way by the first stride, rather than backing out of a line.
constexpr float kTurnDegreesPerSecond = 720;

}  // namespace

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
