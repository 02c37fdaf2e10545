// The game's analytics and attribution events. The first one lives for the whole run; later copies destroy their node.
//
// Attribution events are named by tokens, which are never logged. An event whose token is not in its table is not
// attributed, and for lessons and quests it is not sent at all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/attribution.h"
#include "services/events/event_manager_firebase.h"
#include "services/events/event_token_group.h"

namespace mall {

class OwnershipBase;
class OwnershipWithOptions;

class EventManager final : public Component {
public:
    using Tokens = std::map<std::string, std::string>;

    // The one placement whose "rewardedShow" is sent from here rather than by the kit.
    static constexpr const char* kUpgradePlacement = "ownershipUpgrade";

    static inline Ref<EventManager> instance;
    static Ref<EventManager> Instance() { return instance; }

    Ref<EventManagerFirebase> firebase;
    // By map number, so the first is unused. For maps that have no analytics name in the registry.
    std::vector<std::string> eventMapNames;

    std::optional<EventTokenGroup> levelFinishedEventData;
    std::string levelStartedToken = "m3qv9x";
    std::string levelFinishedTokenRecurring = "z5tn2c";
    std::string ownershipUnlockedToken = "h7rb4e";
    std::string ownershipUpgradeToken;
    Tokens rv_typeDictionary;
    std::map<int, std::string> rv_watchDictionary;  // by the install's count of rewarded views
    Tokens dailyQuest_tokenDictionary;
    Tokens cashoffer_tokenDictionary;
    Tokens tutorial_tokenDictionary;

    // ---- Progress. Here levels count from 1.
    void LevelStartedEvent(int levelIndex);
    void LevelFinishedEvent(int levelIndex);
    void LevelCompleteTimeEvent();
    void SessionTimeEvent(int time) const;
    void TutorialEvent(const std::string& tutorialID, int stepIndex, const std::string& stepName) const;

    // ---- Purchases. Options count from 0.
    void OwnershipUnlockEvent(Ref<OwnershipBase> ownership, int selectedIndex = kNoOption) const;
    void OwnershipRewardedUpgradeEvent(Ref<OwnershipWithOptions> ownership, int selectedIndex) const;
    void SkinEvent(const std::string& token, const std::string& skinID) const;
    void AbilityEvent(int abilityLevel) const;
    void AbilityExchangeEvent(int abilityLevel, int gemAmount) const;

    // ---- Offers
    void DailyQuestEvent(int day, int quest) const;
    void CashOfferEvent(const std::string& id, const std::string& discount) const;
    void FundClaimEvent(const std::string& fundType) const;
    void OfflineRewardClaimedEvent(const std::string& claimType, int amount, int seconds) const;

    // ---- Rewarded ads
    void RewardEvent(const std::string& rewardID) const;
    void RewardedTypeEvent(const std::string& id) const;
    // Counts one view, and reports the count if it is a milestone.
    void RewardedAllEvent() const;

    // Tells the kit where the player is, for the ad events that it sends itself.
    void UpdateAdLevelContext() const;
    // `mapLevel` counts from 1. Empty for a map without a name.
    std::string MapName(int mapLevel) const;
    void SendAdjustEvent(const std::string& token, const sdk::CallbackParameters& parameters = {}) const;

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    EventPlace Here() const;

    double sessionStartTime_ = 0;
    double levelStartTime_ = 0;
    float cachedLevelTime_ = 0;  // spent on this level in earlier runs
};

}  // namespace mall
