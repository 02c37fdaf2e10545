// Exchange counters: small service points that keep their own lines. They are not shops of the registry, know nothing
// of upgrades, and get only the customers that a scene sends them.
#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace mall {

class Customer;
class Storage;
class Task;

class ExchangeStation final : public Component {
public:
    // ---- Set by the scene

    std::vector<Ref<Task>> taskList;
    // Head first. The queue faces their parent.
    std::vector<Ref<Node>> linePoints;
    int maxWaitingCount = 0;
    Ref<Storage> moneyStorage;

    // ---- State

    // Front first.
    std::vector<Ref<Customer>> lineList;
    // The last of the tasks has been completed.
    Event<> OnSuccess;

    // The customer leaves the mall when it has paid, or at once if the line is full.
    void SendCustomer(Ref<Customer> customer);
    Ref<Node> AvaiableLinePoint() const;
    int GetLineCount() const { return static_cast<int>(lineList.size()); }

    void StartAllTasks();
    void CheckIsSuccess();
    void AdjustLineMembers();
    void GenerateIncome(Vec3 sourcePosition);

    void OnValidate() override;
    void Start() override;

private:
    Routine WaitRoutineForCustomer(Ref<Customer> customer);
    Routine Serve();
    void WalkToPlace(int place);
};

class ExchangeArea final : public Component {
public:
    // All those below the area unless set. The order breaks ties.
    std::vector<Ref<ExchangeStation>> exchangeStations;

    // With no counter to take it, the customer leaves the mall.
    void SendCustomer(Ref<Customer> customer);
    // The open one with the shortest line, unless that is four long.
    Ref<ExchangeStation> GetAvailableStation() const;

    void OnValidate() override;
};

}  // namespace mall
