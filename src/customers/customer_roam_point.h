// A spot that an idle customer strolls to, to look at something or sit for a while before it goes shopping.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace mall {

class Customer;

class CustomerRoamPoint final : public Component {
public:
    // Takes one customer at a time.
    bool sendOccupiedSignal = false;
    // Customers spread out this far around it, and look this far for ground to stand on.
    float radius = 1;
    float maxDistance = 5;
    // The shortest and the longest stay, in seconds.
    Vec2 randomWaitingTime{1, 4};
    Ref<Node> lookAtTransform;

    bool sit = false;
    // The point's own node unless it is set.
    Ref<Node> sitPoint;
    // On top of the stay.
    float sitDuration = 5;

    bool IsOccupied() const { return isOccupied_; }

    // Somewhere near to stand; none if there is no mesh about.
    std::optional<Vec3> PickSpot() const;
    void OnChoseRoamPoint() { isOccupied_ = sendOccupiedSignal; }
    // The whole stay.
    Routine OnArrive(Ref<Customer> customer);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 GetVariation() const;
    Routine Sit(Ref<Customer> customer);

    bool isOccupied_ = false;
};

}  // namespace mall
