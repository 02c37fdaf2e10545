/*
 * Takes a food order from the finished register task to the hand-over of the tray. Completing the
 * task launches a receipt whose two animations end in OnReceiptSpawned, which puts it on the tray,
 * and OnTakeReceipt, which starts CustomerToTray and tells the station. That job waits for the
 * customer to arrive and for the tray to be ready before it calls HandOverTray. The virtual hooks
 * let a register work with another kind of station, so OnTakeReceipt allows for a null food
 * station.
 */
#include "shops/food/cash_register_task_fix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/helpers/distance_control.h"
#include "core/static_routines.h"
#include "customers/customer_eat.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "world/areas/waiting_line.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

// Compared with squared distances, so this is a reach of about 0.45 and the next one about 0.71,
// while kLongestHandOver is a plain distance.
constexpr float kAtTrayPointSquared = 0.2f;
constexpr float kInTheWaySquared = 0.5f;
constexpr float kLongestHandOver = 10;

}  // namespace

void CashRegisterTaskFix::OnValidate() {
    if (!foodStationForReadyTray) foodStationForReadyTray = node().GetInParent<FoodStation>();
    Require(foodStationForReadyTray, "needs a food station");
    Require(receiptTransformRef && receiptTrayTransformRef, "needs places for the receipt");
    Require(customerTrayPoint && customerTrayLookAt, "customer tray point null");
}

// ---- Ringing up

void CashRegisterTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    if (receiptObject) receiptObject->SetActive(true);
    Serving::Scrub(taskAnimator, CashRegister, 0);
}

void CashRegisterTaskFix::OnTaskProgress(float progress) { Serving::Scrub(taskAnimator, CashRegister, progress); }

void CashRegisterTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    if (receiptObject) receiptObject->SetActive(false);
    Serving::Scrub(taskAnimator, CashRegister, 0);

    const Ref<Node> receipt = Serving::Make(PoolObjectType::Receipt, *receiptTransformRef);
    Serving::Pop(receipt).OnComplete(this, [=, this] { OnReceiptSpawned(receipt); });
    Tweens::Rotate(receipt, receiptTrayTransformRef->Rotation(), Serving::kFlightSeconds);
    // The customer is looked up when the receipt lands, since the station may be serving somebody
    // else by then.
    Serving::Toss(receipt, receiptTrayTransformRef).OnComplete(this, [this] { OnTakeReceipt(customer()); });
}

// ---- Paying

Ref<Customer> CashRegisterTaskFix::customer() const { return foodStationForReadyTray->currentCustomer; }

void CashRegisterTaskFix::OnReceiptSpawned(Ref<Node> receipt) {
    if (const Ref<Node> tray = foodStationForReadyTray->tray) {
        Serving::PutOnTray(receipt, tray);
    } else {
        Destroy(receipt);
        Log::Warning("tray null possible for upgrade case");
    }
}

void CashRegisterTaskFix::OnTakeReceipt(Ref<Customer> customer) {
    const Ref<FoodStation> station = foodStationForReadyTray;
    if (!customer && station) {
        // Falls back on the head of the line and makes it the current customer too, so that the
        // station and the hand-over agree on who is served.
        customer = station->currentCustomer = station->waitingLine->GetCustomerAtIndex(0);
        Log::Warning("customer null case fix try");
    }
    if (!customer) return Log::Warning("customer null possible for upgrade case");

    Log::Info("OnTakeReceipt: ");
    Log::Info("OnTakeReceipt: customer ");
    // The job is not awaited, so the station hears of the payment without waiting for the tray.
    CustomerToTray(customer);
    if (station) station->OnTakenReceipt(customer);
}

// ---- Handing over

Job CashRegisterTaskFix::CustomerToTray(Ref<Customer> customer) {
    if (!customer->node().IsActiveInHierarchy()) BringBackFromPool(*customer);
    // The walk runs as a routine of its own, and arrival is judged by distance rather than by its
    // end.
    StartRoutine(customer->aiMovement->MoveToPoint(customerTrayPoint->Position(), customerTrayLookAt->Position()));
    co_await StaticRoutines::AsyncWaitUntil([=, this] {
        return DistanceControl::GetDistanceSqrWithoutY(customer->Position(), customerTrayPoint->Position()) <
               kAtTrayPointSquared;
    });

    ClearTrayPoint(customer);
    co_await StaticRoutines::wait_03;
    // A customer who vanishes ends the wait as well, so it is tested again before the hand-over.
    co_await StaticRoutines::AsyncWaitUntil([=, this] { return !customer || foodStationForReadyTray->IsTrayReady(); });
    if (customer) HandOverTray(customer);
}

