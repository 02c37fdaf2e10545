/*
 * Keeps the list of customers on one stage, picks the first command for a new one and sends idle
 * ones to roam points. Spawning takes a customer from the pool, lists it, gives it the stage's
 * layer and places it. The static lists of managers and roam points let code reach them without
 * holding a particular stage.
 */
#include "customers/customer_manager.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"
#include "core/pool.h"
#include "customers/customer.h"
#include "customers/customer_roam_point.h"

namespace mall {
namespace {

constexpr int kUncountedStage = 2;

}  // namespace

Node& TakeCustomerFromPool() {
    return Pool::instance->Get(PoolObjectType::Customer).SetEulerAngles(Pool::instance->spawnRot);
}

// Commands that cannot run drop out before the draw, and the rest keep their repeats: from A, A
// and B, all runnable, A comes up two times in three. The default is returned without being
// tested.
CustomerCommand CustomerManager::GetCustomerSpawnCommand(CustomerCommand defaultCommand) const {
    std::vector<CustomerCommand> candidates;
    for (const CustomerCommand command : commandList) {
        if (!CustomerCommandsContainer::Shared().IsExecutable(command)) continue;
        candidates.push_back(command);
        Log::Info("Command: {}, ", EnumName(command));
    }
    return candidates.empty() ? defaultCommand : EnumerableExtensions::RandomItem(candidates);
}

Ref<Customer> CustomerManager::SpawnInstantCustomer(Vec3 spawnPoint) {
    const Ref<Customer> customer = TakeCustomerFromPool().Get<Customer>();
    AddCustomer(customer->node());
    customer->visualing->UpdateLayer(spawnLayer);
    customer->aiMovement->agent->Warp(spawnPoint);
    return customer;
}

// Adding a listed customer again moves it to the end: A joining A, B gives B, A.
void CustomerManager::AddCustomer(Ref<Node> customer) {
    // Those who were destroyed, or pooled without leaving, would otherwise pile up for as long as the map runs.
    std::erase_if(customerStageInfo.customerList, [=](Ref<Node> listed) { return !listed || listed == customer; });
    customerStageInfo.customerList.push_back(customer);
}

Ref<CustomerManager> CustomerManager::RemoveCustomer(Ref<Node> customer) {
    std::erase(customerStageInfo.customerList, customer);
    return this;
}

// Searches every enabled manager without stopping at the first match. If several had the customer,
// the last one is returned, and null if none did.
Ref<CustomerManager> CustomerManager::RemoveCustomerStatic(Ref<Node> customer) {
    Ref<CustomerManager> holder;
    for (const auto& manager : *customerManagers) {
        if (std::erase(manager->customerStageInfo.customerList, customer) > 0) holder = manager;
    }
    return holder;
}

// Stops at zero, so a surplus call does not make the count negative.
void CustomerManager::DecreaseStageInsideCount() {
    customerStageInfo.stageInsideCount = std::max(0, customerStageInfo.stageInsideCount - 1);
}

// With a maximum of 20 and a current value of 7, stage 1 gives 7, stage 2 gives 0 and stage 3 or
// above gives 20.
int CustomerManager::StageBasedCalculation(int stageIndex, int currentCalculation) const {
    if (stageIndex < kUncountedStage) return currentCalculation;
    return stageIndex == kUncountedStage ? 0 : customerStageInfo.maxCustomers;
}

// With every point occupied nothing happens, and the customer keeps doing what it did.
void CustomerManager::Roam(Ref<Customer> customer) {
    const auto isFree = [](Ref<CustomerRoamPoint> point) { return !point->IsOccupied(); };
    if (const auto point = EnumerableExtensions::GetRandomElementMatch(*CustomerRoamPoints, isFree)) {
        Roam(customer, point);
    }
}

void CustomerManager::Roam(Ref<Customer> customer, Ref<CustomerRoamPoint> point) { customer->Roam(point); }

}  // namespace mall
