// The counter of a food shop, which serves one customer at a time.
//
// The first task is the register, where the customer pays and leaves the line. The other tasks open once it is done,
// a tray waits and there is a seat to eat at; each puts something on the tray. The register hands the full tray over,
// which ends the visit. Visits take no notice of the station's cancellation: each ends when its customer is gone.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/kinds/pool_object_type.h"
#include "engine/per_run.h"
#include "world/areas/station.h"

namespace mall {

class FoodStation : public Station {
public:
    // The enabled ones, in the order they were enabled.
    static inline PerRun<std::vector<Ref<FoodStation>>> foodStations;

    // ---- Set by the scene

    Ref<Node> trayTransformRef;
    PoolObjectType trayType = PoolObjectType::Tray;
    // A full tray has more children than this.
    int trayReadyChildCount = 3;
    // Where the register sends a customer to take the tray.
    Ref<Node> cashPt;
    bool enableDebugLogs = false;

    // ---- State

    // Waits on the counter for the current customer's food.
    Ref<Node> tray;
    // The latest to be sent here, until the next customer's turn begins.
    Ref<Customer> customerCached;

    // The station whose current or cached customer this is, or none.
    static Ref<FoodStation> HasCustomer(Ref<Customer> customer);

    bool IsTrayReady() const;
    // Nothing here calls it: the scene must bind it to an event of the first task.
    virtual void TrySpawnTray();
    // From the register, once the customer has paid.
    virtual void OnTakenReceipt(Ref<Customer> customer) { TakePayment(customer); }

    void StartAllTasks() override;
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    // Destroys everyone at the station, paid or not.
    void StopWaitingForCustomer() override;

    // ---- Watchdogs for a stuck counter, which a scene may start

    // Serves the head of the line afresh whenever the current customer is gone or has strayed.
    Routine TrayController();
    // Serves the cached customer if it stands at the head and nobody else does so.
    Routine WaitForCustomerBugController();

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    FoodStation() = default;

    virtual Routine TaskBySequence();

private:
    Routine WaitForTurn(Ref<Customer> customer);
    void WalkIntoLine(Ref<Customer> customer);
    void BeginTurn(Ref<Customer> customer);
    Routine ServeMeal(Ref<Customer> customer);
    Routine HoldUntilSeatIsFree(Ref<Customer> customer);
    Job WaitForCustomerRemainder(Ref<Customer> customer);
    // Cancels the visit if the customer is pooled or destroyed first.
    Routine Until(Ref<Customer> customer, std::function<bool()> condition);
    void Release(Ref<Customer> customer);

    Routine PassCheck();
    bool IsNoSeatSignShown() const;
    void HideSignIfSeatIsFree();

    void DropStrayCustomer();
    bool IsCounterAbandoned() const;
    void RestartWithHeadOfLine();

    float SquaredDistanceToHead(Ref<Customer> customer) const;
    void ReturnTray();
    // {0} stands for the customer's name.
    void D(std::string_view message, Ref<Customer> customer) const;

    RoutineHandle sequence_;
};

}  // namespace mall
