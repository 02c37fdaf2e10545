// Two ways to finish or improve a purchase without Money, each for gems or a rewarded ad.
#pragma once

#include "economy/ownership/late_upgrade.h"
#include "engine/widgets/controls.h"

namespace mall {

class CurrencySpendButton;

// The popup that offers the premium option of OwnershipLateUpgrade::Current's station.
class ShopLateUpgradePanel final : public Component {
public:
    // None until the popup has first been shown.
    static inline Ref<ShopLateUpgradePanel> Instance;
    static bool Active() { return Instance && Instance->node().IsActiveInHierarchy(); }

    Ref<Node> card;  // what flies in
    Ref<Image> imgCurrentUpgrade, imgPremiumUpgrade;
    Ref<Text> txtMoneyMultiplier, txtExp;
    Ref<Node> expParent;
    Ref<Button> btnChooseRW, btnClose;
    Ref<CurrencySpendButton> btnChooseWithGem;

    void Close();
    void OnIAPPanelClosed();

    void OnCreate() override;
    void OnEnable() override;

private:
    void Setup();
    void OpenAnimation();

    void OnChooseWithGemClicked(bool isEnough);
    void OnGemIsNotEnough();
    void OnChooseRWClicked();
    void RewardedComplete();
    Job PremiumUpgrade();

    int gemCost_ = 0;
    int expDiff_ = 0;
};

// The panel that appears over a pad when the Money runs out midway. One for each map; hidden means scaled to nothing.
class OwnershipGemOption final : public Component {
public:
    struct RewardedButton {
        Ref<Button> button;
        Ref<Image> image;
        Ref<Node> rewardedIcon;
        Ref<Node> loadingCircle;
    };

    Ref<Text> infoTM;
    // The layout with the ad alone, which is optional and never shown by the panel itself.
    Ref<Node> SingleButtonParent;
    RewardedButton singleRewardedButton;
    // The layout with the ad and the gems side by side.
    Ref<Node> DoubleButtonParent;
    RewardedButton doubleRewardedButton;
    Ref<CurrencySpendButton> gemSpendButton;
    Ref<Text> gemPriceText;

    // The same for every ownership.
    static int GetGemValue();

    void SetPanel(Ref<OwnershipBase> ownership);
    void ClosePanel();

    // Both act on the ownership last set, even after the panel has closed, unless that is owned by now.
    void BuyWithGem(bool enough);
    void BuyWithRV();

    void BuyRewGemSingleButton(bool isRewarded);
    void BuyRewGemDoubleButton(bool isRewarded);
    // For a scene that wants to show an ad being waited for.
    void RewardedControl();
    void ComplateRewBoughtSuccessfully(bool isSuccess);

    void Start() override;

private:
    void SetVisuals(bool isUpgrade);
    void ScaleTo(float scale);
    void ClosePanelCallBack();
    void ShowWaitingCircles();
    void GetAdReward();

    Ref<OwnershipBase> cachedOwnershipBase_;
    int neededGem_ = 0;
};

}  // namespace mall
