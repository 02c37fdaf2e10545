// The clothes shops. Some of their customers take the item to the changing cabins and pay there; the others pay at the
// till and stroll to the door before they think of the next shop.
#pragma once

#include <vector>

#include "shops/sequential/two_stage_station.h"
#include "world/areas/area.h"

namespace mall {

class ClothStation : public TwoStageStation {
public:
    // Customers beyond one for each line when it is filled at once; at most as many again.
    int instantSpawnExtra = 0;

    int GetLineCount() const override;
    bool CanTakeCustomer() const override;

    // To the shortest asset line, or back to the pool if they are all full.
    void SendCustomer(Ref<Customer> customer) override;
    // Whether or not the line has room.
    void SendCustomerSpecificLine(int lineIndex, Ref<Customer> customer) override;
    void InstantSpawnCustomer() override;
    // The stage at the till, for a customer who has a place in its line.
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    void StopWaitingForCustomer() override;
    void OnOptionChosen() override;

    void OnValidate() override;

protected:
    ClothStation() : TwoStageStation("ClothStation") {}

private:
    Job CustomerClothJourney(Ref<Customer> customer, Ref<AssetWaitingLine> lineToGo);
    Routine CustomerToClothAsset(Turn turn);
    Routine StepUpToHead(Turn turn);
    bool TrySendToCabins(Ref<Customer> customer);
    Routine PayAndLeave(Ref<Customer> customer, CancelToken token);
};

class ClothArea : public Area, public IPeriodicSpawnerArea {
public:
    // Where customers head after paying.
    Ref<Node> exitPos;

    // The one with the fewest at its racks. An only station is offered whenever one of its asset lines has room.
    Ref<Station> GetAvailableStation(bool overrideIsFull = false) const override;

    void OnValidate() override;

protected:
    ClothArea() = default;

private:
    std::vector<Ref<ClothStation>> clothStations_;
};

class SportClothArea final : public ClothArea {};
class SportClothStation final : public ClothStation {};
class ShoesClothArea final : public ClothArea {};
class ShoesClothStation final : public ClothStation {};
class CasualClothArea final : public ClothArea {};
class CasualClothStation final : public ClothStation {};

}  // namespace mall
