/*
 * Turns the state of the scene into errands, each with a place to go, an urgency and a test for
 * being done. The constructor collects the objects once, and Find reads their present state on
 * each call, so a finder must not outlive its map. Purchases and money share one target, the
 * cheapest thing on sale, while the other errands depend on what the player's hands and cart hold.
 * The tests run later, frame after frame, so they capture references by value and read the scene
 * anew. The managers and the player must exist before Find is called.
 */
#include "playtest/autoplay/errands.h"

#include <algorithm>
#include <limits>

#include "economy/maps/next_stage_changer.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "economy/ownership/ownership_base.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/scene/scene.h"
#include "player/player_base.h"
#include "player/player_movement.h"
#include "shops/counters/drive_through.h"
#include "shops/drinks/drink_chair.h"
#include "world/food/chair.h"
#include "world/staff/cleaner_helper.h"
#include "world/staff/warehouse_helper.h"
#include "world/storage/transfer_points.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"
#include "world/warehouse/warehouse.h"
#include "world/warehouse/warehouse_station.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {
namespace {

using enum Errand::Urgency;

template <class T>
std::vector<Ref<T>> Everywhere() {
    // Inactive objects are included because the lists are never refreshed: a shop that opens later
    // must already be in them.
    return Scene::FindAll<T>(Search::IncludeInactive);
}

bool IsThere(Ref<Component> thing) { return thing && thing->node().IsActiveInHierarchy(); }

int Balance() { return CurrencyManager::instance->GetWholeValue(CurrencyType::Money); }
Storage& Hands() { return *PlayerMovement::instance->storage; }
Storage& Cart() { return *PlayerBase::instance->cartStorage; }

bool IsOnSale(const OwnershipBase& ownership) { return !ownership.Owned && ownership.IsPaymentPointActive(); }
int StillToPay(OwnershipBase& ownership) {
    return static_cast<int>(ownership.GetOwnershipCost() - ownership.paymentPoint->spend);
}

bool IsOpen(const Task& task) { return task.taskFill->isActive && IsThere(task.taskFill); }

// A shelf is topped up once it runs low, whether or not anybody waits.
bool WantsOrders(Ref<WarehouseTask> counter) {
    constexpr int kLowStock = 2;
    const auto shelf = counter.As<DriveThroughTask>();
    if (!shelf) return counter->HasCustomers();
    // Two thresholds keep the player from running back and forth. An empty cart is sent for goods
    // when the shelf holds 0 or 1, but once the cart has the right type, delivery goes on until
    // the shelf is full, even though it has passed 2.
    return Cart().HasType(shelf->orderType) ? !shelf->IsStorageFull() : shelf->storage->StoredCount() < kLowStock;
}

// The nearest of those that stand in the same shop, which is to say the least far up the hierarchy.
Ref<StorageGiver> SupplyFor(const Task& task, const std::vector<Ref<StorageGiver>>& supplies) {
    // Climbs from the task's parent and stops at the first ancestor with an active supply inside
    // it. Two supplies under the same ancestor are decided by their order in the list, not by
    // distance.
    for (Ref<Node> above = task.node().Parent(); above; above = above->Parent()) {
        for (const Ref<StorageGiver> supply : supplies) {
            if (IsThere(supply) && supply->node().IsInside(*above)) return supply;
        }
    }
    return {};
}

// The bills that lie together in one pile, or a loose one.
struct Heap {
    Ref<Node> pile;
    Ref<Node> lastBill;
    int worth = 0;
};

std::vector<Heap> Heaps() {
    std::vector<Heap> heaps;
    const MoneyManager& money = *MoneyManager::instance;
    for (const Ref<Node> bill : money.distanceList) {
        if (!bill || !bill->IsActiveInHierarchy()) continue;
        const Ref<Storage> storage = bill->GetInParent<Storage>();
        const Ref<Node> pile = storage ? Ref(storage->node()) : bill;
        auto heap = std::ranges::find(heaps, pile, &Heap::pile);
        // Inserting may move the vector's contents, so the iterator is taken from insert.
        if (heap == heaps.end()) heap = heaps.insert(heap, {.pile = pile});
        // Overwritten by each further bill of the pile, so it ends as the last one in the list's
        // order.
        heap->lastBill = bill;
        heap->worth += money.PeekMoneyValue(bill);
    }
    return heaps;
}

bool IsOverflowing(const Heap& heap) {
    const Ref<Storage> pile = heap.pile->Get<Storage>();
    return pile && heap.worth >= pile->maxCapacity * MoneyManager::kBillValue;
}

}  // namespace

