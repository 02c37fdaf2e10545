/*
 * Fits the till, the cup machines and the donut case of a drink counter to a drink station by
 * overriding hooks that the shared task classes call. The till names the station's current
 * customer, walks the payer to the tray and waits for the order. Cups, receipts and donuts end on
 * the station's tray, which is looked up when their animation ends and not when they set out.
 */
#include "shops/drinks/drink_task_fixes.h"

#include <utility>

#include "core/helpers/component_extensions.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer_drink.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "shops/drinks/drink_station.h"
#include "world/areas/waiting_line.h"

namespace mall {
namespace {

constexpr float kPearlsDrainSeconds = 1;
constexpr float kPearlsPourSeconds = 0.5f;

// The share of the task by which the cover is wide open.
constexpr float kCoverOpenAt = 0.5f;
constexpr float kCoverCloseSeconds = 0.35f;

void ShowRandomChild(const Node& variants) {
    // The index is drawn once, before the loop, and the other children are switched off
    // explicitly, because a pooled node may still show an earlier pick.
    const int shown = Random::Range(0, variants.ChildCount());
    for (int index = 0; index < variants.ChildCount(); ++index) variants.Child(index).SetActive(index == shown);
}

}  // namespace

// ---- The till

void DrinkCashRegisterTaskFix::OnValidate() {
    // The base check is not called, since it insists on a food station and this counter has none.
    if (!drinkStation) drinkStation = node().GetInParent<DrinkStation>();
    Require(drinkStation, "needs a drink station");
    Require(receiptTransformRef && receiptTrayTransformRef, "needs places for the receipt");
    Require(customerTrayPoint && customerTrayLookAt, "needs a place for the customer to wait");
}

Ref<Customer> DrinkCashRegisterTaskFix::customer() const { return drinkStation->currentCustomer; }

void DrinkCashRegisterTaskFix::OnReceiptSpawned(Ref<Node> receipt) {
    if (drinkStation->Tray) {
        Serving::PutOnTray(receipt, drinkStation->Tray);
    } else {
        Destroy(receipt);
    }
}

void DrinkCashRegisterTaskFix::OnTakeReceipt(Ref<Customer> customer) {
    // The base class finds a replacement customer only through a food station, so a missing one
    // ends the matter here. For the same reason the drink station is told of the payment
    // separately, below.
    if (!drinkStation->currentCustomer) return Log::Warning("customer null possible for upgrade case");
    CashRegisterTaskFix::OnTakeReceipt(customer);
    drinkStation->OnTakenReceipt(customer);
}

std::vector<Ref<Customer>> DrinkCashRegisterTaskFix::GetCustomerList(Ref<Customer> customer) const {
    return ListCustomers(customer, *drinkStation->waitingLine, drinkStation->customerCached);
}

Job DrinkCashRegisterTaskFix::CustomerToTray(Ref<Customer> customer) {
    co_await customer->WalkTo(customerTrayPoint->Position(), customerTrayLookAt->Position());
    co_await StaticRoutines::wait_03;
    // The wait also ends when the customer is gone, so the check after it tells the two outcomes
    // apart.
    co_await StaticRoutines::AsyncWaitUntil([=, this] { return !customer || drinkStation->IsTrayReady(); });
    if (!customer) co_return;

    if (const Ref<CustomerDrink> drinker = CustomerDrink::Get(RecipientOfTray(customer))) {
        drinker->OnTrayReady(drinkStation->Tray, drinkStation);
    } else {
        Destroy(drinkStation->Tray);
    }
}

// ---- The drinks

void CoffeeDrinkFillTaskFix::OnValidate() {
    if (!drinkStation) drinkStation = node().GetInParent<DrinkStation>();
    Require(drinkStation, "needs a drink station");
    Require(drinkObject && cokeTrayTransformRef, "needs places for the cup");
}

void CoffeeDrinkFillTaskFix::OnTaskComplete() {
    DrinkFillTaskFix::OnTaskComplete();
    bob_.Stop();
}

void CoffeeDrinkFillTaskFix::OnCokeReady(Ref<Node> coke) { Serving::PutOnTray(coke, drinkStation->Tray); }

void BobaDrinkTaskFix::OnTaskReady() {
    CoffeeDrinkFillTaskFix::OnTaskReady();
    TweenExtensions::DOBlendShape(bobaSkinnedMeshRenderer, 0, 0, kPearlsDrainSeconds);
}

void BobaDrinkTaskFix::PlayParticles() {
    CoffeeDrinkFillTaskFix::PlayParticles();
    // A quick hand gets here before the last cup's pearls have drained.
    Tweens::Kill(bobaSkinnedMeshRenderer);
    TweenExtensions::DOBlendShape(bobaSkinnedMeshRenderer, 0, MeshRenderer::kFullWeight, kPearlsPourSeconds);
}

// ---- The donuts

void DonutTaskFix::OnValidate() {
    if (!drinkStation) drinkStation = node().GetInParent<DrinkStation>();
    Require(drinkStation, "needs a drink station");
    Require(glassRenderer && donutPoint && donutTrayPoint, "needs a cover and places for the donut");
}

void DonutTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    givenDonut_ = false;
}

void DonutTaskFix::OnTaskProgress(float progress) {
    if (progress < kCoverOpenAt) {
        // Stretches the first half of the task over the full range of the shape: at progress 0.25
        // the weight is 0.25 / 0.5, half of full.
        glassRenderer->SetBlendShapeWeight(0, progress / kCoverOpenAt * MeshRenderer::kFullWeight);
    } else if (progress > kCoverOpenAt) {
        GiveDonut();
    }
}

void DonutTaskFix::GiveDonut() {
    // Progress keeps arriving after the halfway point; the exchange returns the old flag, so only
    // the first call per task makes a donut.
    if (std::exchange(givenDonut_, true)) return;
    donut_ = Serving::Make(PoolObjectType::Donut, *donutPoint);
    ShowRandomChild(*donut_);
    Serving::AbsolutePop(donut_);
    Tweens::Rotate(donut_, donutTrayPoint->Rotation(), Serving::kFlightSeconds);
    Serving::Toss(donut_, donutTrayPoint, Serving::kHighArc).OnComplete(this, [this] { OnTakeDonut(); });
}

void DonutTaskFix::OnTakeDonut() {
    TweenExtensions::DOBlendShape(glassRenderer, 0, 0, kCoverCloseSeconds);
    // Clearing the field as the donut is handed over keeps OnDestroy from sending back to the pool
    // what is now the tray's.
    Serving::PutOnTray(std::exchange(donut_, nullptr), drinkStation->Tray);
}

void DonutTaskFix::OnDestroy() {
    // Only a donut still in flight is left to clean up, and the pool may already be gone. The
    // tween is killed first, or it would go on moving a node that has been sent back.
    if (!donut_ || !Pool::instance) return;
    Tweens::Kill(donut_);
    Pool::instance->SendBack(donut_);
}

}  // namespace mall
