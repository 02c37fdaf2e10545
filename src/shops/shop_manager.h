// The registry of the map's open shops, and the answer to "may a customer be sent there now?".
//
// Whoever sends a customer locks that shop's type for a while, which is what spreads the crowd over the mall.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/kinds/customer_command.h"
#include "core/kinds/ownership_type.h"
#include "engine/scene/component.h"
#include "engine/text/ordered_map.h"

namespace mall {

class Area;
class Customer;

class ShopManager final : public Component {
public:
    using ActivationLockDict = std::map<OwnershipType, int>;

    static inline Ref<ShopManager> instance;
    static Ref<ShopManager> Instance() { return instance; }

    // Areas enter and leave by themselves.
    OrderedMap<OwnershipType, Ref<Area>> Shops;
    // What sends a customer to each type; every shop command unless set.
    std::map<OwnershipType, CustomerCommand> commands;

    // In seconds of game time: for the types listed, and for the rest.
    ActivationLockDict commandsActivationLocks;
    int defaultActivationLockTime = 10;
    std::vector<OwnershipType> activeActivationLocks;

    // The one type whose checks are traced in the log.
    OwnershipType debugForType = OwnershipType::ClothChange2;

    // None while no such shop is open.
    Ref<Area> FindShop(OwnershipType type) const { return Shops.GetOr(type, nullptr); }
    // The shop is open, has room and is not locked.
    bool GetExecutableCondition(OwnershipType forArea) const;

    // A lock that is already running keeps its time.
    void SetActivationLock(OwnershipType ownershipType);
    bool ContainLockedCommand(OwnershipType ownershipType) const;

    // Sends the customer to any shop that has room, locked or not. False if it found none.
    bool PickShopForCustomer(Ref<Customer> customer);
    bool CanPickShopForCustomer() const { return PickCommand().has_value(); }
    // Throws std::out_of_range.
    CustomerCommand GetCommand(OwnershipType ownershipType) const { return commands.at(ownershipType); }

    void OnValidate() override;
    void OnCreate() override { instance = this; }

private:
    void PopulateCommandList();
    std::optional<CustomerCommand> PickCommand() const;
    Job RemoveActivationLock(OwnershipType ownershipType);
    void Trace(OwnershipType type, Ref<Area> area) const;
};

}  // namespace mall
