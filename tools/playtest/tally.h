// What a run has come to, counted from outside the game.
#pragma once

#include <cstdint>
#include <map>

#include "core/kinds/ownership_type.h"
#include "engine/ref.h"

namespace mall {

class MoneyManager;
class Storage;

class Tally final : public Object {
public:
    // Customers who have paid, over all maps.
    std::map<OwnershipType, int> served;
    int agentsPeak = 0;
    // In seconds, from one purchase to the next.
    double longestWait = 0;

    // After each frame.
    void Observe();

    // Of the current map; none while no map is loaded.
    static int Ownable();
    static int Owned();
    // Of everything saved, and of where the player and the crowd stand.
    static std::uint64_t StateHash();

private:
    void CountCustomer(Storage& pile);
    void TimePurchases();

    Ref<MoneyManager> watched_;
    int owned_ = 0;
    double waitingSince_ = 0;
};

}  // namespace mall
