// Keeps the maps that the player has left earning, for as long as some map is being played. One for each map.
//
// Each map's unclaimed earnings are a stored total. Whoever pays them out resets it: the map's piles at its next
// start, or a claim on the islands map.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

class PrestigeEarner final : public Component {
public:
    static inline Ref<PrestigeEarner> Instance;

    static std::string EarningKey(int stageIndex);
    static std::string EarningPerHourKey(int stageIndex);

    // By map, for those whose registry entry gives no rate.
    std::vector<int> defaultEarningPerHourValues;
    // With the map and its new total.
    Event<int, int> OnEarningChanged;

    // 0 for a map that has none.
    int GetDefaultEarningPerHour(int stageIndex) const;

    // At the map's stored rate.
    void StartEarningPerHour(int stageIndex) { StartRoutine(EarningPerHourCR(stageIndex)); }
    // Changes the amount of each payment. How often they come is fixed until the next scene.
    void UpdateEarnPerPeriod(int stageIndex, int earnPerHour);
    // Raises the stored rate of the current map.
    void AddEarnPerHour(int value);
    // Gives the map its default rate unless it has one. It earns from the next start of another map.
    void SetFinishedLastMapEarning(int stageIndex);

    void OnCreate() override { Instance = this; }
    void Start() override { StartRoutine(StartOtherMaps()); }

private:
    Routine StartOtherMaps();
    Routine EarningPerHourCR(int stageIndex);

    std::map<int, int> earnPerPeriods_;
};

}  // namespace mall
