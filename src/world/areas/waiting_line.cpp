/*
 * Stands queued customers on a fixed row of points, where a customer's index in the line is also
 * the index of its point. Changing the list moves nobody by itself: AdjustCustomers does that,
 * called by RemoveCustomer on request or later by a caller with other steps to do first.
 */
#include "world/areas/waiting_line.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "customers/customer.h"
#include "engine/log.h"

namespace mall {

void WaitingLine::OnValidate() {
    if (linePoints.empty()) PopulateLinePoints();
    Require(maxWaitingPersonCount <= std::ssize(linePoints), "admits more customers than it has points");
}

void WaitingLine::AddCustomer(Ref<Customer> customer) {
    Join(customer);
    if (GetLineCount() > maxWaitingPersonCount) Log::Error("customer max limit reached!");
}

void WaitingLine::RemoveCustomer(Ref<Customer> customer, bool adjust) {
    std::erase(lineList, customer);
    if (adjust) AdjustCustomers();
}

void WaitingLine::AdjustCustomers(const std::vector<Ref<Customer>>& excludedCustomers) {
    // Stops at the shorter of the two lists: with 5 customers and 4 points, the fifth stays where
    // it is.
    for (std::size_t place = 0; place < std::min(lineList.size(), linePoints.size()); ++place) {
        const Ref<Customer> customer = lineList[place];
        if (std::ranges::count(excludedCustomers, customer) > 0) continue;
        customer->WalkTo(linePoints[place]->Position(), linePoints.front()->Parent()->Position());
    }
}

void WaitingLine::CleanLine() {
    // Emptied before the loop, since a destroyed customer leaves its lines by itself and would
    // change the list being walked.
    for (const Ref<Customer> customer : std::exchange(lineList, {})) {
        if (customer) customer->DestroyCustomer();
    }
}

Ref<Node> WaitingLine::GetCustomersLinePoint(Ref<Customer> customer) const {
    const int place = GetCustomerIndex(customer);
    if (place >= 0 && place < std::ssize(linePoints)) return linePoints[place];
    Log::Error("Customer {0} is not in the line or index is out of bounds.", customer ? customer->node().name : "null");
    return {};
}

float WaitingLine::GetMinDistanceToLine(Ref<Customer> customer) const {
    // Remains the answer when there are no points, so no test for nearness passes.
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<Node> point : linePoints) {
        nearest = std::min(nearest, Distance(point->Position(), customer->Position()));
    }
    return nearest;
}

}  // namespace mall
