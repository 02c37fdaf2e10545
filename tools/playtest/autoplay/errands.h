// What there is to do in a mall, read from the scene. Nothing here knows a particular shop: a shop that is built from
// tasks, supplies, warehouses and chairs is worked without a line being added.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Chair;
class DrinkChair;
class OwnershipBase;
class StorageGiver;
class StorageTransferrer;
class Task;
class WarehouseTask;

// Go there, and stay until it is done.
struct Errand {
    enum class Urgency {
        Pastime,  // staff would do it anyway
        Work,
        Finish,  // follows from what the player is carrying
        Money,
        Buy,
    };

    Ref<Node> place;
    Urgency urgency = Urgency::Work;
    // Asked every frame, on the way too. Whatever it refers to may be gone only if `place` is.
    std::function<bool()> isDone;
};

// Good for as long as the map that it was made in.
class ErrandFinder {
public:
    ErrandFinder();

    std::vector<Errand> Find(bool mayBuy, bool mayLeave) const;

private:
    using Errands = std::vector<Errand>;

    Ref<OwnershipBase> CheapestOnSale() const;
    static void FindPurchase(Errands& errands, Ref<OwnershipBase> wanted);
    static void FindMoney(Errands& errands, Ref<OwnershipBase> wanted);
    void FindTasks(Errands& errands) const;
    void FindOrders(Errands& errands) const;
    void FindDishes(Errands& errands) const;
    void FindDropOffs(Errands& errands) const;
    void FindExit(Errands& errands) const;

    std::vector<Ref<OwnershipBase>> ownerships_;
    std::vector<Ref<Task>> tasks_;
    std::vector<Ref<StorageGiver>> supplies_;
    std::vector<Ref<StorageTransferrer>> dropPoints_;
    std::vector<Ref<WarehouseTask>> counters_;
    std::vector<Ref<Chair>> chairs_;
    std::vector<Ref<DrinkChair>> drinkChairs_;
};

}  // namespace mall
