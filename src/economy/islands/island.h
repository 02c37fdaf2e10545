// The islands of the islands map, one for each map of the game, and the signs on them.
#pragma once

#include <string>
#include <vector>

#include "economy/islands/island_data.h"
#include "engine/scene/node.h"
#include "engine/widgets/picture.h"
#include "engine/widgets/pointer_events.h"

namespace mall {

class Image;
class ParticleSystem;
class Text;

// A piece of an island, its first child, that appears as the island opens.
class MapAnimGroup final : public Component {
public:
    Ref<ParticleSystem> pofParticle;

    void OpenAssets(bool immediate) const;
};

// Its second child is the cover that hides it until it is reached.
class Island final : public Component {
public:
    int islandIndex = 0;
    std::string islandName;
    std::vector<Ref<Text>> islandNameTexts;

    std::vector<Ref<MapAnimGroup>> mapAnimGroups;
    // The markers of the current island, and of any other that is open.
    Ref<Node> youreHereObject, unlockObject;
    Ref<Node> youreHereCamPos, unlockCamPos;

    IslandEarningData earningData;
    IslandPanelDatas islandPanelDatas;
    int currentMissionIdToSet = 0;

    bool IsOpen() const { return !Cover().IsActiveSelf(); }
    bool isIslandCompleted() const;
    int PrestigedCount() const;
    // As the player sees it.
    std::string LevelText() const;

    int GetMoneyPrize(int prestigedCount) const { return earningData.moneyPrizes.At(prestigedCount); }
    int GetDiamondPrize(int prestigedCount) const { return earningData.diamondPrizes.At(prestigedCount); }
    int GetTokenPrize(int prestigedCount) const { return earningData.tokenPrizes.At(prestigedCount); }
    int GetMaxMoneyValue(int prestigedCount) const { return earningData.maxMoneyValues.At(prestigedCount); }

    void OpenAtOnce(bool isCurrent) const;
    // Lingers if the island has just been completed.
    Routine YouAreHereAnimCR();
    // Brings the camera over and opens the island piece by piece.
    Routine UnlockAnimCR();

    void OnValidate() override;
    void Start() override;

private:
    Node& Cover() const { return node().Child(1); }
};

class IslandGroup final : public Component {
public:
    // In the order of the maps.
    std::vector<Ref<Island>> islands;
    // Its islands were built open.
    bool completedAlready = false;

    int lastIslandIndex() const { return static_cast<int>(islands.size()) - 1; }
    void OpenFirst(int count, int currentStage) const;

    void OnValidate() override;
};

// Beside an island's collider: a tap opens the island's panel.
class IslandButton final : public Component, public PressHandler {
public:
    // The one under the finger.
    static inline Ref<Island> selectedIsland;

    Ref<Island> island;

    void OnPointerDown(const PointerEvent& event) override { selectedIsland = island; }
    void OnPointerClick(const PointerEvent& event) override;
};

// The label of an open island. It gives way to the one below.
class IslandInfo final : public Component {
public:
    Ref<Island> island;
    Ref<Text> levelText;

    void OnEnable() override;
};

class YoureHere final : public Component {
public:
    Ref<Island> island;
    Ref<Text> youreHereText, levelText;
    std::string completedHere = "COMPLETED HERE!";
    std::string youreHere = "YOU ARE HERE!";

    void OnEnable() override;
};

// Below an IslandInfo: shows what there is to do on its island.
class MapIconDecorator final : public Component {
public:
    Ref<Image> iconImage;
    Picture normalMapSprite, upgradeSprite, moneyCollectSprite;

    void DecorationUpdate() const;

    void OnValidate() override;

private:
    Ref<IslandInfo> islandInfo_;
};

}  // namespace mall
