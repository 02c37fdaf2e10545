// A roller coaster or a cable car: two queues that fill one car.
//
//     boarding -> four are seated -> the other tasks -> out, a pause, back -> the guards open -> boarding
//
// A rider is counted as it sets off for the car, so the count is also the index of the next free seat.
#pragma once

#include <vector>

#include "shops/rides/ride.h"
#include "world/staff/task_helper.h"

namespace mall {

class RollerCoaster;

class RollerCoasterArea final : public RideArea {
public:
    // From the last rider's boarding until the other tasks are done.
    bool IsRollerCoasterOtherTasksActive = false;
    // From then until the car is back with its guards open.
    bool IsRollerCoasterSequenceActive = false;

private:
    void OnInstantCustomer(Ref<Customer> customer) override;
};

class RollerCoasterStation final : public RideStation {
public:
    // The same for both stations of a pair.
    Ref<RollerCoaster> rollerCoaster;
    // Riders hop aboard from here.
    Ref<Node> rollerCoasterEnterPoint;

    Ref<RollerCoasterArea> rollerCoasterArea() const { return MyArea.As<RollerCoasterArea>(); }

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    // Whoever has paid goes back to the pool. A car that is under way finishes its run empty.
    void StopWaitingForCustomer() override;

    void OnValidate() override;

private:
    bool HasFreeSeat() const;
    Routine WaitForFreeSeat(CancelToken token);
    Routine Board(Ref<Customer> customer, CancelToken token);
    Routine HurryToCar(Ref<Customer> customer);

    Job RollerCoasterOtherTasks(CancelToken token);
    Routine WaitForCustomersToSit(CancelToken token);
    bool AreAllSeated() const;
    Job RollerCoasterSequence();

    // They have paid, and found the last seat taken from the other queue.
    std::vector<Ref<Customer>> ticketHolders_;
};

class RollerCoasterHelper final : public TaskHelper {};

}  // namespace mall
