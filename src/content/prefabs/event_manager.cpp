/*
 * Creates the node that sends the game's events and fills its lookup tables. The tables map the
 * name of an event to "local-" followed by that name, apart from the one that is keyed by a number
 * of views. An event has to be spelled exactly as it is built here to find its token.
 */
#include "content/prefabs/event_manager.h"

#include "core/kinds/tutorial.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "services/event_manager.h"

namespace mall::prefabs {

namespace {

constexpr int kTrackedQuestDays = 30;
constexpr int kQuestsPerDay = 6;  // the day's final prize counts as one
constexpr int kTrackedCashOffers = 9;

// A real attribution service issues its own tokens. The stand-in takes any.
std::string StandInToken(const std::string& event) { return "local-" + event; }

void Track(EventManager::Tokens& tokens, const std::string& event) { tokens[event] = StandInToken(event); }

void FillTokens(EventManager& events) {
    events.levelFinishedEventData.emplace("events/LevelFinished");
    events.ownershipUpgradeToken = StandInToken(EventManager::kUpgradePlacement);

    for (const char* placement : {"booster", "levelup", "ownership", "moneybag"}) {
        Track(events.rv_typeDictionary, placement);
    }
    for (const int views : {1, 3, 5, 10, 25, 50, 100}) {
        events.rv_watchDictionary[views] = StandInToken(Format("views_{0}", views));
    }

    // Runs over the whole enum, so a lesson added to Tutorial gets its token without a change
    // here.
    for (const Tutorial lesson : EnumValues<Tutorial>()) Track(events.tutorial_tokenDictionary, EnumName(lesson));
    Track(events.tutorial_tokenDictionary, "tutorial_complete");
    Track(events.tutorial_tokenDictionary, "tutorial_interrupted");

    // Days run from 0 to 30 inclusive, 31 in all, and quests from 1: that makes 186 entries, from
    // day_0_quest_1 to day_30_quest_6.
    for (int day = 0; day <= kTrackedQuestDays; ++day) {
        for (int quest = 1; quest <= kQuestsPerDay; ++quest) {
            Track(events.dailyQuest_tokenDictionary, Format("day_{0}_quest_{1}", day, quest));
        }
    }
    for (int offer = 1; offer <= kTrackedCashOffers; ++offer) {
        Track(events.cashoffer_tokenDictionary, Format("cashOffer_{0}", offer));
    }
}

}  // namespace

void AddEventManager(Node& scene) {
    scene.AddChild("EventManager", [](Node& node) {
        auto& events = node.Add<EventManager>();
        events.firebase = node.Add<EventManagerFirebase>();
        FillTokens(events);
    });
}

}  // namespace mall::prefabs
