// What areas share in leading their customers to a line.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Customer;

// What is left of a walkway for someone who joins it at its nearest point.
std::vector<Ref<Node>> FromNearest(const std::vector<Ref<Node>>& checkPoints, Vec3 position);

// Notices a customer who should be on its way somewhere, yet stands still. A walk that gave up, or was cut short by
// the end of an earlier one, would otherwise hold up a line for ever.
class StallWatch {
public:
    explicit StallWatch(Ref<Customer> customer);

    // To be polled. True once for each second that the customer has not walked.
    bool HasStalled();

private:
    Ref<Customer> customer_;
    double standingSince_;
};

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
