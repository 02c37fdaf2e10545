// Puts a bag of bonus money near the player, and sells it for an ad or for gems. One for each map.
//
// A claimed bag comes back after a cooldown. One that is ignored follows the player from spawn point to spawn point.
#pragma once

#include <string_view>
#include <vector>

#include "economy/money_bag/money_bag.h"
#include "engine/clock/clock_guard.h"

namespace mall {

class Button;
class CurrencySpendButton;
class OwnershipBase;

class MoneyBagManager final : public Component {
public:
    // Where the end of the allowance of watches is stored, and what the clock guard knows it by.
    static constexpr std::string_view kPeriodEndKey = "MoneyBag_WatchesRefreshData";
    // A button that plays an ad, and spins until there is one.
    struct AdButton {
        Ref<Button> button;
        Ref<Node> rewardedIcon, loadingCircle;
    };

    // The world bag's scale when it is fully there.
    static constexpr float kBagScale = 2;

    static inline Ref<MoneyBagManager> instance;
    static Ref<MoneyBagManager> Instance() { return instance; }

    MoneyBagConfig config;
    bool IsGemOptionActivated = false;
    bool enableDebugLogs = true;

    // ---- In the world
    Ref<MoneyBag> moneyBag;
    std::vector<Ref<Node>> spawnList;
    // Seconds before the first bag.
    int FirstTime = 0;
    // If the first is set, nothing happens until one of the two is owned.
    Ref<OwnershipBase> ownershipForMoneyBag, ownershipForMoneyBagAlternative;

    // ---- The popup, and the card on it
    Ref<Node> MoneyBagCanvas, MoneyBagPanel;
    Ref<MoneyBag> MoneyBagsParent;
    Ref<Text> addMoneyText, titleText;
    Ref<MoneyBagRvWatchObjectSwitcher> variantSwitcher;  // optional
    // Its three layouts: an ad, an ad or gems, gems only.
    Ref<Node> SingleButtonParent, DoubleButtonParent, noRvWatchesButtonParent;
    AdButton RewardedButton, DoubleRewardedButton;
    Ref<CurrencySpendButton> gemSpendButton, noRvWatchesButton;

    bool activeMoneyBag() const { return activeMoneyBag_; }
    void SetActiveMoneyBag(bool active);
    bool IsRvWatchAvailable() const { return !config.useWatchesLimit || watchesAmount_ > 0; }
    // A claimed bag is shrinking away.
    bool JustTaked() const { return justTaked_; }
    int GetGemValue() const;
    static float GetMoneyBagCooldown();

    void OpenPanel();
    Routine MoneyBagPanelOpenControl();
    // Without the ad, the first gives the bag away and the second does nothing.
    void BuyMoneyBagSingleButton(bool isRewarded);
    void BuyMoneyBagDoubleButton(bool isRewarded);
    void BoughtWithGem(bool success);
    // The bag stays where it is.
    void ExitButton() { ClosePanel(); }

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override;
    void FixedUpdate() override;

private:
    Routine WaitForOwnership();
    void LoadRvWatches();

    Routine WaitMoneyBag(float waitTime);
    void SpawnMoneyBag();
    void BagUpdate();
    void SortSpawnPoints();
    Routine PlayerDistanceControl();
    bool IsOnBestSpawnPoint();
    void PutBagAway() const;

    void ShowLayout() const;
    void RewardedControl() const;
    void ShowRewarded();
    void GetMoneyBagReward();
    void MoneyBagBoughtSuccessfully();
    Job ClosePanel();
    Routine CloseRewardedAfterBag();
    void Debug(std::string_view message) const;

    bool activeMoneyBag_ = false;
    bool justTaked_ = false;
    int selectBag_ = 0;
    int gemPrice_ = 0;
    int watchesAmount_ = 0;
    // When the allowance of watches is given again, read at each scene's start.
    GuardedTime periodEnd_{kPeriodEndKey, GuardedPays::EachPeriod, StorePeriodEnd};
    static void StorePeriodEnd(DateTime end);
    // What the panel promises; 0 once it is claimed.
    int offeredMoney_ = 0;
    std::vector<Ref<Node>> activeSpawnList_;  // nearest first
    Ref<Node> oldPoint_;
};

}  // namespace mall
