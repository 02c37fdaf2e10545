// A shop or an attraction, as the rest of the game addresses it. While enabled it is in the shop registry under its
// ownership type; it hands each customer to one of its stations, and pauses them for an upgrade.
#pragma once

#include <vector>

#include "core/kinds/ownership_type.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Customer;
class CustomerManager;
class Station;
class Task;
class WaitingLine;

class Area : public Component {
public:
    // ---- Set by the scene

    OwnershipType ownershipType = OwnershipType::Null;
    // All those below the area unless set. The order breaks ties.
    std::vector<Ref<Station>> stations;
    // The walkway from the entrance towards the lines; may be empty.
    std::vector<Ref<Node>> checkPoints;
    // The nearest one above the area unless set.
    Ref<CustomerManager> customerManager;
    bool CanCustomersPickThisArea = true;
    // Customers of a clothes shop skip the changing cabins.
    bool NoGoClothChange = false;

    // ---- State

    // Of the option bought last.
    int Level = 0;
    int OptionIndex = 0;
    // From the purchase of an upgrade until its option is chosen.
    bool isUpgrading = false;
    // The latest choice of SendCustomer, whether or not the customer went there.
    Ref<Station> lastGetStation;

    Event<> OnBeforeOptionChosen;

    // ---- Customers

    // To the best station; during an upgrade, back to the pool.
    virtual void SendCustomer(Ref<Customer> customer, bool overrideIsFull);
    // With no station given, to the best one.
    virtual void SendCustomer(Ref<Customer> customer, Ref<Station> station, bool overrideIsFull);
    void SendCustomerToStation(Ref<Customer> customer, int stationIndex);

    // Puts a new customer straight into a line, as soon as one has room.
    virtual void SpawnCustomer() { WaitSpawnCustomer(); }
    virtual Job WaitSpawnCustomer();

    // The shop's own say in whether customers may choose it now.
    virtual bool CustomerPickCondition() const { return true; }

    // ---- Stations. An area's only station counts as active even while it is switched off.

    // The one with the shortest line, or none.
    virtual Ref<Station> GetAvailableStation(bool overrideIsFull = false) const;
    // The first active one, or none.
    Ref<Station> GetCurrentStation() const;
    std::vector<Ref<Station>> GetActiveStations() const;
    // Of the current station.
    Ref<WaitingLine> GetWaitingLine() const;

    // ---- Seats for eating

    virtual bool HasEnoughChair() const;
    bool HasChair() const;
    // What a food area shows while a customer waits for a seat.
    virtual Ref<Node> NoSeatSign() const { return {}; }

    // ---- Purchases

    virtual void BeforeOptionChosen(bool isUpgrade);
    virtual void OnOwnershipOptionChosen(int level, int optionIndex);

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Area() = default;

    // A customer from the pool, dressed and standing at the position with nowhere to go.
    Ref<Customer> SpawnStandingCustomer(Vec3 position) const;

private:
    bool IsInService(Ref<Station> station) const;
};

// An area with tasks of its own, besides those of its stations.
class TaskHavingArea : public Area {
public:
    // Every task below the area.
    std::vector<Ref<Task>> taskList;

    void OnValidate() override;
};

// The base behaviour alone.
class TestArea final : public Area {};

}  // namespace mall
