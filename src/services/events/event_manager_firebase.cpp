/*
 * Gives each analytics event its name and fields, then logs it and hands it to the analytics
 * service. Most methods pass an EventPlace to the longer Send, which puts map, prestige and level
 * before the event's own details and calls the shorter Send. The level start and completion events
 * bring their own level number, and the tutorial and offline reward events carry no full place. No
 * state is kept, so the methods can be called in any order.
 */
#include "services/events/event_manager_firebase.h"

#include "engine/log.h"
#include "sdk/analytics.h"
#include "services/event_manager.h"

namespace mall {

namespace {

// The last step for every event here, so the log holds the same names and values that the service
// is given.
void Send(const std::string& name, const sdk::Fields& parameters) {
    std::string values;
    for (const sdk::Field& field : parameters) values += " " + field.name + "=" + sdk::ValueText(field.value);
    Log::Info("Logging Event: {}{}", name, values);
    sdk::Get<sdk::IEventAnalytics>().LogEvent(name, parameters);
}

// Raises prestige by one but leaves the level alone, because callers differ in how they count it.
// First run, level number 5 gives prestigeLevel 1 and level 5.
sdk::Fields AtLevel(const EventPlace& place, int levelNumber) {
    return {{"mapName", place.mapName}, {"prestigeLevel", place.prestige + 1}, {"level", levelNumber}};
}

// The place's level counts from 0, so it is raised here: level 4 is sent as 5. Details come after
// the three place fields and should not reuse their names.
void Send(const std::string& name, const EventPlace& place, const sdk::Fields& details) {
    sdk::Fields parameters = AtLevel(place, place.level + 1);
    parameters.insert(parameters.end(), details.begin(), details.end());
    Send(name, parameters);
}

}  // namespace

// Goes through AtLevel because `levelNumber` already counts from 1; the longer Send would ignore
// it and use the place's level plus one.
void EventManagerFirebase::LevelStartedEvent(const EventPlace& place, int levelNumber) const {
    Send("levelStarted", AtLevel(place, levelNumber));
}

void EventManagerFirebase::LevelCompleteEvent(const EventPlace& place, int levelNumber) const {
    Send("levelComplete", AtLevel(place, levelNumber));
}

// The level is the place's own, so it depends on where progress stood when the caller built the
// place, not on the number given to LevelCompleteEvent.
void EventManagerFirebase::LevelCompleteTimeEvent(const EventPlace& place, int seconds) const {
    Send("levelCompleteTime", place, {{"complete_seconds", seconds}});
}

void EventManagerFirebase::PlayTimeUpdatedEvent(const EventPlace& place, int seconds) const {
    Send("playtimeUpdated", place, {{"session_seconds", seconds}});
}

void EventManagerFirebase::TutorialEvent(const std::string& stepName, int stepIndex) const {
    Send("tutorialStep", {{"stepName", stepName}, {"stepIndex", stepIndex}});
}

void EventManagerFirebase::ItemUnlockedEvent(const EventPlace& place, int selectedIndex,
                                             const std::string& ownershipID) const {
    sdk::Fields details;
    // The field is left out when there is no option, so reports never see -1 as an index.
    if (selectedIndex != kNoOption) details.push_back({"selectedIndex", selectedIndex});
    details.push_back({"ownershipID", ownershipID});
    Send("ownershipUnlocked", place, details);
}

void EventManagerFirebase::SkinUnlockedEvent(const EventPlace& place, const std::string& skinID) const {
    Send("skinUnlocked", place, {{"skinID", skinID}});
}

void EventManagerFirebase::AbilityEvent(const EventPlace& place, int abilityLevel) const {
    Send("abilityUpgrade", place, {{"abilityLevel", abilityLevel}});
}

void EventManagerFirebase::AbilityExchangeEvent(const EventPlace& place, int abilityLevel, int gemAmount) const {
    Send("abilityExchange", place, {{"abilityLevel", abilityLevel}, {"gemAmount", gemAmount}});
}

void EventManagerFirebase::DailyQuestEvent(const EventPlace& place, int day, int questID) const {
    Send("dailyQuestCompleted", place, {{"day", day}, {"questID", questID}});
}

void EventManagerFirebase::CashOffersEvent(const EventPlace& place, const std::string& cashOfferID,
                                           const std::string& isDiscounted) const {
    Send("cashOffers", place, {{"cashOfferID", cashOfferID}, {"isDiscounted", isDiscounted}});
}

void EventManagerFirebase::FundClaimEvent(const EventPlace& place, const std::string& fundType) const {
    Send("fundClaim", place, {{"fundType", fundType}});
}

// The map's name comes ready from the caller, and prestige and level are not sent.
void EventManagerFirebase::OfflineRewardClaimedEvent(const std::string& claimType, int amount, int seconds,
                                                     const std::string& mapName) const {
    Send("offlineRewardClaimed",
         {{"claimType", claimType}, {"amount", amount}, {"seconds", seconds}, {"mapName", mapName}});
}

// Shares the name "rewardedShow" with RewardedEvent, and the fixed rewardedID tells the two apart.
// `selectedNumber` arrives counted from 1 and is sent unchanged.
void EventManagerFirebase::RewardedUpgradeEvent(const EventPlace& place, int selectedNumber, int upgradeCount,
                                                const std::string& ownershipID) const {
    Send("rewardedShow", place,
         {{"selectedIndex", selectedNumber},
          {"upgradeCount", upgradeCount},
          {"ownershipID", ownershipID},
          {"rewardedID", EventManager::kUpgradePlacement}});
}

void EventManagerFirebase::RewardedEvent(const EventPlace& place, const std::string& rewardedID) const {
    Send("rewardedShow", place, {{"rewardedID", rewardedID}});
}

// With no details, the event holds just map, prestige and level.
void EventManagerFirebase::InterEvent(const EventPlace& place) const { Send("interShow", place, {}); }

}  // namespace mall
