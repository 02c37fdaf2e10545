// The panel of one island: the way onto it, and its prestige.
//
// A prestige pays Money into the island and gems to the player, wipes the island's progress and starts it again.
// Nothing is stored until the prize has flown; then all of it is, in one step.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/scene/node.h"

namespace mall {

class Image;
class Island;
class MapUIManager;
class Text;

class IslandPanel final : public Component {
public:
    static inline Ref<IslandPanel> Instance;
    // Kept after the panel closes.
    static inline Ref<Island> selectedIsland;

    Ref<MapUIManager> mapUIManager;
    // In the world: where prizes fly from.
    Ref<Node> moneySpriteTransform, diamondSpriteTransform;

    Ref<Node> currencyHeader;
    Ref<Text> moneyText, diamondText, tokenText;

    Ref<Node> enterIslandPanel;
    Ref<Text> islandNameText, islandName3Text, islandLevelText;
    Ref<Node> prestigeObject, cannotPrestigeObject;
    Ref<Text> cannotPrestigeLevelTxt;

    Ref<Node> prestigeUpgradePanel;
    Ref<Text> moneyPrizeTxt, tokenPrizeTxt;
    Ref<Image> barFill;

    void OpenIslandPanel(Island& island);
    static int GetMoneyValueForIsland(int stage);
    // Pays into the selected island.
    void EarnMoney(int moneyValue);
    // The player's gems. The price of collecting shows by itself whether they are enough.
    void SetClaimButtonInteractable() const;

    // Leaves for the selected island.
    void LoadGame(bool prestiged);
    // Leaves the islands for the current map.
    void CloseButtonClicked() const;
    void PrestigeUpgradeButtonClicked();
    void LaterButtonClicked();
    void LetsGoButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPrestigeOffer(const Island& island) const;
    void ShowMoney() const;
    Routine TurnPage(Ref<Node> from, Ref<Node> to);

    void Prestige();
    static void DOPrestigeReset();
    static void CheckForLevelFinishEvent(int mapPrestigeCount);

    bool letsGoButtonClicked_ = false;
};

}  // namespace mall
