/*
 * Carries a customer through a drink as a chain of awaited steps: take the tray, wait for a chair,
 * sit, drink, hand the dish over and leave. The steps pass the tray and chair along in two fields.
 * Either ProduceTrayDish or OnDisable empties those fields, and both swap in null as they do so,
 * so neither is released twice.
 */
#include "customers/customer_drink.h"

#include <utility>

#include "core/static_routines.h"
#include "engine/tween/tweens.h"
#include "shops/drinks/drink_chair.h"
#include "shops/drinks/drink_station.h"

namespace mall {
namespace {

constexpr AnimatorId kDrink = "drink";

constexpr float kHopHeight = 1;
constexpr float kHopSeconds = 0.5f;
constexpr float kCarriedTrayScale = 0.75f;
constexpr float kTrayShrinkSeconds = 0.3f;
constexpr float kDrinkingSeconds = 5;

}  // namespace

void CustomerDrink::OnValidate() {
    SideComponent::OnValidate();
    Require(trayPoint, "a drinker needs somewhere to carry a tray");
}

void CustomerDrink::OnDisable() {
    SideComponent::OnDisable();
    isDrinking_ = false;
    if (const Ref<DrinkChair> chair = std::exchange(currentChair_, nullptr)) chair->SetChairAvailable();
    Destroy(std::exchange(currentTray_, nullptr));
}

Routine CustomerDrink::HaveDrink(Ref<Node> tray, Ref<DrinkStation> drinkStation) {
    // The last cup is still in the air.
    co_await StaticRoutines::wait_05;
    co_await GetTray(tray);
    co_await TakeSeat(drinkStation);
    co_await CustomerDrinking();
    co_await LeaveSeat();
}

Routine CustomerDrink::GetTray(Ref<Node> tray) {
    cachedComponent->GetAnimator()->SetBool(CustomerVisualing::kIsCarry, true);
    currentTray_ = tray;
    tray->SetParent(trayPoint);
    Tweens::Jump(tray, trayPoint->Position(), kHopHeight, 1, kHopSeconds);
    Tweens::Scale(tray, kCarriedTrayScale, kTrayShrinkSeconds);
    // The turn lasts as long as the hop and longer than the shrinking, so awaiting it alone covers
    // all three tweens.
    co_await Tweens::LocalRotate(tray, Vec3{}, kHopSeconds);
    co_await StaticRoutines::wait_025;
}

Routine CustomerDrink::TakeSeat(Ref<DrinkStation> drinkStation) {
    // The condition assigns as it tests: the first chair that is not null ends the wait and is
    // already stored. Until then the field is null, and OnDisable has no chair to free.
    co_await StaticRoutines::AsyncWaitUntil([=, this] { return currentChair_ = drinkStation->GetAvailableChair(); });
    // The counter is given up only once a chair is found, and only if this customer still holds
    // it, so that another customer's claim is not wiped.
    if (drinkStation->currentCustomer == cachedComponent) {
        drinkStation->currentCustomer = nullptr;
        drinkStation->Tray = nullptr;
    }
    co_await currentChair_->Sit(cachedComponent);
    drinkStation->CheckChairBug(cachedComponent, currentChair_);
}

Routine CustomerDrink::CustomerDrinking() {
    cachedComponent->GetAnimator()->SetBool(CustomerVisualing::kIsCarry, false);
    SetDrinking(true);
    currentTray_->SetParent(nullptr);
    currentChair_->PutTray(currentTray_);
    co_await WaitSeconds(kDrinkingSeconds);
    SetDrinking(false);
}

Routine CustomerDrink::LeaveSeat() {
    // ProduceTrayDish empties the field, so the chair is kept here for the final Leave.
    const Ref<DrinkChair> chair = currentChair_;
    // The items must go back while the tray is still this customer's, as ProduceTrayDish gives the
    // tray away.
    SendBackItemsOf(*currentTray_);
    co_await WaitFrames(1);
    ProduceTrayDish();
    co_await WaitFrames(1);
    co_await chair->Leave();
}

// From here on the tray is the pool's and the dish the player's to clear, whatever becomes of the customer.
void CustomerDrink::ProduceTrayDish() {
    std::exchange(currentChair_, nullptr)->SetDirty(std::exchange(currentTray_, nullptr));
}

void CustomerDrink::SetDrinking(bool drinking) {
    isDrinking_ = drinking;
    cachedComponent->GetAnimator()->SetBool(kDrink, drinking);
}

}  // namespace mall
