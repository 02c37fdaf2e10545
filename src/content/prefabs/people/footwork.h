#pragma once

#include <optional>

#include "content/models/people/person.h"
#include "engine/animation/animator.h"
#include "world/agents/ai_movement.h"

namespace mall::prefabs {

// Makes a figure's feet agree with where the rules put it. It goes on the agent's node, above the animator's.
//
// An agent sets off before its status is Moving and settles on its spot after that has ended, so its legs are kept
// going whenever it covers ground. One that leaves a seat is put on the floor at once, so its model follows it down.
class Footwork final : public Component {
public:
    Footwork(Ref<AIMovement> movement, Ref<Animator> animator) : movement_(movement), animator_(animator) {}

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { restingHeight_.reset(); }

private:
    void StepDown(float drop) const;

    Ref<AIMovement> movement_;
    Ref<Animator> animator_;
    // While its NavAgent is off.
    std::optional<float> restingHeight_;
};

// All that a customer or a member of staff needs to walk about.
void AddLegs(Node& node, const models::Person& person);

}  // namespace mall::prefabs
