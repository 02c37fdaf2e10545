// The popup in which the player picks a look for a station just paid for, while the camera holds on it.
#pragma once

#include <vector>

#include "economy/ownership/ownership_with_options.h"
#include "engine/tween/tween.h"
#include "engine/widgets/controls.h"

namespace mall {

class CurrencySpendButton;

// One card. A normal option is free; a special one costs an ad or gems.
class ShopOptionItem final : public Widget {
public:
    struct NormalSpecial {
        Ref<Node> Normal, Special;
    };

    static constexpr float RewardedReadyPollInterval = 0.2f;

    Ref<Image> imgOption, imgLookSwatch, stationIcon, stationTag;
    Ref<Text> stationName, txtStarMultiplier, txtMoneyMultiplier;
    Ref<Button> btnPreview, btnChoose, btnChooseRW;
    Ref<CurrencySpendButton> btnChooseWithGem;
    std::vector<NormalSpecial> normalSpecials;
    Ref<Node> selectedBgNormal, selectedBgSpecial;
    float normalHeight = 560;
    float specialHeight = 750;

    void Setup(const ShopOption& option, int index);
    void SetHighlighted(bool highlighted);

    void OnCreate() override;
    void OnEnable() override { StartRewardedReadyPolling(); }
    void OnDisable() override { StopRewardedReadyPolling(); }

private:
    void ShowKind();

    void OnChooseClicked();
    void OnChooseRWClicked();
    void OnChooseWithGemClicked(bool isEnough);
    void OnPreviewClicked();
    void RewardedComplete();

    void StartRewardedReadyPolling();
    void StopRewardedReadyPolling();
    void RefreshRewardedInteractable();

    int optionIndex_ = 0;
    int gemCost_ = 0;
    int starAmount_ = 0;
    bool isSpecial_ = false;
};

class ShopOptionPanel final : public Component {
public:
    // None until the popup has first been shown.
    static inline Ref<ShopOptionPanel> Instance;
    static bool Active() { return Instance && Instance->node().IsActiveSelf(); }

    // Builds a ShopOptionItem. Cards are made as needed and kept.
    Prefab cardTemplate;
    Ref<Node> layoutPanel;
    Ref<Text> txtLevel;

    Ref<OwnershipWithOptions> CurrentOwnership() const { return currentOwnership_; }
    // False from the first choice on, though the panel takes a moment to close.
    bool AwaitsChoice() const { return currentOwnership_ && currentOwnership_->IsChoosing(); }

    void Setup(Ref<OwnershipWithOptions> ownership);
    void ChooseOption(int index, int expAmount);
    void PreviewOption(int index);
    // Steps aside for the shop, and comes back when that closes.
    void OnGemIsNotEnough();
    void OnIAPPanelClosed();

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ShopOptionItem& Card(int index);

    Ref<OwnershipWithOptions> currentOwnership_;
    std::vector<Ref<ShopOptionItem>> shopOptionItems_;
    Tween slideIn_;
};

}  // namespace mall
