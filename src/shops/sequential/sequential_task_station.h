// The station of the women's and the luxury shops. Every customer pays at its till, and a watchdog clears out whoever
// would hold up a line for ever.
#pragma once

#include <unordered_map>

#include "shops/sequential/two_stage_station.h"

namespace mall {

class SequentialTaskStation : public TwoStageStation {
public:
    static constexpr float WatchdogInterval = 5;
    static constexpr float StuckSeconds = 30;

    SequentialTaskStation() : TwoStageStation("SequentialTaskStation") {}

    bool IsSequential() const override { return true; }

    // To the shortest asset line, or back to the pool if they are all full.
    void SendCustomer(Ref<Customer> customer) override;
    // Whether or not the line has room.
    void SendCustomerSpecificLine(int lineIndex, Ref<Customer> customer) override;
    void InstantSpawnCustomer() override;
    // The stage at the till.
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    void StopWaitingForCustomer() override;
    void OnOptionChosen() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Journey {
        int number = 0;
        CancelSource cancellation;
    };

    // Where the head of a line was last seen away from its place, and since when.
    struct Sighting {
        Ref<Customer> customer;
        Vec3 position;
        double time = 0;
    };

    Job CustomerClothJourney(Ref<Customer> customer, Ref<AssetWaitingLine> lineToGo);
    Routine CustomerToClothAsset(Turn turn);

    void Watchdog();
    // Answers whether it removed anyone.
    bool WatchLine(ClothWaitingLine& line, float reachSquared);
    void RemoveStray(ClothWaitingLine& line, int index);
    void WatchHead(ClothWaitingLine& line, float reachSquared);
    static void MoveToHead(Customer& customer, const ClothWaitingLine& line);

    std::unordered_map<Ref<Customer>, Journey> journeys_;
    std::unordered_map<Ref<ClothWaitingLine>, Sighting> headWatch_;
    int journeysBegun_ = 0;
};

}  // namespace mall
