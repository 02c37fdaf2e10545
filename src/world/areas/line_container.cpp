/*
 * Keeps customers in order of arrival, each entered once by Join, and answers lookups outside the
 * line with -1 or null instead of failing.
 */
#include "world/areas/line_container.h"

#include <algorithm>

#include "customers/customer.h"

namespace mall {

int ILineContainer::GetCustomerIndex(Ref<Customer> customer) const {
    const auto place = std::ranges::find(lineList, customer);
    return place == lineList.end() ? -1 : static_cast<int>(place - lineList.begin());
}

Ref<Customer> ILineContainer::GetCustomerAtIndex(int index) const {
    return index >= 0 && index < GetLineCount() ? lineList[index] : nullptr;
}

void ILineContainer::Join(Ref<Customer> customer) {
    if (!HasCustomer(customer)) lineList.push_back(customer);
    // Runs on a repeated join too.
    customer->AddContainerToCustomer(this);
}

}  // namespace mall
