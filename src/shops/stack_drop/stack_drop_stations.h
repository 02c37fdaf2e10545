// Toilets, massage seats, cash and drink machines. A visit uses the station up: its tasks open, and it takes nobody
// else until someone has brought it a new supply.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "world/areas/stack_drop_area.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class TaskFill;

class ToiletArea final : public StackDropArea {};
class MassageRoom final : public StackDropArea {};
class ATMArea final : public StackDropArea {};
class DrinkMachineArea final : public StackDropArea {};

// ---- Stations

// The steps that all their visits share.
class SelfServiceStation : public StackDropStation {
public:
    void SendCustomer(Ref<Customer> customer, Ref<StackDropArea> areaForRouting) final;

protected:
    SelfServiceStation() = default;

    // The whole visit of `cachedCustomer`.
    virtual Routine SendCustomerRoutine(Ref<StackDropArea> areaForRouting) = 0;

    // Along the area's walkway, if one is given, and up to the point.
    Routine Approach(Ref<StackDropArea> areaForRouting, Ref<Node> point, Ref<Node> facing, float threshold);
    Routine StartTasksDelayed();
    void TakePayment() const;
    RoutineHandle WalkToExit() const;
    void Release(OwnershipType routedAs);
};

class Toilet final : public SelfServiceStation {
public:
    // In front of the door, and inside, where the customer turns round.
    Ref<Node> toiletDoorPoint;
    Ref<Node> toiletWayPoint;
    // The customer's parent while it sits, and while it gets up.
    Ref<Node> customerSitPosition;
    Ref<Node> customerGetUpPosition;
    // Hides the sitter.
    Ref<Node> blur;
    // The door, and its local angles.
    Ref<Node> doorTransform;
    Vec3 openRotation{0, 90, 0};
    Vec3 closedRotation{0, 180, 0};

    void OpenDoor();
    void CloseDoor();

    // The door stays open from the end of a visit until the first task is done.
    void Start() override;

private:
    Routine SendCustomerRoutine(Ref<StackDropArea> areaForRouting) override;
    Routine CustomerToiletAnimation();
    void SwingDoor(Vec3 angles, float depthScale) const;
};

class MassageSeat final : public SelfServiceStation {
public:
    // Where the customer lies and what it faces, and where it lands on getting off.
    Ref<Node> seatPos;
    Ref<Node> seatLookPos;
    Ref<Node> jumpPos;
    float massageTime = 3;
    // Its first blend shape shows the seat used.
    Ref<MeshRenderer> seatRenderer;

    // Makes the seat look fresh. The scene binds it to the task.
    void OnTaskComplete();

private:
    Routine SendCustomerRoutine(Ref<StackDropArea> areaForRouting) override;
};

class ATM : public SelfServiceStation {
public:
    Ref<Node> atmPos;
    Ref<Node> atmLookPos;
    // The part that bobs while the machine is used, once for each 0.3 of `atmAnimation`.
    Ref<Node> atmTransform;
    float atmAnimation = 2;

private:
    virtual OwnershipType RoutedAs() const { return OwnershipType::AtmArea; }
    Routine SendCustomerRoutine(Ref<StackDropArea> areaForRouting) final;
};

// Used just as a cash machine is.
class DrinkMachine final : public ATM {
    OwnershipType RoutedAs() const override { return OwnershipType::DrinkMachineArea; }
};

// ---- Restocking

// Lets the player fill the task only while carrying the supply. Filling does not take it.
class SupplyTaskFixObject : public TaskFixObject {
public:
    Ref<TaskFill> myTaskFill;

    void OnTaskEnter() override;
    void OnValidate() override { Require(myTaskFill, "needs its task's fill"); }

protected:
    explicit SupplyTaskFixObject(PoolObjectType supply) : supply_(supply) {}

private:
    PoolObjectType supply_;
};

template <PoolObjectType Supply>
class TaskFixNeeding final : public SupplyTaskFixObject {
public:
    static constexpr PoolObjectType kSupply = Supply;

    TaskFixNeeding() : SupplyTaskFixObject(Supply) {}
};

using ToiletTaskFixObject = TaskFixNeeding<PoolObjectType::ToiletPaper>;
using MassageTaskFixObject = TaskFixNeeding<PoolObjectType::Battery>;
using ATMTaskFixObject = TaskFixNeeding<PoolObjectType::MoneyBag>;
using DrinkMachineTaskFixObject = TaskFixNeeding<PoolObjectType::DrinkMachinePackage>;

}  // namespace mall
