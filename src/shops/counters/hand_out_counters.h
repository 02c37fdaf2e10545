// The simplest shops: a customer queues, is handed one thing, pays and walks off with it. They are plain warehouse
// shops, and differ only in what the customer is then seen to carry.
#pragma once

#include <map>
#include <utility>

#include "customers/customer.h"
#include "world/staff/warehouse_helper.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {

// Looks up the accessory to show by the kind of order. The table is filled at construction and not
// changed afterwards, so a subclass has only to supply its pairs.
class HandOutTask : public WarehouseTask {
protected:
    using Order = PoolObjectType;
    using Carried = CustomerAccessoryTypes;

    // Any other kind of order is handed over with nothing to show for it.
    explicit HandOutTask(std::map<Order, Carried> accessories) : accessories_(std::move(accessories)) {}
    // For a shop with a single kind of order: builds a table of one entry.
    HandOutTask(Order order, Carried carried) : accessories_{{order, carried}} {}

    // Handles both showing and hiding, since activation is passed straight on. For a kind that is
    // not in the table it returns null before the customer is touched.
    Ref<Node> GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) override {
        // A lookup with [] would add an entry for an unknown kind and go on to switch a default
        // accessory.
        const auto found = accessories_.find(type);
        if (found == accessories_.end()) return {};
        return customer->visualing->SetEnableAccessory(found->second, activation);
    }

private:
    std::map<Order, Carried> accessories_;
};

// The same kind of order can look different from shop to shop: TeddyBear shows a Croissant here
// but a TeddyBear in ToyTask. That is why the table belongs to the task and can't be shared.
class IceCreamTask final : public HandOutTask {
public:
    IceCreamTask() : HandOutTask({{Order::IceCreamArea, Carried::IceCream}, {Order::TeddyBear, Carried::Croissant}}) {}
};

class ToyTask final : public HandOutTask {
public:
    ToyTask()
        : HandOutTask({{Order::TeddyBear, Carried::TeddyBear},
                       {Order::LegoR, Carried::LegoR},
                       {Order::Pokemon, Carried::Pokemon}}) {}
};

// From here on each task has one pair. A Mussel order finds its entry here, while a Ski order
// would find none and return null.
class MusselTask final : public HandOutTask {
public:
    MusselTask() : HandOutTask(Order::Mussel, Carried::Mussel) {}
};

class FlamingoTask final : public HandOutTask {
public:
    FlamingoTask() : HandOutTask(Order::Flamingo, Carried::Flamingo) {}
};

class HotDogTask final : public HandOutTask {
public:
    HotDogTask() : HandOutTask(Order::HotDog, Carried::HotDog) {}
};

class SkiTask final : public HandOutTask {
public:
    SkiTask() : HandOutTask(Order::Ski, Carried::Ski) {}
};

class SledTask final : public HandOutTask {
public:
    SledTask() : HandOutTask(Order::Sled, Carried::Sled) {}
};

class GiftBoxTask final : public HandOutTask {
public:
    GiftBoxTask() : HandOutTask(Order::GiftBox, Carried::GiftBox) {}
};

class RamenTask final : public HandOutTask {
public:
    RamenTask() : HandOutTask(Order::Ramen, Carried::Ramen) {}
};

// These areas, stations and helpers add nothing to their bases, so changing how they behave means
// changing it for other warehouse shops too.
class IceCreamArea final : public WarehouseArea {};
class IceCreamStation final : public WarehouseStation {};
class IceCreamHelper final : public WarehouseHelper {};

class ToyArea final : public WarehouseArea {};
class ToyStation final : public WarehouseStation {};
class ToyHelper final : public WarehouseHelper {};

class MusselArea final : public WarehouseArea {};
class MusselStation final : public WarehouseStation {};

}  // namespace mall
