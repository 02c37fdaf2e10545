#include "customers/customer_wear.h"

#include <utility>

#include "core/pool.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "shops/cabins/cloth_change_area.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

constexpr AnimatorId kCheer = "Cheer", kCheerAnim = "CheerAnim", kHandSpeed = "handSpeed", kHappiness = "Happiness";
constexpr int kHandLayer = 1;
constexpr float kPoseSeconds = 0.2f;
// By then the cheer has surely begun.
constexpr float kCheerStartSeconds = 0.3f;

}  // namespace

void CustomerWear::OnValidate() {
    SideComponent::OnValidate();
    Require(defaultWearTransformRef && defaultBagTransformRef, "needs places to hold an item and a bag");
}

void CustomerWear::Start() { cachedComponent->OnSendBack.Add(this, &CustomerWear::GiveUpPackage); }

void CustomerWear::OnDisable() {
    SideComponent::OnDisable();
    if (cachedComponent && cachedComponent->visualing && cachedComponent->GetAnimator()) Body().SetFloat(kHappiness, 0);
    GiveUpPackage();
}

// ---- Carrying

Job CustomerWear::PassToWearAnim(PoolObjectType poolType, Ref<Node> item) {
    SetHandSpeed(1);
    PoseHands(wearAnimRefs.try_emplace(poolType, defaultWearAnimRef).first->second);
    co_await WaitSeconds(kPoseSeconds);

    // The bag from an earlier shop would otherwise hang from this hand through every later visit.
    GiveUpPackage();
    currentPackage = item;
    if (!IsActiveAndEnabled()) GiveUpPackage();
}

Job CustomerWear::ReturnToEmpty() {
    PoseHands(Empty);
    co_await WaitSeconds(kPoseSeconds);
}

void CustomerWear::SetHandSpeed(float value) { Body().SetFloat(kHandSpeed, value); }

void CustomerWear::OnShopPackageGetComplete(float happiness) {
    Body().SetFloat(kHappiness, happiness);
    PoseHands(Empty);
}

void CustomerWear::GiveUpPackage() {
    const Ref<Node> package = std::exchange(currentPackage, nullptr);
    if (!package || !Pool::instance) return;
    Tweens::Kill(package);
    Pool::instance->SendBack(package);
}

void CustomerWear::PoseHands(AnimatorId state) { Body().CrossFade(state, kPoseSeconds, kHandLayer); }

void CustomerWear::Cheer() { Body().SetTrigger(kCheer); }

Routine CustomerWear::WaitTillCheerFinish() {
    Cheer();
    co_await WaitSeconds(kCheerStartSeconds);
    co_await WaitWhile([this] { return Body().IsInState(kCheerAnim); });
}

// ---- Leaving a shop

bool CustomerWear::TryGoToClothChange() {
    if (!ClothChangeArea::IsAvailable()) return false;
    cachedComponent->ExecuteCommand(commandsAfterWear.front());
    return true;
}

void CustomerWear::OnClothStationComplete(Ref<Area> area) {
    if (!area) return;
    // A customer who is still owed a meal stays where the food station expects it. The line is written once for the
    // customer and once for the station.
    if (FoodStation::HasCustomer(cachedComponent)) {
        for (int side = 0; side < 2; ++side) Log::Error("food station has customer");
        return;
    }
    cachedComponent->RouteOn(area->ownershipType);
}

}  // namespace mall
