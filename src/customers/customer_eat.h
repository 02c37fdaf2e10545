// A customer's meal, from the tray at the till to the dirty dish on the table.
//
// A tray's first child is part of the tray; the others are the food. A customer that is pooled or destroyed in the
// middle of a meal frees its chair and takes the tray with it.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "core/singletons.h"
#include "customers/customer.h"

namespace mall {

class Chair;
class FoodStation;

class CustomerEat final : public SideComponent<Customer, CustomerEat> {
public:
    // How far a diner hops up to sit, and so the height of a dining chair's seat.
    static constexpr float kSeatHeight = 0.5f;

    // Where a carried tray rests.
    Ref<Node> trayTransformRef;
    Ref<Node> leftHandRig, rightHandRig;

    // Held or eaten from.
    Ref<Node> currentTray;

    bool IsEating() const { return isEating_; }

    // Starts the meal. With no chair free the customer waits where it is, for as long as it takes.
    void OnTrayReady(Ref<Node> tray, Ref<FoodStation> foodStation) { StartRoutine(HaveMeal(tray, foodStation)); }
    // Gives the food on the tray back to the pool.
    void TrayAfterEat();
    // Takes two of the tray's items in hand and finishes them.
    Routine EatAssets(PoolObjectType drinkAsset, PoolObjectType eatAsset);

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine HaveMeal(Ref<Node> tray, Ref<FoodStation> foodStation);
    Routine GetTray(Ref<Node> tray);
    Routine ClaimChair(Ref<FoodStation> foodStation);
    Routine CustomerToEatPlace();
    Routine CustomerEating();
    Routine SitDownWithTray();
    Routine LeaveTable();
    void ProduceTrayDish();
    void LeaveAirportCheck();
    void IsWalkingTrue();
    void DiscardLeftoverTray();

    Ref<Chair> currentChair_;  // from claiming it until it is left dirty
    bool isEating_ = false;
};

}  // namespace mall