ErrandFinder::ErrandFinder()
    : ownerships_(Everywhere<OwnershipBase>()),
      tasks_(Everywhere<Task>()),
      supplies_(Everywhere<StorageGiver>()),
      dropPoints_(Everywhere<StorageTransferrer>()),
      counters_(Everywhere<WarehouseTask>()),
      chairs_(Everywhere<Chair>()),
      drinkChairs_(Everywhere<DrinkChair>()) {}

std::vector<Errand> ErrandFinder::Find(bool mayBuy, bool mayLeave) const {
    // Null when buying is off or nothing is on sale; FindPurchase then adds nothing, and FindMoney
    // treats money as ordinary work.
    const Ref<OwnershipBase> wanted = mayBuy ? CheapestOnSale() : nullptr;
    Errands errands;
    FindPurchase(errands, wanted);
    FindMoney(errands, wanted);
    FindTasks(errands);
    FindOrders(errands);
    FindDishes(errands);
    FindDropOffs(errands);
    if (mayLeave) FindExit(errands);
    return errands;
}

// ---- Money

Ref<OwnershipBase> ErrandFinder::CheapestOnSale() const {
    Ref<OwnershipBase> cheapest;
    for (const Ref<OwnershipBase> ownership : ownerships_) {
        if (IsOnSale(*ownership) && (!cheapest || StillToPay(*ownership) < StillToPay(*cheapest))) cheapest = ownership;
    }
    return cheapest;
}

void ErrandFinder::FindPurchase(Errands& errands, Ref<OwnershipBase> wanted) {
    // The balance must cover the whole remainder, so the player does not go and stand at a payment
    // point with too little.
    if (!wanted || Balance() < StillToPay(*wanted)) return;
    errands.push_back({wanted->paymentPoint->node(), Buy, [wanted] { return !IsOnSale(*wanted); }});
}

// Money is left to lie until it is enough for something. With nothing on sale, a lesson may be waiting for it.
void ErrandFinder::FindMoney(Errands& errands, Ref<OwnershipBase> wanted) {
    const std::vector<Heap> heaps = Heaps();
    // Counts what would still be lacking after picking up all the heaps. With 500 to pay and 300
    // in hand, heaps of 120 and 90 leave 200 - 210 = -10, so both are needed; heaps of 120 and 50
    // leave 30, so they stay a pastime unless they overflow. The sum is 64 bits wide, as many
    // heaps could exceed an int.
    std::int64_t missing = wanted ? std::int64_t{StillToPay(*wanted)} - Balance() : 0;
    for (const Heap& heap : heaps) missing -= heap.worth;

    for (const Heap& heap : heaps) {
        // One bill stands for the whole heap: the errand ends when that bill no longer has a value
        // of zero or more.
        const auto isTaken = [bill = heap.lastBill] { return MoneyManager::instance->PeekMoneyValue(bill) < 0; };
        const bool isNeeded = (wanted && missing <= 0) || IsOverflowing(heap);
        errands.push_back({heap.lastBill, isNeeded ? Money : wanted ? Pastime : Work, isTaken});
    }
}

void ErrandFinder::FindExit(Errands& errands) const {
    const auto isOwned = [](Ref<OwnershipBase> ownership) { return ownership->Owned; };
    if (const auto exit = NextStageChanger::instance; IsThere(exit) && std::ranges::all_of(ownerships_, isOwned)) {
        // Never done by its own test. AutoPlayer::Step drops it when the stage load is requested,
        // and otherwise the time limits in Pursue end it.
        errands.push_back({exit->node(), Buy, [] { return false; }});
    }
}

// ---- Work

