// The game's named analytics events. Prestige and level arrive counted from 0, and are sent counted from 1.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace mall {

// Where in the game something happened.
struct EventPlace {
    std::string mapName;
    int prestige = 0;
    int level = 0;
};

// In place of an option's index: the ownership has none.
inline constexpr int kNoOption = -1;

class EventManagerFirebase final : public Component {
public:
    // These two send `levelNumber` as it is, in place of the place's level.
    void LevelStartedEvent(const EventPlace& place, int levelNumber) const;
    void LevelCompleteEvent(const EventPlace& place, int levelNumber) const;
    void LevelCompleteTimeEvent(const EventPlace& place, int seconds) const;
    void PlayTimeUpdatedEvent(const EventPlace& place, int seconds) const;
    void TutorialEvent(const std::string& stepName, int stepIndex) const;

    void ItemUnlockedEvent(const EventPlace& place, int selectedIndex, const std::string& ownershipID) const;
    void SkinUnlockedEvent(const EventPlace& place, const std::string& skinID) const;
    void AbilityEvent(const EventPlace& place, int abilityLevel) const;
    void AbilityExchangeEvent(const EventPlace& place, int abilityLevel, int gemAmount) const;

    void DailyQuestEvent(const EventPlace& place, int day, int questID) const;
    void CashOffersEvent(const EventPlace& place, const std::string& cashOfferID,
                         const std::string& isDiscounted) const;
    void FundClaimEvent(const EventPlace& place, const std::string& fundType) const;
    void OfflineRewardClaimedEvent(const std::string& claimType, int amount, int seconds,
                                   const std::string& mapName) const;

    void RewardedUpgradeEvent(const EventPlace& place, int selectedNumber, int upgradeCount,
                              const std::string& ownershipID) const;
    void RewardedEvent(const EventPlace& place, const std::string& rewardedID) const;
    void InterEvent(const EventPlace& place) const;
};

}  // namespace mall
