/*
 * Runs a row of stations behind one shared line. SendCustomer hands a newcomer to the first free
 * station, or else starts a routine that joins the line, follows the walkway, takes a line point
 * and waits there until the customer is at the head and a station is free. All these routines
 * share lineList: its size decides whether there is room, and a customer's absence from it ends
 * that customer's wait. Start enters the area in the registry that the static IsAvailable reads,
 * and OnDisable takes it out.
 */
#include "world/areas/stack_drop_area.h"

#include <algorithm>

#include "core/save_manager.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "economy/maps/playerstats.h"
#include "economy/money/money_manager.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/point_text.h"
#include "shops/shop_manager.h"
#include "world/agents/ai_movement.h"
#include "world/areas/station.h"
#include "world/areas/walks.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// A stage of -1 counts as not known yet. The first customers wait for it because the stage is part
// of their save key.
bool IsStageKnown() { return Playerstats::Instance() && Playerstats::Instance()->currentStage() != -1; }

}  // namespace

// Also true for an empty list, so a station without tasks is free as soon as its customer is gone.
bool StackDropStation::IsTasksCompleted() const { return std::ranges::all_of(taskList, &Task::taskCompleted); }

void StackDropStation::StartTasks() {
    for (const Ref<Task> task : taskList) task->TaskReady();
}

// ---- Opening

void StackDropArea::OnValidate() {
    if (toiletList.empty()) toiletList = node().GetAllInChildren<StackDropStation>(Search::IncludeInactive);
    if (!customerManager) customerManager = node().GetInParent<CustomerManager>();
    Require(customerManager, "needs a customer manager");
    Require(moneyStorage, "needs a money storage");
}

void StackDropArea::Start() {
    // emplace keeps an existing entry, so a second area of the same type does not replace the
    // first.
    const bool registered = instances->emplace(type, this).second;
    Require(registered, "another area is already open as " + EnumName(type));
    SetToilets();
    StartRoutine(SpawnFirstCustomers());
}

// One that was refused for its type leaves the area registered under it.
void StackDropArea::OnDisable() {
    const auto entry = instances->find(type);
    if (entry != instances->end() && entry->second == this) instances->erase(entry);
}

void StackDropArea::SetToilets() {
    for (const Ref<StackDropStation> station : toiletList) station->SetToiletArea(this);
}

Routine StackDropArea::SpawnFirstCustomers() {
    co_await StaticRoutines::wait_2;
    co_await StaticRoutines::WaitUntilOptimized(IsStageKnown);

    // Node name and stage run together: a node "Spa" in stage 2 uses "Spa2". Renaming the node
    // therefore makes the stage count as new.
    const std::string key = node().name + std::to_string(Playerstats::Instance()->currentStage());
    // With no spawn points nothing is saved, so points added later still get their customers.
    if (customerInstantSpawnPoints.empty() || SaveManager::LoadFirstTimeValue(key) == 1) co_return;
    SaveManager::SaveFirstTimeValue(key, 1);
    for (const Ref<Node> point : customerInstantSpawnPoints) SpawnCustomerForFirstTime(point->Position());
}

void StackDropArea::SpawnCustomerForFirstTime(Vec3 position) {
    const Ref<Customer> customer = customerManager->SpawnInstantCustomer(position);
    SendCustomer(customer);
    Log::Error("instant spawned customer: {} at {}", customer->node().name, PointText(position));
}

// ---- Room

bool StackDropArea::IsAvailable(OwnershipType type) {
    const auto entry = instances->find(type);
    if (entry == instances->end()) return false;
    const Ref<StackDropArea> area = entry->second;
    return area && area->node().IsActiveInHierarchy() && !ShopManager::Instance()->ContainLockedCommand(type) &&
           area->isAvailableByLine();
}

Ref<StackDropStation> StackDropArea::AvaiableToilet() const {
    const auto free = std::ranges::find_if(toiletList, &StackDropStation::IsAvailable);
    return free == toiletList.end() ? nullptr : *free;
}

Ref<Node> StackDropArea::AvaiableLinePoint() const {
    // The size of the line is the index of the next free point: with 2 waiting and 4 points it is
    // linePoints[2], with 4 waiting there is none.
    return lineList.size() < linePoints.size() ? linePoints[lineList.size()] : nullptr;
}

// ---- Customers

void StackDropArea::SendCustomer(Ref<Customer> customer) {
    if (const Ref<StackDropStation> station = AvaiableToilet()) {
        station->SendCustomer(customer, this);
    } else if (AvaiableLinePoint()) {
        StartRoutine(WaitRoutineForCustomer(customer));
    }
}

// Ends early for a customer who is pooled or destroyed, since that takes it out of the line.
Routine StackDropArea::WaitRoutineForCustomer(Ref<Customer> customer) {
    Join(customer);
    // Taken while this customer is the last in line. Others may join during the walkway, and
    // FacePoint would then answer for the last of them.
    const Vec3 facePoint = FacePoint();
    co_await StationRouting(customer);
    // Without this check the index of a customer who has left would be -1, and the at() in
    // WalkToLinePoint would throw.
    if (!HasCustomer(customer)) co_return;

    WalkToLinePoint(customer, facePoint);
    co_await StaticRoutines::wait_1;
    if (!HasCustomer(customer)) co_return;

    customer->visualing->SelectIdleAnimation();
    // Membership is tested first, so front() is not called on an empty line.
    co_await WaitUntil([&] { return !HasCustomer(customer) || (lineList.front() == customer && AvaiableToilet()); });
    if (!HasCustomer(customer)) co_return;

    // Must come before AdjustLineMembers, which reads each place from the list.
    std::erase(lineList, customer);
    AvaiableToilet()->SendCustomer(customer, nullptr);
    AdjustLineMembers();
}

Routine StackDropArea::StationRouting(Ref<Customer> customer) {
    // The flag is used up here: the customer skips the walkway once, and a later routing takes it
    // in full.
    if (std::exchange(customer->instantSpawned, false) || checkPoints.empty()) co_return;
    const RoutingClaim claim(this, routingCustomers, customer);
    for (const Ref<Node> point : FromNearest(checkPoints, customer->Position())) {
        co_await customer->aiMovement->MoveToPoint(point->Position(), {}, AIMovement::kArrivalThreshold, {}, false);
    }
}

void StackDropArea::AdjustLineMembers() {
    for (const Ref<Customer> customer : lineList) {
        // One who is still on the walkway is passed over without harm, as it looks up its place
        // only when it gets to its own WalkToLinePoint.
        if (std::ranges::count(routingCustomers, customer) == 0) WalkToLinePoint(customer, FacePoint());
    }
}

void StackDropArea::WalkToLinePoint(Ref<Customer> customer, Vec3 facePoint) {
    customer->WalkTo(linePoints.at(GetCustomerIndex(customer))->Position(), facePoint);
}

// The place in front of the last in line.
Vec3 StackDropArea::FacePoint() const {
    // With 3 in line the last stands at index 2, so this gives linePoints[1]. With one or none it
    // gives the parent of the points.
    return (lineList.size() < 2 ? linePoints.front()->Parent() : linePoints[lineList.size() - 2])->Position();
}

void StackDropArea::GenerateIncome(Vec3 sourcePosition) {
    MoneyManager::Instance()->GenerateIncome(moneyStorage, sourcePosition, customerManager->spawnLayer,
                                             kIncomePerCustomer);
}

}  // namespace mall
