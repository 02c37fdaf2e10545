/*
 * Supports the leading of customers to a line: it trims a walkway to what lies ahead, polls for a
 * walker that stands still, and ties a customer's list entry to the walk.
 */
#include "world/areas/walks.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"
#include "customers/customer.h"
#include "engine/time.h"
#include "world/agents/ai_movement.h"

namespace mall {

std::vector<Ref<Node>> FromNearest(const std::vector<Ref<Node>>& checkPoints, Vec3 position) {
    const auto distance = [position](Ref<Node> point) { return Distance(point->Position(), position); };
    // With the third of four points nearest, the third and fourth remain; an empty walkway gives
    // an empty result.
    return {std::ranges::min_element(checkPoints, {}, distance), checkPoints.end()};
}

StallWatch::StallWatch(Ref<Customer> customer) : customer_(customer), standingSince_(Time::Now()) {}

bool StallWatch::HasStalled() {
    constexpr double kPatience = 1;
    const bool walking = customer_->aiMovement->IsMoving();
    const bool stalled = !walking && Time::Now() - standingSince_ >= kPatience;
    if (walking || stalled) standingSince_ = Time::Now();
    return stalled;
}

RoutingClaim::RoutingClaim(Ref<Object> owner, std::vector<Ref<Customer>>& routingCustomers, Ref<Customer> customer)
    : release_([owner, &routingCustomers, customer] {
          // The walk's callback can run after the claim has ended, so owner is tested before the
          // list is touched.
          if (owner) std::erase(routingCustomers, customer);
      }) {
    EnumerableExtensions::TryAdd(routingCustomers, customer);
    customer->aiMovement->OnNewMoveToPtStart = release_;
}

}  // namespace mall
