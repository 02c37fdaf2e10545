#include "shops/drinks/drink_chair.h"

#include <algorithm>
#include <utility>

#include "core/helpers/component_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "customers/customer.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "player/player_movement.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

constexpr float kSetDownHeight = 1;
constexpr float kSetDownSeconds = 0.35f;
constexpr float kCarriedDishScale = 1.2f;

}  // namespace

// The pool gives back the size that the tray's shrinking took.
void SendBackItemsOf(const Node& tray) {
    const std::vector<Ref<Node>> children = tray.Children();
    for (std::size_t index = 1; index < children.size(); ++index) Pool::instance->SendBack(children[index]);
}

void DrinkChair::OnValidate() {
    ChairBase::OnValidate();
    Require(trayPoint, "needs a place for the tray");
}

// ---- The customer's side

void DrinkChair::PutTray(Ref<Node> tray) {
    Tweens::Rotate(tray, trayPoint->EulerAngles(), kSetDownSeconds);
    Tweens::Jump(tray, trayPoint->Position(), kSetDownHeight, 1, kSetDownSeconds);
    currentTray = tray;
}

void DrinkChair::SetDirty(Ref<Node> tray) {
    Node& dish = Pool::instance->Get(PoolObjectType::TrayDish);
    dish.SetLayerRecursively(tray->layer);
    dish.SetPosition(trayPoint->Position() + posOffsetForDirtyTray).SetRotation(trayPoint->Rotation());
    const Vec3 angles = dish.LocalEulerAngles();
    dish.SetLocalEulerAngles({angles.x, angles.y, dirtyTrayRoll});
    // The mess, which whoever last picked this dish up has hidden.
    dish.Child(0).SetActive(true);

    Pool::instance->SendBack(tray);
    currentTray = nullptr;
    dirtyTray = dish;
    IsDirty = true;
}

void DrinkChair::SetChairAvailable() {
    IsDirty = IsOccupied = false;
    CurrentCustomer = cachedCurrentCustomer = nullptr;
}

void DrinkChair::ResetChair() {
    // The items first: the customer takes its tray with it.
    if (const Ref<Node> tray = std::exchange(currentTray, nullptr)) SendBackItemsOf(*tray);
    if (CurrentCustomer) CurrentCustomer->DestroyCustomer();
    DiscardDish();
    SetChairAvailable();
}

// A dirty chair with no dish could never be cleared.
void DrinkChair::DiscardDish() {
    const Ref<Node> dish = std::exchange(dirtyTray, nullptr);
    if (dish && Pool::instance) Pool::instance->SendBack(dish);
    IsDirty = false;
}

// ---- The player's side

void DrinkChair::OnTriggerEnter(Collider& other) {
    if (ColliderExtensions::IsPlayerCollider(other)) TrayToPlayer();
}

// A player who merely stands here is not robbed of other goods.
void DrinkChair::OnTriggerStay(Collider& other) {
    if (!dirtyTray || !ColliderExtensions::IsPlayerCollider(other)) return;
    if (CarriesOnlyTrays(*PlayerMovement::instance->storage)) TrayToPlayer();
}

bool DrinkChair::CarriesOnlyTrays(const Storage& storage) {
    return std::ranges::all_of(storage.storedObjects,
                               [](Ref<Node> held) { return !held || IsOfType(held, PoolObjectType::TrayDish); });
}

void DrinkChair::TrayToPlayer() {
    if (!dirtyTray) return;
    Storage& stack = *PlayerMovement::instance->storage;
    stack.SendBackThatDontMatch(PoolObjectType::TrayDish);
    if (stack.IsStorageMax()) return;

    const Ref<Node> dish = std::exchange(dirtyTray, nullptr);
    IsDirty = false;
    dish->Child(0).SetActive(false);
    ZavVibration::instance->VibrateLight();
    stack.Take(dish, kCarriedDishScale);
    PlayerMovement::instance->SetCarry(true);
}

}  // namespace mall
