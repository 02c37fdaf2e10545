/*
 * Works out which saved keys a prestige of a map deletes, checks the exclusions when a scene is
 * validated, and switches objects on by prestige state. Gathering starts from the registry entry
 * and then adds keys found by prefix in the save, each passing through AddKey. The activators
 * further down only ever switch things on, when their map starts.
 */
#include "economy/maps/prestige_data.h"

#include <algorithm>

#include "core/helpers/transform_extensions.h"
#include "core/save_manager.h"
#include "economy/map_registry.h"
#include "economy/money/money_storage.h"
#include "economy/ownership/ownership_base.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "tutorial/tutorial_manager.h"

namespace mall {

namespace {

std::vector<std::string> SavedKeysStartingWith(std::string_view prefix) {
    // Looks at keys that exist in the save, so an ownership or pile that was never stored
    // contributes nothing.
    std::vector<std::string> keys = Prefs::Keys();
    std::erase_if(keys, [prefix](const std::string& key) { return !key.starts_with(prefix); });
    return keys;
}

bool Lists(const std::vector<std::string>& keys, const std::string& key) { return std::ranges::count(keys, key) > 0; }

}  // namespace

// ---- What a prestige forgets

PrestigeStageData PrestigeStageData::Gather(int mapIndex) {
    PrestigeStageData data;
    // Must come before the loop, since AddKey tests each gathered key against these exclusions.
    // The entry's own keys are taken as listed, without that test. For a map with no entry both
    // lists start empty.
    if (const MapDefinition* map = MapRegistry::Get(mapIndex)) data = {map->prestigeStageKeys, map->exclusionKeys};
    for (const auto& keys :
         {OwnershipDataGatherer::GatherData(mapIndex), MoneyStorageDataGatherer::GatherData(mapIndex),
          SaveManager::GetProgressKeys(ProgressType::Level, mapIndex)}) {
        for (const std::string& key : keys) data.AddKey(key);
    }
    return data;
}

void PrestigeStageData::AddKey(const std::string& key) {
    // A key that turns up in two of the gathered lists is added once, and an excluded one not at
    // all.
    if (!Lists(prestigeStageKeys, key) && !Lists(exclusionKeys, key)) prestigeStageKeys.push_back(key);
}

std::vector<std::string> OwnershipDataGatherer::GatherData(int mapIndex) {
    return SavedKeysStartingWith(SaveManager::GetOwnershipKeyPrefix(mapIndex));
}

std::vector<std::string> MoneyStorageDataGatherer::GatherData(int mapIndex) {
    return SavedKeysStartingWith(MoneyStorage::KeyPrefix(mapIndex));
}

void PrestigeDataCheck::OnValidate() {
    const MapDefinition* map = MapRegistry::Current();
    if (!map) return;
    for (const Ref<OwnershipBase> ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
        if (!ownership->NoRemoveAtPrestige) continue;
        const std::string id = ownership->GetOwnershipID();
        // Checks both the owned flag and the part payment, as excluding just one would leave the
        // other open to deletion. The flag's key is built from the same prefix that GatherData
        // searches for.
        for (const std::string& key : {SaveManager::GetOwnershipKeyPrefix(SaveManager::GetCurrentMapIndex()) + id,
                                       SaveManager::GetOwnershipPaymentKey(id)}) {
            Require(Lists(map->exclusionKeys, key), "the map's exclusionKeys lack " + key);
        }
    }
}

// ---- What comes with it

void PrestigeActivator::OnEnable() { SaveManager::SetCanPrestige(true); }

void MapButtonActivator::Start() {
    if (SaveManager::GetPrestigeCount() > 0) mapButton->SetActive(true);
}

void PrestigeObjectsActivator::Start() {
    CheckForErrors();
    // Skipped only when both numbers are 0: map 0 after one prestige qualifies, and so does map 1
    // with none.
    if (SaveManager::GetCurrentMapIndex() != 0 || SaveManager::GetPrestigeCount() != 0)
        SetAllActive(objectsToActivate, true);
    if (mapButton) CheckForMapButton();
}

void PrestigeObjectsActivator::CheckForErrors() const {
    for (const Ref<Node> object : objectsToActivate) {
        // Being in that list would show the button without asking whether its lesson is learnt.
        if (object == mapButton) Log::Error("Map button can't be in the list of objects to activate");
    }
}

void PrestigeObjectsActivator::CheckForMapButton() {
    const bool isLearnt = tutorialForMapButton != Tutorial::None && SaveManager::LoadTutorial(tutorialForMapButton);
    // Any one of the three is enough. The stored flag is the one TutorialStepComplete writes, so a
    // button once earned through the lesson shows again at later starts.
    if (isLearnt || SaveManager::GetPrestigeCount() > 0 || Prefs::GetInt(IsMapEnabledPref) == 1) {
        mapButton->SetActive(true);
    } else if (tutorialForMapButton != Tutorial::None && TutorialManager::instance) {
        // Listens only while the button is still waiting for a named lesson. The subscription is
        // kept so that it can be ended once that lesson is done.
        lessonWatch_ = TutorialManager::instance->OnTutorialStepcomplete.Add(
            this, &PrestigeObjectsActivator::TutorialStepComplete);
    }
}

void PrestigeObjectsActivator::TutorialStepComplete(Tutorial step) {
    // Steps of other lessons arrive here too and must leave both the button and the subscription
    // alone.
    if (step == Tutorial::None || step != tutorialForMapButton) return;
    mapButton->SetActive(true);
    Prefs::SetInt(IsMapEnabledPref, 1);
    lessonWatch_.Remove();
}

}  // namespace mall
