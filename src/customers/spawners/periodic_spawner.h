// Fills the stations of one shop in waves, whenever one of them has stood empty for a while. It draws no commands.
#pragma once

#include <vector>

#include "customers/spawners/customer_spawner.h"
#include "engine/per_run.h"

namespace mall {

class Area;
class ISequentialTaskStation;

// How many customers a wave sends into each line.
struct SpawnData2 {
    int waitLine1Count = 0;
    int waitLine2Count = 0;
};

struct SpawnData3 {
    int waitLine1Count = 0;
    int waitLine2Count = 0;
    int waitLine3Count = 0;
};

// The waves for stations of three lines and of two. Each list is used in turn, round and round.
struct PeriodicSpawnData {
    std::vector<SpawnData3> SpawnData3List;
    std::vector<SpawnData2> SpawnData2List;
};

class PeriodicSpawner final : public CustomerSpawner {
public:
    PeriodicSpawnData periodicSpawnData;
    // An IPeriodicSpawnerArea; the one on this node unless it is set.
    Ref<Area> periodicSpawnerArea;

    // Runs one wave, once the station has been empty for ten seconds.
    Job OnTotalPersonZeroed(Ref<ISequentialTaskStation> reporterStation);

    void OnValidate() override;
    void Start() override { FillFirstStation(); }

private:
    Job FillFirstStation();
    Routine WaitUntilDeserted(Ref<ISequentialTaskStation> station);
    std::vector<int> NextWave(const ISequentialTaskStation& station);
    Routine SendCustomerSpecificLine(int lineIndex, int customerCount, Ref<ISequentialTaskStation> station);
    Routine WaitForTurn();
    void SendOne(int index, int lineIndex, Ref<ISequentialTaskStation> station);
    Ref<ISequentialTaskStation> AvailableStation() const;

    // Shared, so that the waves of all shops together come at about one customer a second.
    static inline PerRun<double> lastSpawnedTime_;

    int line2IteratorIndex_ = -1;
    int line3IteratorIndex_ = -1;
};

}  // namespace mall
