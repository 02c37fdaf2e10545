/*
 * Takes a customer through a meal: carry the tray, claim a chair, walk there, sit, eat, leave the
 * dish and move on to the next shop. HaveMeal awaits these steps in order, and they share the
 * current tray and chair. ProduceTrayDish ends that ownership in a normal meal and OnDisable in an
 * interrupted one. A timer runs beside the meal and sends away a customer who is still eating when
 * it fires.
 */
#include "customers/customer_eat.h"

#include "core/pool.h"
#include "core/static_routines.h"
#include "engine/tween/tweens.h"
#include "world/areas/area.h"
#include "world/food/chair.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

constexpr AnimatorId kEat = "Eat";
constexpr AnimatorId kIdleState = "Idle Blend Tree";

constexpr float kHopHeight = 1;
constexpr float kHopSeconds = 0.5f;
constexpr float kCarriedTrayScale = 0.75f;
constexpr float kTrayShrinkSeconds = 0.3f;
constexpr float kTraySetDownHeight = 0.4f;
constexpr float kTraySetDownSeconds = 0.3f;

constexpr float kLongestMealSeconds = 6;
constexpr float kGetUpSeconds = 0.2f;

constexpr float kSavourSeconds = 1.5f;
constexpr float kFinishSeconds = 2;
constexpr float kDrinkLagSeconds = 0.2f;

// Parents first and then hops to the local origin, so the item lands in the hand even if the hand
// moves meanwhile.
Tween HandOver(Ref<Node> item, Ref<Node> hand) {
    item->SetParent(hand);
    return Tweens::LocalJump(item, {}, kHopHeight, 1, kHopSeconds);
}

}  // namespace

void CustomerEat::OnValidate() {
    SideComponent::OnValidate();
    Require(trayTransformRef, "an eater needs somewhere to carry a tray");
}

void CustomerEat::OnEnable() {
    SideComponent::OnEnable();
    DiscardLeftoverTray();
}

void CustomerEat::OnDisable() {
    SideComponent::OnDisable();
    // Drops the pending LeaveAirportCheck and IsWalkingTrue calls, which would otherwise act on a
    // customer that is out of use.
    CancelInvoke();
    isEating_ = false;
    if (const Ref<Chair> chair = std::exchange(currentChair_, nullptr)) chair->SetChairAvailable();
    Destroy(std::exchange(currentTray, nullptr));
}

// Clears what an earlier use left behind before the customer serves again. A recorded tray has its
// food returned, and its first child too if that is a pooled hamburger tray. Without a recorded
// tray, the first node still hanging at the carrying point is destroyed.
void CustomerEat::DiscardLeftoverTray() {
    if (currentTray) {
        TrayAfterEat();
        const Ref<Node> base = currentTray->ChildCount() > 0 ? Ref(currentTray->Child(0)) : nullptr;
        if (base && base->name == EnumName(PoolObjectType::HamburgerTray)) Pool::instance->SendBack(base);
        currentTray = nullptr;
    } else if (trayTransformRef->ChildCount() > 0) {
        Destroy(trayTransformRef->Child(0));
    }
}

// ---- The meal

Routine CustomerEat::HaveMeal(Ref<Node> tray, Ref<FoodStation> foodStation) {
    // Read before the first wait, so the routing at the end needs nothing more from the station.
    const OwnershipType shop = foodStation->MyArea->ownershipType;
    co_await GetTray(tray);
    co_await ClaimChair(foodStation);
    co_await CustomerToEatPlace();
    co_await CustomerEating();
    // One who was sent out for dawdling is already on its way.
    if (cachedComponent->roamingState != CustomerRoamingState::Leaving) cachedComponent->RouteOn(shop);
}

Routine CustomerEat::GetTray(Ref<Node> tray) {
    cachedComponent->GetAnimator()->SetBool(CustomerVisualing::kIsCarry, true);
    currentTray = tray;
    HandOver(tray, trayTransformRef);
    Tweens::Scale(tray, kCarriedTrayScale, kTrayShrinkSeconds);
    co_await Tweens::LocalRotate(tray, Vec3{}, kHopSeconds);
    co_await StaticRoutines::wait_02;
}

Routine CustomerEat::ClaimChair(Ref<FoodStation> foodStation) {
    const Ref<Area> area = foodStation->MyArea;
    // The test stores the chair it finds, so the field stays null until one is free and is set
    // when the wait ends.
    co_await StaticRoutines::WaitUntilOptimized([=, this] { return currentChair_ = Chair::GetAvailableChair(area); });
    // Marked at once, because the customer still has to walk there and the chair would look empty
    // until then.
    currentChair_->isFull = true;
    if (foodStation->currentCustomer == cachedComponent) foodStation->currentCustomer = nullptr;
}

Routine CustomerEat::CustomerToEatPlace() {
    cachedComponent->roamingState = CustomerRoamingState::WalkingToFoodArea;
    co_await cachedComponent->WalkTo(currentChair_->chairSitPos->Position(), currentChair_->trayPos->Position());
}

