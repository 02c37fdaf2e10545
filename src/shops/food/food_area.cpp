/*
 * Ties the intake of a food shop to its free chairs, clears its stations for an upgrade, and
 * records the current hamburger and pizza stations.
 */
#include "shops/food/food_area.h"

#include "ui/effects/material_effects.h"
#include "world/food/chair.h"

namespace mall {

void FoodArea::OnValidate() {
    Area::OnValidate();
    Require(noSeatObject, "needs a no-seat sign");
}

void FoodArea::OnCreate() { WorldBubbleSorting::Lift(noSeatObject); }

bool FoodArea::CustomerPickCondition() const {
    // Counts the line before a newcomer joins: with three free chairs, three in line still pass
    // and four do not.
    return GetWaitingLine()->GetLineCount() <= Chair::AvailableChairCount(node().Get<Area>());
}

void FoodArea::BeforeOptionChosen(bool isUpgrade) {
    Area::BeforeOptionChosen(isUpgrade);
    if (isUpgrade) {
        for (const Ref<Station> station : stations) station->StopWaitingForCustomer();
    }
    noSeatObject->SetActive(false);
}

void HamburgerStation::OnEnable() {
    FoodStation::OnEnable();
    Instance = this;
}

void PizzaStation::Start() {
    FoodStation::Start();
    Instance = this;
}

}  // namespace mall
