// A customer's drink, from the tray at the counter to the dirty dish on the table.
//
// A customer that is pooled or destroyed in the middle of it frees its chair and takes the tray with it.
#pragma once

#include "core/singletons.h"
#include "customers/customer.h"

namespace mall {

class DrinkChair;
class DrinkStation;

class CustomerDrink final : public SideComponent<Customer, CustomerDrink> {
public:
    // Where a carried tray rests.
    Ref<Node> trayPoint;

    bool IsDrinking() const { return isDrinking_; }

    // With no chair free the customer stands holding the tray, for as long as it takes.
    void OnTrayReady(Ref<Node> tray, Ref<DrinkStation> drinkStation) { StartRoutine(HaveDrink(tray, drinkStation)); }

    void OnValidate() override;
    void OnDisable() override;

private:
    Routine HaveDrink(Ref<Node> tray, Ref<DrinkStation> drinkStation);
    Routine GetTray(Ref<Node> tray);
    Routine TakeSeat(Ref<DrinkStation> drinkStation);
    Routine CustomerDrinking();
    Routine LeaveSeat();
    void ProduceTrayDish();
    void SetDrinking(bool drinking);

    // Each is the customer's from the moment it is taken until the dish is left.
    Ref<Node> currentTray_;
    Ref<DrinkChair> currentChair_;
    bool isDrinking_ = false;
};

}  // namespace mall