Routine CustomerEat::CustomerEating() {
    isEating_ = true;
    cachedComponent->roamingState = CustomerRoamingState::Eating;
    // A meal has six seconds from here, sitting down included, before the customer is told to
    // leave.
    Invoke("LeaveAirportCheck", kLongestMealSeconds, [this] { LeaveAirportCheck(); });

    const Ref<Animator> animator = cachedComponent->GetAnimator();
    const Ref<NavAgent> agent = cachedComponent->aiMovement->agent;
    animator->SetBool(CustomerVisualing::kIsCarry, false);
    animator->SetTrigger(kEat);
    co_await SitDownWithTray();
    // SitDownWithTray switched the agent off, so an enabled agent means that something else has
    // set the customer moving. Either that or the return to idle ends the meal.
    co_await StaticRoutines::WaitUntilOptimized([=] { return animator->IsInState(kIdleState) || agent->IsEnabled(); });
    co_await LeaveTable();

    ++cachedComponent->ShopCount;
    isEating_ = false;
}

Routine CustomerEat::SitDownWithTray() {
    const Ref<Node> place = currentChair_->trayPos;
    currentTray->SetParent(nullptr);
    co_await StaticRoutines::wait_01;

    // The agent is off before the hop, so that it does not contend with the tween for the
    // customer's position.
    cachedComponent->aiMovement->AgentActivation(false);
    // The hop runs beside the tray's turn and takes the same half second, so the customer is
    // seated before the tray is set down.
    Tweens::Jump(node(), Position() + kUp * kSeatHeight, kHopHeight, 1, kHopSeconds);
    co_await Tweens::Rotate(currentTray, place->Rotation(), kHopSeconds);
    co_await Tweens::Jump(currentTray, place->Position(), kTraySetDownHeight, 1, kTraySetDownSeconds);
}

// Clears the table and gets the customer walking. The agent has to be tested before
// AgentActivation turns it on: if it is already enabled the walk starts at once, otherwise after
// the 0.2 seconds of getting up. TrayAfterEat must come before ProduceTrayDish, which empties the
// tray field.
Routine CustomerEat::LeaveTable() {
    if (cachedComponent->aiMovement->agent->IsEnabled()) {
        IsWalkingTrue();
    } else {
        Invoke("IsWalkingTrue", kGetUpSeconds, [this] { IsWalkingTrue(); });
    }
    TrayAfterEat();
    ProduceTrayDish();
    cachedComponent->aiMovement->AgentActivation(true);
    co_await WaitSeconds(kGetUpSeconds);
}

// From here on the tray is the pool's and the chair the cleaner's, whatever becomes of the customer.
void CustomerEat::ProduceTrayDish() {
    std::exchange(currentChair_, nullptr)->SetChairDirty(std::exchange(currentTray, nullptr));
}

// CustomerEating does not cancel the timer when a meal ends early, so this can run after the
// customer has got up. The state test keeps it from sending off one who is no longer eating.
void CustomerEat::LeaveAirportCheck() {
    if (cachedComponent->roamingState == CustomerRoamingState::Eating) {
        cachedComponent->ExecuteCommand(CustomerCommand::LeaveAirport);
    }
}

void CustomerEat::IsWalkingTrue() { cachedComponent->visualing->SetWalking(true); }

// ---- The food

void CustomerEat::TrayAfterEat() {
    if (!currentTray) return;
    // A copy of the list, since returning or destroying an item can change the tray's children
    // during the loop.
    const std::vector<Ref<Node>> items = currentTray->Children();
    // Starts at 1 to spare the tray's own part: with four children, the last three go.
    for (std::size_t index = 1; index < items.size(); ++index) {
        // The pool gives back the size that the tray's shrinking took.
        if (Pool::instance->ItExists(items[index])) {
            Pool::instance->SendBack(items[index]);
        } else {
            Destroy(items[index]);
        }
    }
}

// Both items are looked up on the tray by their enum names, so they must be there under those
// names when the routine reaches them.
Routine CustomerEat::EatAssets(PoolObjectType drinkAsset, PoolObjectType eatAsset) {
    const Ref<Node> drink = currentTray->Find(EnumName(drinkAsset));
    HandOver(drink, leftHandRig);
    co_await StaticRoutines::wait_03;
    const Ref<Node> food = currentTray->Find(EnumName(eatAsset));
    co_await HandOver(food, rightHandRig);
    co_await WaitSeconds(kSavourSeconds);

    // With its delay the drink would need 2.2 seconds, but the food is finished after 2.
    const Tween sipping = Tweens::Scale(drink, 0.0f, kFinishSeconds).SetDelay(kDrinkLagSeconds);
    co_await Tweens::Scale(food, 0.0f, kFinishSeconds);
    // Stopped before the drink goes back, or the tween would go on shrinking a pooled object.
    sipping.Kill();
    Pool::instance->SendBack(drink);
    Pool::instance->SendBack(food);
}

}  // namespace mall
