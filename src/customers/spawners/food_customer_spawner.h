#pragma once

#include "customers/spawners/customer_spawner.h"

namespace mall {

class OwnershipBase;

// Holds its customers back until the player can see the mall and the hamburger shop is open.
class FoodCustomerSpawner final : public CustomerSpawner {
public:
    // Both optional: nobody comes while either is showing.
    Ref<Node> introObject;
    Ref<Node> fakeLoading;
    Ref<OwnershipBase> hamburgerOwnership;

    void OnValidate() override;
    void Start() override { StartOnceOpen(); }

private:
    Job StartOnceOpen();
};

}  // namespace mall
