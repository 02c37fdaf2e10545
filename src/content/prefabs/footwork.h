#pragma once

#include "content/models/people/person.h"
#include "engine/animation/animator.h"
#include "world/agents/ai_movement.h"

namespace mall::prefabs {

// Keeps a figure's legs going whenever it covers ground. An agent sets off before its status is Moving, and settles on
// its spot after that has ended; without this it would glide at both ends of every walk.
class Footwork final : public Component {
public:
    Footwork(Ref<AIMovement> movement, Ref<Animator> animator) : movement_(movement), animator_(animator) {}

    void Update() override { animator_->SetBool(kIsStepping, movement_->IsStepping()); }

private:
    static constexpr AnimatorId kIsStepping = "isStepping";

    Ref<AIMovement> movement_;
    Ref<Animator> animator_;
};

// All that a customer or a member of staff needs to walk about.
void AddLegs(Node& node, const models::Person& person);

}  // namespace mall::prefabs
