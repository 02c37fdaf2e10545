// How shops walk their customers about. Every reach is a squared distance along the floor.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Customer;

// A walk ends this near its goal, and the customer glides the rest of the way.
inline constexpr float kWalkReachSquared = 0.5f;

// Starts a walk on the customer, so that it ends when the customer is pooled. Await it or let it run.
// On arrival the customer turns to `facePoint`, unless that is zero.
RoutineHandle WalkCustomer(Ref<Customer> customer, Vec3 destination, Vec3 facePoint = {},
                           float reachSquared = kWalkReachSquared);

// What is left of a walkway for someone who joins it at its nearest point.
std::vector<Ref<Node>> FromNearest(const std::vector<Ref<Node>>& checkPoints, Vec3 position);

// Lists a customer as being led along a walkway, until this goes out of scope or someone else gives it a walk.
// The list is a member of `owner`.
class RoutingClaim {
public:
    RoutingClaim(Ref<Object> owner, std::vector<Ref<Customer>>& routingCustomers, Ref<Customer> customer);
    RoutingClaim(const RoutingClaim&) = delete;
    RoutingClaim& operator=(const RoutingClaim&) = delete;
    ~RoutingClaim() { release_(); }

private:
    std::function<void()> release_;
};

}  // namespace mall
