// The counter where orders are handed to waiting customers, first come first served.
//
// They come from the cart of a player who steps into the trigger, and otherwise from the station's helper, who stands
// back for as long as the player has any to give.
#pragma once

#include <vector>

#include "core/kinds/pool_object_type.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Customer;
class PlayerBase;
class Storage;
class TaskHelper;
class WarehouseStation;

class WarehouseTask : public Component {
public:
    // ---- Set by the scene

    // The nearest one above the counter unless set.
    Ref<WarehouseStation> warehouseStation;
    PoolObjectType orderType = PoolObjectType::Any;
    // Where the helper stands, and what it faces.
    Ref<Node> helperPoint;
    Ref<Node> helperLookPoint;
    // A player farther away than this has left, whatever the trigger says. It is not squared.
    float radius = 1;

    // ---- State

    std::vector<Ref<Customer>> customers;
    // Orders are wanted.
    bool taskReady = false;
    // The player came to the counter with an order of its kind, and is still here.
    bool playerIn = false;

    Event<Ref<Customer>> OnOrderComplete;
    // For kinds that hand over in their own way: the station learns of the order as usual.
    void OnOrderCompleteInvoke(Ref<Customer> customer) { OnOrderComplete.Raise(customer); }
    void OnOrderCompletedCallback(Ref<Customer> customer) { OnOrderComplete.Raise(customer); }
    // After each DirectCompleteTask.
    Event<> OnTaskDirectReady;

    // Customers who have been destroyed meanwhile do not count.
    bool HasCustomers() const;
    virtual void AddCustomer(Ref<Customer> customer);
    // Calls the helper, and the player if present.
    virtual void TaskReady();

    // Each goes on until its orders or the customers run out.
    virtual Job GiveOrderPlayer();
    virtual Job GiveOrderHelper();
    // To the first customer.
    virtual Routine GiveOrder(Ref<Node> currentOrder, Ref<Storage> currentStorage, bool isPlayer);
    // For a counter without a carrier: an order appears at the point and goes to the first customer.
    void DirectCompleteTask(Ref<Node> spawnPt) { DirectCompleteTaskTask(spawnPt); }

    virtual Routine MoveHelper(Ref<TaskHelper> helper);

    void OnValidate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // Shows or hides what the customer carries such an order off as, and answers with it. None if there is no such
    // thing.
    virtual Ref<Node> GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) = 0;

    virtual Job CheckIfPlayerStillInside();

    // The newest order of this kind that each carries, or none.
    Ref<Node> PlayersOrder() const;
    Ref<Node> HelpersOrder() const;
    // There must be one.
    Ref<Customer> TakeFirstCustomer();
    void CloseIfNobodyWaits();
    Routine WaitForPlayerToFinish();
    Routine CompleteOrder(Ref<Node> order, Ref<Customer> customer);

private:
    Job DirectCompleteTaskTask(Ref<Node> spawnPt);
    // The accessory appears as the order lands.
    Routine ThrowOntoAccessory(Ref<Node> order, Ref<Customer> customer, Ref<Node> accessory);

    bool isChecking_ = false;
};

// The player whose collider this is, or none.
Ref<PlayerBase> PlayerOf(const Collider& collider);
// For whoever changes what is in the cart: the player's arms stay out only while there is something to carry.
void UpdateCarryPose(const PlayerBase& player);

}  // namespace mall
