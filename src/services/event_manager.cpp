/*
 * Takes moments of play as calls and reports them to attribution, game analytics, the named events
 * behind `firebase` and the kit, each of which gets its own selection. Place and progress are read
 * from the managers during the call, so an event has to be sent while they still describe what
 * happened. Level time is carried between calls: Start loads what earlier runs left,
 * LevelStartedEvent sets the clock, LevelFinishedEvent reports and clears the carried part, and
 * quitting stores the sum.
 */
#include "services/event_manager.h"

#include <algorithm>

#include "core/save_manager.h"
#include "core/singletons.h"
#include "economy/levels/progress_manager.h"
#include "economy/map_registry.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_with_options.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/time.h"
#include "kit/zav_kit.h"
#include "sdk/analytics.h"

namespace mall {

namespace {

constexpr std::string_view kLevelTimeKey = "Event_LevelTimeSpend";
// The table of abilities begins at row 2.
constexpr int kFirstAbilityLevel = 2;

// Counted from 1, while prestige stays counted from 0: the second map on its first run gives 2 and
// 0.
int MapNumber() { return SaveManager::GetCurrentMapIndex() + 1; }
int Prestige() { return SaveManager::GetPrestigeCount(); }
// Outside a map there is no level.
int Level() { return ProgressManager::instance ? ProgressManager::instance->GetCurrentLevel() : 0; }
// Unlike Level(), this needs its manager to exist, so SendProgression and LevelFinishedEvent can
// run only while there is a CurrencyManager.
double Money() { return CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money); }

sdk::CallbackParameters LevelParameters(int levelNumber) {
    return {{"map", ToText(MapNumber())}, {"prestige", ToText(Prestige())}, {"level", ToText(levelNumber)}};
}

// `currentLevel` is the progress manager's count, from 0, whereas `level` in LevelParameters is
// the caller's number, from 1.
sdk::CallbackParameters ProgressParameters() {
    return {{"prestige", ToText(Prestige())}, {"currentLevel", ToText(Level())}};
}

// `choice` holds what the caller knows of the option taken and may be empty; cost and progress are
// read as they stand now.
sdk::CallbackParameters PurchaseParameters(OwnershipBase& ownership, const sdk::CallbackParameters& choice) {
    sdk::CallbackParameters parameters{{"price", ToText(ownership.GetOwnershipCost())}};
    for (const auto& [name, value] : ProgressParameters()) parameters.Set(name, value);
    for (const auto& [name, value] : choice) parameters.Set(name, value);
    parameters.Set("ownershipID", ownership.GetOwnershipID());
    return parameters;
}

// Map 2, first run, level 5 goes out as map_2, prestige_0, level_5. Prestige is not raised by one
// here, as it is in the names of the token table.
void SendProgression(sdk::ProgressionStatus status, int levelNumber) {
    sdk::Get<sdk::IGameAnalytics>().Progression({status, Format("map_{0}", MapNumber()),
                                                 Format("prestige_{0}", Prestige()), Format("level_{0}", levelNumber),
                                                 SaturateToInt(Money())});
}

// Null means no entry, which callers can tell from an entry with an empty token. The pointer leads
// into the table, so it lasts only as long as the entry. The key must have the table's exact key
// type, or the template is not deduced.
template <class Key>
const std::string* FindToken(const std::map<Key, std::string>& tokens, const Key& key) {
    const auto entry = tokens.find(key);
    return entry == tokens.end() ? nullptr : &entry->second;
}

}  // namespace

// The events use `firebase` without testing it.
void EventManager::OnValidate() { Require(firebase, "has no analytics sender"); }

void EventManager::OnCreate() {
    if (KeepAsOnlyInstance(instance, *this)) Log::Info("EventManager initialized.");
}

void EventManager::Start() {
    sessionStartTime_ = Time::Real();
    // A negative stored value counts as none, so it can't shorten the level's time.
    cachedLevelTime_ = std::max(Prefs::GetFloat(kLevelTimeKey), 0.0f);
}

void EventManager::OnApplicationQuit() {
    SessionTimeEvent(SaturateToInt(Time::Real() - sessionStartTime_));
    // The time of earlier runs is added in, so it builds up over several quits: 30 s cached and 45
    // s in this run store 75 s.
    Prefs::SetFloat(kLevelTimeKey, static_cast<float>(Time::Now() - levelStartTime_) + cachedLevelTime_);
    Prefs::Flush();
}