void CashRegisterTaskFix::BringBackFromPool(Customer& customer) const {
    customer.node().SetParent(nullptr);
    customer.aiMovement->agent->Warp(customerTrayPoint->Position());
    Log::Error("customer send backed");
}

void CashRegisterTaskFix::ClearTrayPoint(Ref<Customer> customer) const {
    if (const auto loiterer =
            Customer::GetCloseCustomer(kInTheWaySquared, customerTrayPoint, GetCustomerList(customer)))
        loiterer->ExecuteCommand(CustomerCommand::LeaveAirport);
}

void CashRegisterTaskFix::HandOverTray(Ref<Customer> customer) const {
    const Ref<CustomerEat> diner = customer->node().GetInChildren<CustomerEat>();
    if (!diner) return DropOrder(customer);
    if (&diner->node() != &customer->node()) Log::Error("gameocjects that do not match!");

    const Ref<FoodStation> station = foodStationForReadyTray;
    RecipientOfTray(customer)->node().GetInChildren<CustomerEat>()->OnTrayReady(station->tray, station);
    // The tray has gone to the diner; dropping the reference keeps the next receipt off it.
    station->tray = nullptr;
}

// Frees the counter for the next customer.
void CashRegisterTaskFix::DropOrder(Ref<Customer> customer) const {
    Log::Warning("CustomerEat component not found on customer, cannot proceed with tray ready.");
    FoodStation& station = *foodStationForReadyTray;
    // The station may have moved on to another customer, who must not be cleared.
    if (station.currentCustomer == customer) station.currentCustomer = nullptr;
    station.waitingLine->RemoveCustomer(customer, false);
    Destroy(station.tray);
}

Ref<Customer> CashRegisterTaskFix::RecipientOfTray(Ref<Customer> payer) const {
    // A payer 12 units away loses the tray to the current customer but keeps it if there is none,
    // so a valid payer always yields a recipient.
    if (Distance(payer->Position(), Position()) <= kLongestHandOver) return payer;
    Log::Error("too far to give tray to customer");
    Log::Error("too far to give tray to customer new");
    return customer() ? customer() : payer;
}

std::vector<Ref<Customer>> CashRegisterTaskFix::GetCustomerList(Ref<Customer> customer) const {
    return ListCustomers(customer, *foodStationForReadyTray->waitingLine, foodStationForReadyTray->customerCached);
}

std::vector<Ref<Customer>> CashRegisterTaskFix::ListCustomers(Ref<Customer> served, const WaitingLine& line,
                                                              Ref<Customer> cached) {
    std::vector<Ref<Customer>> customers{served};
    const auto add = [&customers](Ref<Customer> other) {
        // Skips nulls and repeats: serving A with A and B in line and B cached gives A, B.
        if (other && std::ranges::count(customers, other) == 0) customers.push_back(other);
    };
    std::ranges::for_each(line.GetCustomers(), add);
    add(cached);
    return customers;
}

// ---- Variants

void PCRegisterTaskFix::OnTaskProgress(float progress) {
    constexpr float kStrokes = 6;
    constexpr int kKeyShapes = 2;
    CashRegisterTaskFix::OnTaskProgress(progress);
    if (!pc) return;
    // A triangle wave that runs from 0 to 1 and back over each third of the task: progress 1/12
    // gives 0.5, 1/6 gives 1 and 1/3 gives 0 again.
    const float depth = 1 - std::abs(std::fmod(progress * kStrokes, 2.0f) - 1);
    for (int shape = 0; shape < std::clamp(pc->BlendShapeCount(), 1, kKeyShapes); ++shape)
        pc->SetBlendShapeWeight(shape, depth * MeshRenderer::kFullWeight);
}

void ChickenCashRegisterTaskFix::OnTaskComplete() {
    CashRegisterTaskFix::OnTaskComplete();
    bob_.Stop();
}

}  // namespace mall
