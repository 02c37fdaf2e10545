// What a run has come to, counted from outside the game.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/kinds/ownership_type.h"
#include "engine/ref.h"

namespace mall {

class MoneyManager;
class OwnershipBase;
class Storage;

class Tally final : public Object {
public:
    // One stay on one map.
    struct Visit {
        int map = 0;
        double arrivedAt = 0;
        std::optional<double> secondsToOwnAll;
        // In seconds, from one purchase to the next.
        double longestWait = 0;
        std::set<OwnershipType> shopsPaid;
    };

    std::vector<Visit> visits;
    // Customers who have paid, over all maps.
    std::map<OwnershipType, int> served;
    int agentsPeak = 0;

    // After each frame.
    void Observe();

    double LongestWait() const;
    // Those of the current map that nobody has paid since the player arrived.
    std::set<OwnershipType> UnservedShops() const;

    // Of the current map; none while no map is loaded.
    static int Ownable();
    static int Owned();
    // Of everything saved, and of where the player and the crowd stand.
    static std::uint64_t StateHash();

private:
    void CountCustomer(Storage& pile);
    void TimePurchases();

    Ref<MoneyManager> watched_;
    std::vector<Ref<OwnershipBase>> ownerships_;
    int owned_ = 0;
    double waitingSince_ = 0;
};

}  // namespace mall