// ---- Progress

void EventManager::LevelStartedEvent(int levelIndex) {
    SendProgression(sdk::ProgressionStatus::Start, levelIndex);
    SendAdjustEvent(levelStartedToken, LevelParameters(levelIndex));
    firebase->LevelStartedEvent(Here(), levelIndex);
    // Only the clock is reset. Time cached from earlier runs stays, and is added when the level's
    // time is reported.
    levelStartTime_ = Time::Now();
    UpdateAdLevelContext();
}

// A level can be attributed twice with the same parameters: once by the recurring token, the same
// for all levels, and once by its own token from the table. An empty token skips just its own
// event; the analytics events go out regardless.
void EventManager::LevelFinishedEvent(int levelIndex) {
    std::string tableToken;
    if (levelFinishedEventData) {
        tableToken = levelFinishedEventData->GetToken(MapNumber(), Prestige(), levelIndex, "LevelFinished");
    }
    SendProgression(sdk::ProgressionStatus::Complete, levelIndex);

    sdk::CallbackParameters parameters = LevelParameters(levelIndex);
    parameters.Set("score", ToText(Money()));
    if (!levelFinishedTokenRecurring.empty()) SendAdjustEvent(levelFinishedTokenRecurring, parameters);
    if (!tableToken.empty()) SendAdjustEvent(tableToken, parameters);

    LevelCompleteTimeEvent();
    firebase->LevelCompleteEvent(Here(), levelIndex);
    kit::ZavKit::TrackTikTokAchieveLevel(levelIndex);
}

void EventManager::LevelCompleteTimeEvent() {
    // The two parts are cut to whole seconds before they are added, so 90.7 and 30.6 give 120, not
    // 121. The exchange empties the cache, or the next level would count the earlier runs again.
    const double seconds =
        std::trunc(Time::Now() - levelStartTime_) + std::trunc(std::exchange(cachedLevelTime_, 0.0f));
    firebase->LevelCompleteTimeEvent(Here(), SaturateToInt(seconds));
}

void EventManager::SessionTimeEvent(int time) const { firebase->PlayTimeUpdatedEvent(Here(), time); }

void EventManager::TutorialEvent(const std::string& tutorialID, int stepIndex, const std::string& stepName) const {
    const std::string* token = FindToken(tutorial_tokenDictionary, tutorialID);
    // A lesson called "None" is dropped even if the table lists it, and an empty token stops both
    // events, just as a missing one does.
    if (tutorialID == "None" || !token || token->empty()) return;
    SendAdjustEvent(*token);
    firebase->TutorialEvent(stepName, stepIndex);
}

// ---- Purchases

void EventManager::OwnershipUnlockEvent(Ref<OwnershipBase> ownership, int selectedIndex) const {
    firebase->ItemUnlockedEvent(Here(), selectedIndex, ownership->GetOwnershipID());

    sdk::CallbackParameters choice;
    // The index goes out counted from 0. Without options it is left out, so that -1 never appears
    // as a choice.
    if (selectedIndex != kNoOption) choice.Set("selectedIndex", ToText(selectedIndex));
    SendAdjustEvent(ownershipUnlockedToken, PurchaseParameters(*ownership, choice));
}

void EventManager::OwnershipRewardedUpgradeEvent(Ref<OwnershipWithOptions> ownership, int selectedIndex) const {
    // Counted from 1 to match the count of options: index 0 of three is sent as 1 of 3.
    const int selectedNumber = selectedIndex + 1;
    const int upgradeCount = ownership->OptionCount();
    const sdk::CallbackParameters choice{{"selectedIndex", ToText(selectedNumber)},
                                         {"upgradeCount", ToText(upgradeCount)}};
    SendAdjustEvent(ownershipUpgradeToken, PurchaseParameters(*ownership, choice));
    // This already counts the view. Calling RewardEvent for the same ad would count it twice.
    RewardedAllEvent();
    firebase->RewardedUpgradeEvent(Here(), selectedNumber, upgradeCount, ownership->GetOwnershipID());
}

void EventManager::SkinEvent(const std::string& token, const std::string& skinID) const {
    SendAdjustEvent(token);
    firebase->SkinUnlockedEvent(Here(), skinID);
}

