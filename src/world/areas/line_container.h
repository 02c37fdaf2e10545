#pragma once

#include <vector>

#include "engine/ref.h"

namespace mall {

class Customer;

// A queue that its customers know about, so that one who is pooled or destroyed leaves it by itself.
class ILineContainer {
public:
    // Front first.
    std::vector<Ref<Customer>> lineList;

    virtual ~ILineContainer() = default;

    // -1 for a customer who is not in the line.
    int GetCustomerIndex(Ref<Customer> customer) const;
    bool HasCustomer(Ref<Customer> customer) const { return GetCustomerIndex(customer) >= 0; }
    // None beyond the end.
    Ref<Customer> GetCustomerAtIndex(int index) const;
    int GetLineCount() const { return static_cast<int>(lineList.size()); }

protected:
    // At the back; one who is already in the line keeps its place.
    void Join(Ref<Customer> customer);
};

}  // namespace mall
