/*
 * Decides whether a shop may receive customers, and picks one at random for a customer. HasRoom is
 * the test shared by both paths; only GetExecutableCondition also refuses a locked type. A lock is
 * a type's entry in activeActivationLocks, put there by SetActivationLock and taken out by the job
 * it starts, once the time has run out.
 */
#include "shops/shop_manager.h"

#include <algorithm>

#include "core/helpers/enumerable_extensions.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/text/format.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {
namespace {

bool HasRoom(const Area& area) {
    return area.CanCustomersPickThisArea && area.GetAvailableStation(false) && area.CustomerPickCondition();
}

}  // namespace

void ShopManager::OnValidate() {
    // A table that has any entry is left as it is, so types missing from it are not filled in.
    if (commands.empty()) PopulateCommandList();
}

void ShopManager::PopulateCommandList() {
    for (const OwnershipType type : EnumValues<OwnershipType>()) {
        const CustomerCommand command = CustomerCommandsContainer::CommandFor(type);
        if (command != CustomerCommand::None) commands[type] = command;
    }
}

bool ShopManager::GetExecutableCondition(OwnershipType forArea) const {
    const Ref<Area> area = FindShop(forArea);
    if (forArea == debugForType) Trace(forArea, area);
    return area && HasRoom(*area) && !ContainLockedCommand(forArea);
}

void ShopManager::Trace(OwnershipType type, Ref<Area> area) const {
    if (!area) return Log::Error("[ShopManager] Cannot get area for type: {}", EnumName(type));
    const Ref<Station> station = area->GetAvailableStation(false);
    // Each condition is read on its own here, whereas HasRoom stops at the first that fails.
    Log::Info("[ShopManager] area.CanCustomersPickThisArea: {}", ToText(area->CanCustomersPickThisArea));
    Log::Info("[ShopManager] area.GetAvailableStation(): {}", station ? station->node().name : "");
    Log::Info("[ShopManager] area.CustomerPickCondition(): {}", ToText(area->CustomerPickCondition()));
    Log::Info("[ShopManager] activeActivationLocks.Contains(forArea): {}", ToText(ContainLockedCommand(type)));
}

// ---- Locks

void ShopManager::SetActivationLock(OwnershipType ownershipType) {
    // Only the call that adds the type starts a timer: with 10 seconds, a lock set at 0 and again
    // at 4 still ends at 10.
    if (EnumerableExtensions::TryAdd(activeActivationLocks, ownershipType)) RemoveActivationLock(ownershipType);
}

Job ShopManager::RemoveActivationLock(OwnershipType ownershipType) {
    const auto own = commandsActivationLocks.find(ownershipType);
    // The time is read once, before the wait, so a later change to the table does not touch a
    // running lock.
    co_await WaitSeconds(own == commandsActivationLocks.end() ? defaultActivationLockTime : own->second);
    std::erase(activeActivationLocks, ownershipType);
}

bool ShopManager::ContainLockedCommand(OwnershipType ownershipType) const {
    return std::ranges::count(activeActivationLocks, ownershipType) > 0;
}

// ---- Picking at random

bool ShopManager::PickShopForCustomer(Ref<Customer> customer) {
    // Each call draws afresh, so this may pick another shop than an earlier CanPickShopForCustomer
    // did.
    const std::optional<CustomerCommand> command = PickCommand();
    if (!command) return false;
    customer->roamingState = CustomerRoamingState::WalkingToStation;
    customer->ExecuteCommand(*command);
    return true;
}

std::optional<CustomerCommand> ShopManager::PickCommand() const {
    std::vector<OwnershipType> candidates;
    for (const auto& [type, area] : Shops) {
        if (HasRoom(*area)) candidates.push_back(type);
    }
    if (candidates.empty()) return std::nullopt;

    const OwnershipType picked = EnumerableExtensions::RandomItem(candidates);
    if (commands.contains(picked)) return GetCommand(picked);
    // Every shop type that a map places has its command in the table, so this only reports a map that places a type
    // the table lacks: the pick fails and the caller draws again.
    Log::Error("Area command not implemented: {}", EnumName(picked));
    return std::nullopt;
}

}  // namespace mall
