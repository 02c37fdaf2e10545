// Toilets, massage rooms, cash and drink machines: a row of like stations behind one line. Each takes one customer at
// a time, and must then be restocked. These areas are not shops of the registry, and keep one of their own.
#pragma once

#include <map>
#include <vector>

#include "core/kinds/ownership_type.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "world/areas/line_container.h"

namespace mall {

class CustomerManager;
class StackDropArea;
class Storage;
class Task;

class StackDropStation : public Component {
public:
    // What makes the station ready again after a use.
    std::vector<Ref<Task>> taskList;
    // Set by SendCustomer, and cleared when the use is over.
    Ref<Customer> cachedCustomer;

    // Serves the customer, takes its money and routes it on. One who comes from the line has no area to be led through.
    virtual void SendCustomer(Ref<Customer> customer, Ref<StackDropArea> areaForRouting) = 0;

    bool IsAvailable() const { return !cachedCustomer && IsTasksCompleted(); }
    bool IsTasksCompleted() const;
    void StartTasks();

    void SetToiletArea(Ref<StackDropArea> area) { toiletArea_ = area; }

protected:
    Ref<StackDropArea> toiletArea_;
};

class StackDropArea : public Component, public ILineContainer {
public:
    // An area is here from its first frame until it is first disabled.
    static inline PerRun<std::map<OwnershipType, Ref<StackDropArea>>> instances;

    OwnershipType type = OwnershipType::Null;
    // All those below the area unless set. The first free one is taken.
    std::vector<Ref<StackDropStation>> toiletList;
    // Head first. The head faces their parent.
    std::vector<Ref<Node>> linePoints;
    // The walkway from the entrance; may be empty.
    std::vector<Ref<Node>> checkPoints;
    // Each gets a customer when the area first opens in a stage. That is saved under the node's name.
    std::vector<Ref<Node>> customerInstantSpawnPoints;
    Ref<Node> areaExitPoint;
    Ref<Storage> moneyStorage;
    // The nearest one above the area unless set.
    Ref<CustomerManager> customerManager;

    // Still on the walkway, and so not to be moved up the line.
    std::vector<Ref<Customer>> routingCustomers;

    // Whether a customer may be sent to the area of this type now.
    static bool IsAvailable(OwnershipType type);
    bool isAvailableByLine() const { return AvaiableToilet() || AvaiableLinePoint(); }
    Ref<StackDropStation> AvaiableToilet() const;
    Ref<Node> AvaiableLinePoint() const;

    // To a free station, or else into the line. With room in neither, nothing happens.
    void SendCustomer(Ref<Customer> customer);

    // ---- For the stations

    Routine StationRouting(Ref<Customer> customer);
    void GenerateIncome(Vec3 sourcePosition);
    Ref<Node> GetExitPoint() const { return areaExitPoint; }

    void OnValidate() override;
    void Start() override;
    void OnDisable() override;

protected:
    StackDropArea() = default;

private:
    void SetToilets();
    Routine SpawnFirstCustomers();
    void SpawnCustomerForFirstTime(Vec3 position);

    Routine WaitRoutineForCustomer(Ref<Customer> customer);
    void AdjustLineMembers();
    void WalkToLinePoint(Ref<Customer> customer, Vec3 facePoint);
    Vec3 FacePoint() const;
};

}  // namespace mall