void ErrandFinder::FindTasks(Errands& errands) const {
    for (const Ref<Task> task : tasks_) {
        if (!IsOpen(*task)) continue;
        const Ref<TaskFill> fill = task->taskFill;
        const bool isStaffed = IsThere(task->assignedHelper);
        // A task that can progress is worked on the spot, and a helper's presence only lowers its
        // urgency. One that cannot needs goods first, and the player fetches them only where no
        // helper is assigned.
        if (fill->CanProgressTask()) {
            const auto isOver = [task, fill] { return !IsOpen(*task) || !fill->CanProgressTask(); };
            errands.push_back({fill->node(), isStaffed ? Pastime : fill->dropTask ? Finish : Work, isOver});
        } else if (const Ref<StorageGiver> supply = SupplyFor(*task, supplies_); supply && !isStaffed) {
            // Both halves are needed: hands full of something else do not count as stocked.
            const auto isStocked = [supply] { return Hands().IsStorageMax() && Hands().HasType(supply->myType); };
            errands.push_back({supply->node(), Work, isStocked});
        }
    }
}

void ErrandFinder::FindOrders(Errands& errands) const {
    for (const Ref<WarehouseTask> counter : counters_) {
        if (!IsThere(counter) || !WantsOrders(counter)) continue;
        const Ref<Warehouse> warehouse = counter->warehouseStation->warehouse;
        const auto hasOrders = [counter] { return Cart().HasType(counter->orderType); };
        // Delivering comes before loading, so a cart that already holds the right type is not sent
        // back to the warehouse to fill up.
        if (hasOrders()) {
            errands.push_back({counter->node(), Finish, [=] { return !hasOrders() || !WantsOrders(counter); }});
        } else if (warehouse && !IsThere(counter->warehouseStation->warehouseHelper)) {
            const auto isLoaded = [=] {
                // An empty warehouse ends the loading only if something was loaded. Without
                // hasOrders the errand would count as done before the first item arrived.
                return hasOrders() && (Cart().IsStorageMax() || warehouse->storage->IsEmpty());
            };
            errands.push_back({warehouse->node(), Work, isLoaded});
        }
    }
}

void ErrandFinder::FindDishes(Errands& errands) const {
    const bool carriesDishes = Hands().HasType(PoolObjectType::TrayDish);
    // Hands that are full and hold dishes must be emptied first, which is left to FindDropOffs.
    if (Hands().IsStorageMax() && carriesDishes) return;
    for (const Ref<Chair> chair : chairs_) {
        if (!IsThere(chair) || !chair->isDirty || IsThere(chair->assignedHelper)) continue;
        errands.push_back({chair->node(), Work, [chair] { return !chair->isDirty; }});
    }
    for (const Ref<DrinkChair> chair : drinkChairs_) {
        if (chair->IsDirty) errands.push_back({chair->movePoint, Work, [chair] { return !chair->IsDirty; }});
    }
}

// A bin takes anything, but gets only what no other place wants, and no supplies: those keep for the next time.
void ErrandFinder::FindDropOffs(Errands& errands) const {
    const auto isCarried = [](const auto& point) {
        return point->myType != PoolObjectType::Any && Hands().HasType(point->myType);
    };
    // Goods that match some supply are kept, since a task may still use them. This holds for the
    // whole load: one such type in the hands rules out all drop-offs.
    if (Hands().IsEmpty() || std::ranges::any_of(supplies_, isCarried)) return;

    const bool hasItsPlace = std::ranges::any_of(dropPoints_, isCarried);
    for (const Ref<StorageTransferrer> point : dropPoints_) {
        // If some drop point is made for a carried type, only points of a carried type are
        // offered; otherwise only those with a Trash component are.
        if (!IsThere(point) || !(hasItsPlace ? isCarried(point) : point->node().Get<Trash>() != nullptr)) continue;
        // Full hands raise the urgency from Work to Finish, worth another 60 m of walking, because
        // nothing more can be picked up until they are emptied.
        errands.push_back({point->node(), Hands().IsStorageMax() ? Finish : Work, [] { return Hands().IsEmpty(); }});
    }
}

}  // namespace mall
