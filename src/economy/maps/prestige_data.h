// What a prestige forgets, and the objects that come and go with prestige.
//
// A map can be prestiged while another is loaded, so its keys are gathered from the save rather than from its scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/tutorial.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

struct PrestigeStageData {
    // The keys that a prestige of the map deletes.
    std::vector<std::string> prestigeStageKeys;
    // Keys that are never gathered: those of ownerships that survive a prestige.
    std::vector<std::string> exclusionKeys;

    // The map's registry entry, with everything saved of its ownerships, piles and level added. Its Money and its
    // lessons are not among them.
    static PrestigeStageData Gather(int mapIndex);

    // Unless it is listed already, or excluded.
    void AddKey(const std::string& key);
};

// The saved owned flags and part payments of a map.
struct OwnershipDataGatherer {
    static std::vector<std::string> GatherData(int mapIndex);
};

// The saved piles of a map.
struct MoneyStorageDataGatherer {
    static std::vector<std::string> GatherData(int mapIndex);
};

// Stops a scene in which an ownership is meant to survive a prestige but its map's data would delete it.
class PrestigeDataCheck final : public Component {
public:
    void OnValidate() override;
};

// Switching it on is what allows the current map to be prestiged.
class PrestigeActivator final : public Component {
public:
    void OnEnable() override;
};

// Shows the map button on a map that has been prestiged.
class MapButtonActivator final : public Component {
public:
    Ref<Node> mapButton;

    void Start() override;
};

// Shows what the very first run of the first map goes without, and the map button once its lesson is learnt.
class PrestigeObjectsActivator final : public Component {
public:
    static constexpr std::string_view IsMapEnabledPref = "MapEnabled";

    std::vector<Ref<Node>> objectsToActivate;
    Ref<Node> mapButton;
    Tutorial tutorialForMapButton = Tutorial::None;

    void TutorialStepComplete(Tutorial step);

    void Start() override;

private:
    void CheckForErrors() const;
    void CheckForMapButton();

    Subscription lessonWatch_;
};

}  // namespace mall
