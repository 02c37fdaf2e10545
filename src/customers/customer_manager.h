// The customers of one stage of a map, and where a new one may head first.
#pragma once

#include <vector>

#include "core/kinds/customer_command.h"
#include "core/kinds/layers.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

class Customer;
class CustomerRoamPoint;

struct CustomerStageInfo {
    // Each once. One that is pooled without leaving by an exit stays listed.
    std::vector<Ref<Node>> customerList;
    int stageInsideCount = 0;
    int maxCustomers = 0;
};

class CustomerManager final : public Component {
public:
    // Those that are enabled.
    static inline PerRun<std::vector<Ref<CustomerManager>>> customerManagers;
    static inline PerRun<std::vector<Ref<CustomerRoamPoint>>> CustomerRoamPoints;

    int StageId = 0;
    CustomerStageInfo customerStageInfo;
    // The stage's floor: its customers, bills, trays and goods are drawn on this layer.
    int spawnLayer = kGroundFloorLayer;
    // A command listed twice is twice as likely.
    std::vector<CustomerCommand> commandList;

    // One of the list that can run now, or else the default.
    CustomerCommand GetCustomerSpawnCommand(CustomerCommand defaultCommand) const;
    // A customer standing at the point with no command: the caller sends it into a line.
    Ref<Customer> SpawnInstantCustomer(Vec3 spawnPoint);

    void AddCustomer(Ref<Node> customer);
    Ref<CustomerManager> RemoveCustomer(Ref<Node> customer);
    // Takes it off every stage. The answer is the manager that had it, if any.
    static Ref<CustomerManager> RemoveCustomerStatic(Ref<Node> customer);

    void IncreaseStageInsideCount() { ++customerStageInfo.stageInsideCount; }
    void DecreaseStageInsideCount();
    // There is no cap: activation locks and the lengths of the lines are the only throttle.
    bool CanSpawnCustomer() const { return true; }
    bool CanCustomerComeIn() const { return true; }
    int StageBasedCalculation(int stageIndex, int currentCalculation) const;

    // To a random free roam point, if there is one.
    void Roam(Ref<Customer> customer);
    void Roam(Ref<Customer> customer, Ref<CustomerRoamPoint> point);

    void OnEnable() override { customerManagers->push_back(this); }
    void OnDisable() override { std::erase(*customerManagers, Ref(this)); }
};

// Out of the pool, turned the way that spawned customers face.
Node& TakeCustomerFromPool();

}  // namespace mall
