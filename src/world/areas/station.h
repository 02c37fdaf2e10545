// One service point of an area: a line, the tasks that serve its head, and the pile where the money lands.
//
// Every customer in the line has a visit of its own running, and only the head's gets as far as the tasks. An upgrade
// cancels all visits; those who are still in the line get new ones once the option is chosen.
#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Area;
class Customer;
class Storage;
class Task;
class WaitingLine;

// What a served customer pays, before any multiplier.
inline constexpr int kIncomePerCustomer = 20;

class Station : public Component {
public:
    static constexpr float kHeadReachSquared = 0.2f;

    // ---- Set by the scene

    // The nearest one above the station unless set.
    Ref<Area> MyArea;
    std::vector<Ref<Task>> taskList;
    Ref<WaitingLine> waitingLine;
    Ref<Storage> moneyStorage;
    // What a customer faces on joining the line; optional.
    Ref<Node> targetLookAtCustomer;

    // ---- State

    // Being served, or served last.
    Ref<Customer> currentCustomer;
    // Still on the area's walkway, and so not to be moved up the line.
    std::vector<Ref<Customer>> routingCustomers;
    CancelSource customersCancellationToken;

    // The last of the tasks has been completed.
    Event<> OnSuccess;

    bool IsActive() const { return node().IsActiveInHierarchy(); }
    virtual bool IsAvailable() const;
    // Whether customers go through its tasks one after another, which takes an area of several stations.
    virtual bool IsSequential() const { return false; }

    // ---- Visits

    // Queues the customer and starts its visit.
    virtual void SendCustomer(Ref<Customer> customer);
    // One whole visit. The base leaves the paid customer standing: a shop decides where it goes next.
    virtual Job WaitForCustomer(Ref<Customer> customer, CancelToken token);
    // Ends every visit, and destroys the customer who was being served.
    virtual void StopWaitingForCustomer();
    // Starts a new visit for everyone in the line.
    void CheckCustomers();
    virtual void OnOptionChosen() {}

    // Leads the customer along the area's walkway, until that ends or the line is within a step.
    Routine StationRouting(Ref<Customer> customer, CancelToken token = {});
    // The bills fly from the position.
    void GenerateIncome(Vec3 sourcePosition);

    // ---- Tasks

    virtual void StartAllTasks();
    virtual void StopAllTasks();
    void ShowAllTasks(bool checkTaskIsActive);
    void HideAllTasks();
    bool AllTasksComplete() const;

    void OnValidate() override;
    void Start() override { SubscribeToTasks(); }
    void OnDestroy() override { customersCancellationToken.Cancel(); }

protected:
    Station() = default;

    virtual void SubscribeToTasks();
    virtual void CheckIsSuccess();

    // ---- The steps of a visit, for shops that write their own.
    // The two waits cancel the visit when the token is cancelled or the customer has left the line.

    // One who has no point stays where it is.
    Routine WalkToLinePoint(Ref<Customer> customer);
    // Until the customer is first and stands on the head point. One whose walk fell short is sent there again.
    Routine WaitUntilAtHead(Ref<Customer> customer, CancelToken token, float reachSquared = kHeadReachSquared);
    // Readies the tasks and waits until they are done.
    Routine Serve(Ref<Customer> customer, CancelToken token);
    // The customer pays and leaves the line, which moves up.
    void TakePayment(Ref<Customer> customer);
    void ThrowIfVisitIsOver(Ref<Customer> customer, const CancelToken& token) const;
};

// The base behaviour alone.
class TestStation final : public Station {};

}  // namespace mall
