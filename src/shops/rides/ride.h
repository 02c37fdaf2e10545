// What roller coasters, cable cars and water slides share: a pair of queues that take customers four at a time.
//
// A station's task 0 is the one that each customer pays at. The tasks after it are done once for each ride, and may be
// the same in both stations. All of them rest complete between uses.
#pragma once

#include <span>
#include <vector>

#include "customers/shop_roles.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {

class RideArea : public Area, public IRideArea {
public:
    // The members of the group that is being put together.
    int CurrentCustomerCount = 0;
    // Instant spawns asked for so far.
    int customerCounter = 0;
    // Taken out of the lines for an upgrade, to be dealt out again.
    std::vector<Ref<Customer>> customersAfterUpgrade;

    // Stations pair up 0-1, 2-3 and so on.
    Ref<Station> NeighborStation(Ref<Station> station) const override;

    // Into the first two lines by turns, each a little later than the one before.
    Job WaitSpawnCustomer() override;

    void BeforeOptionChosen(bool isUpgrade) override;
    void OnOwnershipOptionChosen(int level, int optionIndex) override;

    void OnValidate() override;

protected:
    RideArea() = default;

    virtual void OnInstantCustomer(Ref<Customer> customer) {}

private:
    void DealOutWaitingCustomers();
};

class RideStation : public Station {
public:
    static constexpr int MAX_CUSTOMER_COUNT = 4;

    // Only while both lines of the pair are empty, so that groups do not mix.
    bool IsAvailable() const override;

    void StartAllTasks() override { TaskBySequence(); }
    void TaskBySequence();
    void StartOtherTasks();

    void StopWaitingForCustomer() override;

    void OnValidate() override;
    void OnDisable() override;

protected:
    RideStation() = default;

    std::span<const Ref<Task>> OtherTasks() const { return std::span(taskList).subspan(1); }
    // An open task is left complete: undone, it would hold up every later ride and keep the helper busy.
    static void CallOff(Task& task);

    Routine ComeToHead(Ref<Customer> customer, CancelToken token);
    // Until the event is next raised.
    Routine WaitFor(Event<>* event, CancelToken token);
};

}  // namespace mall
