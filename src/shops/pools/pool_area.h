// Where a towel counter's customers go to lie down. They have paid already: a pool earns nothing, and its only tasks
// are the cleaning of its loungers.
#pragma once

#include <string_view>
#include <vector>

#include "customers/spawners/customer_spawner.h"
#include "shops/counters/attraction.h"
#include "shops/pools/pool_chair.h"
#include "shops/sequential/area_task_station.h"
#include "world/areas/area.h"

namespace mall {

class PoolStation : public AreaTaskStation, public IAttractionStation {
public:
    // All those below the station unless set.
    std::vector<Ref<PoolChair>> chairs;
    bool enableDebugLogs = false;

    int availableChairCount() const;
    int availablePersonCount() const { return availableChairCount() - currentCustomerCount; }
    bool IsAvailable() const override { return AreaTaskStation::IsAvailable() && availablePersonCount() > 0; }

    // None if all are taken or dirty.
    Ref<PoolChair> GetRandomAvailableChair() const;
    void AssignChairs();

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    // The customer it destroys gives up its reservation; the others keep theirs for their next visit.
    void StopWaitingForCustomer() override;

    void OnValidate() override;

private:
    Routine PassThroughLine(Ref<Customer> customer, CancelToken token);
    bool IsUsable(Ref<PoolChair> chair) const;
    void D(std::string_view msg) const;
};

class PoolArea : public TaskHavingArea, public IAttractionArea {
public:
    // At the station that a customer would be sent to now.
    int availablePersonCount() const override;
    Ref<Station> GetOpenedStation() const override;

protected:
    PoolArea() = default;
};

class LoungeArea final : public PoolArea {};
class LoungeStation final : public PoolStation {};
class HammockArea final : public PoolArea {};
class HammockStation final : public PoolStation {};
class SunbedArea final : public PoolArea {};
class SunbedStation final : public PoolStation {};

class PoolCustomerSpawner final : public CustomerSpawner {};

}  // namespace mall
