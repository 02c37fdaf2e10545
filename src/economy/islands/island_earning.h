// The earnings section of the island panel: what the selected island has made while the player was away, and the
// upgrades that make it earn faster. All of it is read from the save at each opening.
#pragma once

#include <array>
#include <vector>

#include "core/kinds/economy_types.h"
#include "economy/islands/island_data.h"
#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

class Button;
class CanvasGroup;
class CurrencySpendButton;
class Island;
class IslandEarning;
class IslandPanel;
class Text;

// The card of one upgrade. It lasts until it is bought or hidden.
class IslandUpgradeElement final : public Component {
public:
    std::vector<Ref<Text>> currencyTexts;
    Ref<Text> upgradeText, offlineIncomeValueText;
    // For a player who can pay, and for one who cannot.
    Ref<Button> diamondButton, diamondButtonInactive;
    // Colours the price of the button for a player who cannot pay.
    Ref<CurrencySpendButton> shortPrice;
    Ref<CanvasGroup> fading;
    CurrencyType currencyType = CurrencyType::Gem;
    float fadeDuration = 0.5f;
    float rectXOffset = 0;  // how far it slides once bought

    void SetPanel(const IslandPanelData& data, IslandEarning& earning);
    void DiamondButtonClicked();
    bool IsClaimed() const { return isClaimed_; }

    void SetPos(Vec2 pos) const;
    Tween DOPos(Vec2 pos, float duration);

    void OnEnable() override;
    void OnDisable() override { Destroy(node()); }

private:
    void UpdateButton(CurrencyType changed, int balance);
    void FadeTo(float alpha) const;
    Routine SlideAway();

    IslandPanelData data_;
    Ref<IslandEarning> islandEarning_;
    bool isClaimed_ = false;
};

class IslandEarning final : public Component {
public:
    // The price of a collection.
    static constexpr int RequiredCurrency = 3;
    // Some island's panel has been opened.
    static inline PerRun<bool> IslandPanelOpened;

    Ref<IslandPanel> islandPanel;
    Ref<Text> moneyText, maxMoneyText, earningPerHourText;
    // The money of the current map lies in its piles, and is collected on foot.
    std::vector<Ref<Node>> buttonClaimObjects, buttonLockObjects;
    CurrencyType currencyType = CurrencyType::Gem;

    Ref<Node> cardTemplate;  // inactive, with an IslandUpgradeElement
    Ref<Node> IslandElementParent;
    std::array<Vec2, 2> upgradeElementPoses{};

    // More than a tenth of its cap is waiting.
    static bool NeedCollectMoney(const Island& island);
    static bool NeedUpgrade(const Island& island);

    void OnClaimWithRewardedClick();
    void OnClaimWithCurrency();
    // Leaves the overlay for the shop, and comes back.
    static void OpenShopPanel();

    void IncreaseEarningPerHour(int value);
    // Closes the gap that a bought card left, and brings the next.
    void GetUpgradeElementDelayed(float delay) { StartRoutine(Refill(delay)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsSameStage();
    void ButtonActivateForClaim() const;
    void UpdateMoneyValue(int stageIndex, int islandEarning);
    void OnTotalMoneyOnStorageChanged(int value) { SetEarningValue(value); }
    void SetEarningValue(std::int64_t value);
    void ShowEarningPerHour() const;
    void GiveReward();

    void PresentUpgradeElements();
    Routine Refill(float delay);

    int selectedIslandEarningValue_ = 0;
    int maxMoneyValue_ = 0;
    // The ids of the upgrades shown since the section opened, and the cards by slot.
    std::vector<int> indexesOnUI_;
    std::vector<Ref<IslandUpgradeElement>> islandUpgradeElements_;
    Subscription earnerWatch_, storageWatch_;
};

}  // namespace mall
