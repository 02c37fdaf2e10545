// The food shops: a counter, the line in front of it and the chairs to eat on. What a shop sells is a matter of its
// ownership type and of the fix objects on its tasks, so the same classes also serve sushi, mochi and noodles.
#pragma once

#include <vector>

#include "customers/shop_roles.h"
#include "engine/per_run.h"
#include "world/areas/area.h"
#include "world/areas/waiting_line.h"
#include "world/food/food_station.h"

namespace mall {

class FoodArea : public Area {
public:
    // Shown while a customer at the counter has nowhere to sit.
    Ref<Node> noSeatObject;

    // Only while everyone already in the line could have a chair.
    bool CustomerPickCondition() const override;
    // An upgrade clears every station of its customers.
    void BeforeOptionChosen(bool isUpgrade) override;
    Ref<Node> NoSeatSign() const override { return noSeatObject; }

    void OnValidate() override;
    void OnCreate() override;

protected:
    FoodArea() = default;
};

class HamburgerArea final : public FoodArea {};
class PizzaArea final : public FoodArea {};
class ChickenArea final : public FoodArea {};
class FishAndChipsArea final : public FoodArea {};

// Hamburger customers skip the area's choice and come to the one that was enabled last.
class HamburgerStation final : public FoodStation, public IHamburgerStation {
public:
    void OnEnable() override;
};

class PizzaStation final : public FoodStation {
public:
    // The one that started last.
    static inline Ref<PizzaStation> Instance;

    void Start() override;
};

class ChickenStation final : public FoodStation {};
class FishAndChipsStation final : public FoodStation {};

class FoodWaitingLine final : public WaitingLine {
public:
    // The enabled ones, in the order they were enabled.
    static inline PerRun<std::vector<Ref<FoodWaitingLine>>> activeLines;

    // Nobody moves up, whatever is asked: the station does that once the customer has paid.
    void RemoveCustomer(Ref<Customer> customer, bool) override { WaitingLine::RemoveCustomer(customer, false); }

    void OnEnable() override { activeLines->push_back(this); }
    void OnDisable() override { std::erase(*activeLines, this); }
};

}  // namespace mall