// Ability level 0 is sent as 2. AbilityExchangeEvent adds the same offset, so the levels of both
// events can be compared.
void EventManager::AbilityEvent(int abilityLevel) const {
    firebase->AbilityEvent(Here(), abilityLevel + kFirstAbilityLevel);
}

void EventManager::AbilityExchangeEvent(int abilityLevel, int gemAmount) const {
    firebase->AbilityExchangeEvent(Here(), abilityLevel + kFirstAbilityLevel, gemAmount);
}

// ---- Offers

void EventManager::DailyQuestEvent(int day, int quest) const {
    // Day 3, quest 2 looks up "day_3_quest_2", so the table's keys must be spelled this way,
    // without padding zeros.
    const std::string key = Format("day_{0}_quest_{1}", day, quest);
    Log::Info("[EventManager] Daily quest {}", key);
    const std::string* token = FindToken(dailyQuest_tokenDictionary, key);
    if (!token) return;
    SendAdjustEvent(*token);
    firebase->DailyQuestEvent(Here(), day, quest);
}

void EventManager::CashOfferEvent(const std::string& id, const std::string& discount) const {
    // An offer missing from the table loses only its attribution; the analytics event below is
    // sent either way.
    if (const std::string* suffix = FindToken(cashoffer_tokenDictionary, id)) {
        SendAdjustEvent("cashOffer_" + *suffix, ProgressParameters());
    }
    firebase->CashOffersEvent(Here(), "cashOffer" + id, discount);
}

void EventManager::FundClaimEvent(const std::string& fundType) const { firebase->FundClaimEvent(Here(), fundType); }

void EventManager::OfflineRewardClaimedEvent(const std::string& claimType, int amount, int seconds) const {
    firebase->OfflineRewardClaimedEvent(claimType, amount, seconds, MapName(MapNumber()));
}

// ---- Rewarded ads

void EventManager::RewardEvent(const std::string& rewardID) const {
    // A placement without a token still counts as a view.
    if (const std::string* token = FindToken(rv_typeDictionary, rewardID))
        SendAdjustEvent(*token, ProgressParameters());
    RewardedAllEvent();
}

// Attributes the placement and no more: unlike RewardEvent, it adds nothing to the count of views
// and sends no progress.
void EventManager::RewardedTypeEvent(const std::string& id) const {
    const std::string* token = FindToken(rv_typeDictionary, id);
    if (!token) return Log::Warning("RewardedTypeEvent: No AdjustToken found for RewardID: {}", id);
    SendAdjustEvent(*token);
}

void EventManager::RewardedAllEvent() const {
    // Raised before it is read, so the count includes this view: a token under 10 goes out with
    // the tenth. The match is exact, and a count without an entry sends nothing.
    SaveManager::IncrementRewardedWatchCount();
    const int count = SaveManager::GetRewardedWatchCount();
    if (const std::string* token = FindToken(rv_watchDictionary, count)) SendAdjustEvent(*token);
}

// ---- Where the player is

EventPlace EventManager::Here() const { return {MapName(MapNumber()), Prestige(), Level()}; }

// The registry counts maps from 0 and the list from 1: map 3 asks the registry for 2 and falls
// back on eventMapNames[3]. The range test keeps a short list from being read past its end.
std::string EventManager::MapName(int mapLevel) const {
    const bool isListed = mapLevel >= 0 && mapLevel < std::ssize(eventMapNames);
    return MapRegistry::AnalyticsNameOr(mapLevel - 1, isListed ? eventMapNames[mapLevel] : "");
}

// Outside a map, or on one without a name, the kit keeps the context it was last given. Prestige
// and level are passed on counted from 0.
void EventManager::UpdateAdLevelContext() const {
    if (!ProgressManager::instance) return;
    const EventPlace place = Here();
    if (!place.mapName.empty()) kit::ZavKit::SetLevelContext(place.mapName, place.prestige, place.level);
}

// The attribution events of this class all pass through here, so the log line shows the values of
// each one.
void EventManager::SendAdjustEvent(const std::string& token, const sdk::CallbackParameters& parameters) const {
    std::string values;
    for (const auto& [name, value] : parameters) values += " " + name + "=" + value;
    Log::Info("[EventManager] Sending an attribution event{}", values);
    sdk::Get<sdk::IAttribution>().TrackEvent(token, parameters);
}

}  // namespace mall
