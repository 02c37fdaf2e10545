// Pays for the time that the game was closed: once in a launch, in a popup with three ways to claim. One for each map.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/node.h"

namespace mall {

class Button;
class CurrencySpendButton;
class Image;
class Text;

struct OfflineClaims {
    int reward = 0;  // before any multiplier
    int base = 0, ad = 0, gem = 0;
};

struct OfflineRewardConfig {
    // This long earns one money bag. What comes after it earns slowly, up to the cap.
    int fullRateSeconds = 7200;
    int maxSeconds = 25200;
    int minSecondsToShow = 600;
    float slowEarningMultiplier = 0.6f;
    // Unlocks the feature on the first map.
    std::string requiredOwnershipID = "hamburgerHelper1_1";
    std::string remoteConfigEnableKey = "OfflineRewardEnabled";
    float baseClaimMultiplier = 0.4f;
    float rewardedAdBonus = 1;
    float gemClaimBonus = 1.4f;
    int gemCostForReward = 4;

    float SlowEarningThreshold() const { return static_cast<float>(fullRateSeconds) / static_cast<float>(maxSeconds); }
    float RewardedAdMultiplier() const { return baseClaimMultiplier + rewardedAdBonus; }
    float GemClaimMultiplier() const { return baseClaimMultiplier + gemClaimBonus; }

    // The share of the cap that so many seconds fill, and the money bags that a full bar would be at the full rate.
    float FillOf(int seconds) const { return static_cast<float>(seconds) / static_cast<float>(maxSeconds); }
    float FillMultiplier() const { return static_cast<float>(maxSeconds) / static_cast<float>(fullRateSeconds); }
    OfflineClaims ComputeReward(int seconds, int moneyBag) const;
};

struct OfflineRewardPanel {
    Ref<Image> barFillImage;
    Ref<Text> barEndHourText, barTimerText;
    Ref<Text> rewardText, rewardAdText, rewardGemText;
    Ref<CurrencySpendButton> gemSpendButton;
    Ref<Button> claimButton, adButton;
};

class OfflineRewardController final : public Component {
public:
    static Ref<OfflineRewardController> Instance() { return instance_; }
    // Switched on, and unlocked.
    static bool IsOfferVisible();

    OfflineRewardConfig config;
    OfflineRewardPanel panel;
    Ref<Text> headerText;

    bool IsOfflineRewardUnlocked() const;
    bool PopupShown() const { return popupWasShown_; }
    int PassedSeconds() const { return passedSeconds_; }
    const OfflineClaims& Claims() const { return claims_; }

    void OnValidate() override;
    void OnCreate() override;
    void Start() override { StartRoutine(OfferReward()); }
    void OnDestroy() override;

private:
    Routine OfferReward();
    bool IsEnabledRemotely() const;
    // True if the time away earns a popup. Otherwise the clock starts again.
    bool Evaluate();
    static Routine WaitForSessionStartPopups();

    void PrepareOfflineRewardPanel();
    void ShowTimes() const;
    void ShowClaims() const;

    void ClaimBase() { GiveReward(claims_.base, "free"); }
    void ClaimWithAd();
    void OnGemButtonClicked(bool hasEnoughCurrency);
    void OnShopClosed();
    void GiveReward(int amount, const std::string& claimType);

    static inline Ref<OfflineRewardController> instance_;

    std::optional<bool> isEnabled_;  // once the remote values have settled
    int passedSeconds_ = 0;
    OfflineClaims claims_;
    bool popupWasShown_ = false;
    bool claimedReward_ = false;
    bool waitingForShop_ = false;
};

// Keeps its node off while there are no offline earnings.
class OfflineRewardUnlockValidator final : public Component {
public:
    void OnEnable() override { node().SetActive(OfflineRewardController::IsOfferVisible()); }
};

}  // namespace mall
