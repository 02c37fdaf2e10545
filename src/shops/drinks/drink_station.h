// The counter of a drink shop, with the seats that belong to it.
//
// The head of the line is served only while a seat is free. The till comes first and the other tasks after it. The
// customer pays as the receipt lands on the tray, yet holds the counter until it has carried the tray off to a seat.
#pragma once

#include <string_view>
#include <vector>

#include "core/kinds/pool_object_type.h"
#include "world/areas/area.h"
#include "world/areas/station.h"
#include "world/staff/task_helper.h"

namespace mall {

class ChairBase;
class DrinkChair;

class DrinkArea final : public Area {
public:
    // Optional: the sign that shows while a customer waits for a seat.
    Ref<Node> NoSeatObject;

    // The line may be one longer than there are free seats.
    bool CustomerPickCondition() const override;
    Ref<Node> NoSeatSign() const override { return NoSeatObject; }

    void OnCreate() override;
};

class DrinkStation final : public Station {
public:
    // ---- Set by the scene

    // All those below the station unless set. They fill in this order.
    std::vector<Ref<DrinkChair>> chairs;
    PoolObjectType trayType = PoolObjectType::Tray;
    Ref<Node> trayPoint;
    // The board counts as one.
    int trayReadyChildCount = 2;
    bool enableDebug = false;

    // ---- State

    // Being filled for the current customer.
    Ref<Node> Tray;
    // The latest to join the line, until somebody's turn begins.
    Ref<Customer> customerCached;

    // ---- Seats

    int GetAvailableChairCount() const;
    bool HasEnoughChair() const { return GetAvailableChairCount() > 0; }
    // The first, or none.
    Ref<DrinkChair> GetAvailableChair() const;
    // In a moment, frees any other chair that still names this customer.
    Job CheckChairBug(Ref<Customer> customer, Ref<ChairBase> currentChair);

    // ---- Serving

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    void StartAllTasks() override { TaskBySequence(customersCancellationToken.Token()); }
    // The scene binds this to the opening of the till.
    void TrySpawnTray();
    bool IsTrayReady() const;
    void OnTakenReceipt(Ref<Customer> customer) { TakePayment(customer); }
    // Clears the whole shop: seats, line and counter.
    void StopWaitingForCustomer() override;

    void OnValidate() override;
    void OnDisable() override;

private:
    Routine WaitForTurn(Ref<Customer> customer, CancelToken token);
    // With no seat free, the sign goes up and the tasks are out of reach until there is one. The sign stays.
    Routine WaitForSeat(CancelToken token);
    // Readies the tasks and waits until the last of them is done.
    Routine ServeUntilDone(Ref<Customer> customer, CancelToken token);
    Job TaskBySequence(CancelToken token);
    Routine KeepSignInStep();
    void ShowNoSeatSign(bool shown) const;
    void ClearCounter();
    void D(std::string_view message) const;

    // The till has been rung up for the current customer, and the other tasks opened after it.
    bool othersReady_ = false;
};

class DrinkHelper final : public TaskHelper {};

}  // namespace mall
