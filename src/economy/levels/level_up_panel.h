// The panels that celebrate a new level.
#pragma once

#include <functional>
#include <vector>

#include "economy/levels/exp_data.h"
#include "engine/event.h"
#include "engine/scene/node.h"
#include "ui/rewarded_panel_base.h"

namespace mall {

class Button;
class CurrencySpendButton;
class Image;
class Text;

// Shows what the level brings and pays its prize: as it is, or doubled for an ad or for gems. Taking it either way
// closes the panel at once, so it is paid once.
class LevelUpPanel final : public Component {
public:
    static constexpr int kGemPrice = 3;

    // From its first frame on.
    static inline Ref<LevelUpPanel> instance;

    Ref<Text> levelText, rewardTxt, rewardTokenTxt;
    Ref<Node> tokenObject;
    Ref<Button> normalButton, rewardedButton;
    Ref<CurrencySpendButton> gemSpendButton;
    // By level of the run; only the current one is shown.
    std::vector<Ref<Node>> stageFeatures;

    void GivePrize() { Claim(1); }
    void GivePrizeWithGem(bool enough);
    void OnRewardedButtonClicked();

    void OnValidate() override;
    void OnEnable() override;
    // Goes on to the lesson that the level brings.
    void OnDisable() override;
    void Start() override;

private:
    void OpenNewFeatures(int level) const;
    void OnGetRewarded();
    void Claim(int factor);

    int rewardMoneyPrize_ = 0;
    int rewardTokenPrize_ = 0;
};

// A reward panel with three choices, of which only the ticket does anything.
class PromotionPanel final : public RewardedPanelBase {
public:
    // From its first frame on.
    static inline Ref<PromotionPanel> instance;

    Ref<Button> normalButton, rewardedButton, ticketButton;
    Ref<Image> rewardedImage;
    Ref<Text> rewardedGhostText;
    // When the panel is destroyed.
    Event<> OnClose;

    // What the ad button shows with an ad ready, and while one loads.
    void SetRewardedSprites(Picture ready, Picture loading);
    void AddPromotionButtonEvents(const ExpData::PromotionData& data, std::function<void()> onButtonClicked);
    void InteractablesToFalse();

    void OnValidate() override;
    void Start() override { instance = this; }
    void OnDestroy() override;

private:
    void onRewardedReady(bool isReady) override;
    void ImageAnimRotToNormal() const;
};

}  // namespace mall
