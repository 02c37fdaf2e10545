// The level and experience of the map being played. One for each map.
//
// Levels count from 0 and start again at each prestige. The functions "WithPrestige" add the finished runs, so that
// the player sees one number that only grows. Experience follows the ownerships: what they hold and the level lacks,
// however it was lost, is added back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "economy/levels/exp_data.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class ProgressLockInfo;

struct ProgressMileStone {
    // The run's total experience at which the level of the same index is left.
    int mileStoneTarget = 0;
};

struct ProgressData {
    ProgressType progressType = ProgressType::Level;
    // Those of the manager's level table, unless set.
    std::vector<ProgressMileStone> mileStones;
    // Shown once the last milestone is reached.
    std::vector<Ref<Node>> maxLevelOpens;

    int progressCurrentLevel = 0;
    // Of the whole run: a level-up does not reset it.
    int progressCurrentExperience = 0;
    bool objectsOpened = false;

    int LevelCount() const { return static_cast<int>(mileStones.size()); }
    int CurrentTarget() const { return mileStones.at(progressCurrentLevel).mileStoneTarget; }
    int LastTarget() const { return mileStones.back().mileStoneTarget; }
    // The milestone of the current level is reached. That lasts only on the last level.
    bool isMaxLevel() const { return progressCurrentExperience >= CurrentTarget(); }
};

class ProgressManager final : public Component {
public:
    // Experience that is still flying to the header. One value for all maps.
    static constexpr std::string_view UncollectedStarsKey = "UncollectedStars";

    // A level-up whose prize has not been taken on this map. Its panel opens again at the next start of the map, so
    // that quitting with the panel open, or before it opened, does not cost the prize.
    static std::string LevelUpPendingKey();
    // Once the prize is taken.
    static void ClearPendingLevelUp();

    static inline Ref<ProgressManager> instance;
    static Ref<ProgressManager> Instance() { return instance; }

    // The map's entry in the registry, unless set.
    ExpData expData;
    std::vector<ProgressData> progressDatas{ProgressData{}};
    Ref<ProgressLockInfo> progressLockInfo;

    // After loading, and after every addition.
    Event<const ProgressData&> OnAddingProgress;

    // ---- Gaining experience

    // Sends stars to the header, which call AddProgress as they land.
    void AddProgressWithEffect(int progressExperience);
    // Keeps experience that will be added later safe from a quit.
    static void AddUncollectedStars(int stars);
    // Gains one level at most. Beyond the last milestone experience is dropped.
    void AddProgress(ProgressType type, int progressExperience);
    void CheckMissingProgress(ProgressType type);

    // ---- This run

    ProgressData& GetProgressDataWithType(ProgressType type);
    const ProgressData& GetProgressDataWithType(ProgressType type) const;
    int GetCurrentLevel(ProgressType type = ProgressType::Level) const;
    static bool IsProgressMaxLevel(const ProgressData& data) {
        return data.progressCurrentLevel >= data.LevelCount() - 1;
    }
    bool IsMaxLevelProgressReached(ProgressType type) const { return GetProgressDataWithType(type).isMaxLevel(); }
    // On the last level, with its milestone reached.
    bool IsAllProgressReached(ProgressType type) const;
    static bool IsProgressMileStoneReached(const ProgressData& data, int exp) {
        return GetExtraExperience(data, exp) >= 0;
    }
    // How far that much more would pass the current milestone.
    static int GetExtraExperience(const ProgressData& data, int exp);

    // ---- As the player sees it

    int GetCurrentLevelWithPrestige(ProgressType type = ProgressType::Level) const;
    std::string GetCurrentLevelTextWithPrestige(ProgressType type = ProgressType::Level) const;
    int GetPrestigedOwnershipLevel(int level) const;
    std::string GetPrestigedOwnershipText(int level) const;
    // For a gate that asks for this level and experience.
    int GetPrestigedTargetLevel(int level, int targetExp) const;
    // The experience of the finished runs.
    int GetExperienceWithPrestige() const;

    // The floating label of a closed gate.
    void OpenProgressLockInfo(Vec3 position, int stageIndex, int targetExp) const;
    void CloseProgressLockInfo() const;

    void OnValidate() override;
    void OnCreate() override;
    void Start() override { StartRoutine(CatchUp()); }
    void Update() override;

private:
    Routine CatchUp();
    void AddProgressAtStart();
    void Gain(ProgressType type, int experience);
    void ProgressLevelUp(ProgressData& data);
    void SendLevelStarted() const;
    std::string GetLevelStartedEventPref() const;

    // The amounts of AddProgressWithEffect whose stars have not landed.
    std::vector<int> starsInFlight_;
};

}  // namespace mall
