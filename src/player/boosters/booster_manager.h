// Parks the map's booster near the player now and then, takes it away when it is ignored, and sells the ride.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace mall {

class Booster;
class Button;
class CurrencySpendButton;
class Image;
class Text;

// A parking place. Every floor that the player can reach needs an active one.
class BoosterSpawnPoint final : public Component {
public:
    bool PointFull = false;
};

// The time left of a ride, on the HUD.
struct BoosterTimer {
    Ref<Node> BoosterTimerParent;
    Ref<Image> BoosterFill;
    Ref<Text> BoosterTimerText;

    // "02m:59s"
    static std::string TextFor(float seconds);

    void Show() const;
    void Set(float seconds, float fullSeconds) const;
    void Hide() const;
};

class BoosterManager final : public Component {
public:
    static inline Ref<BoosterManager> instance;
    static Ref<BoosterManager> Instance() { return instance; }

    Ref<Booster> CurrentBooster;
    // Boosters are offered only while this is active.
    Ref<Node> boosterManagerActivator;
    // Those below the manager, unless set.
    std::vector<Ref<BoosterSpawnPoint>> boosterSpawnPoints;
    // How long a parked booster waits for a player who has walked away.
    float InActiveTime = 15;
    BoosterTimer timer;

    // The popup, and the window in it that grows and shrinks.
    Ref<Node> BoosterCanvas, BoosterPanel;
    std::vector<Ref<Node>> boosterImages;  // by BoosterType
    Ref<Button> RewardedButton;
    Ref<Node> rewardedIcon, loadingCircle;
    Ref<CurrencySpendButton> gemSpendButton;

    static int GetGemValue();
    static float GetCooldown();

    // The next offer comes after this many seconds.
    void boosterStart(float time) { StartRoutine(boosterActive(time)); }
    void SpawnBooster();
    void PopulateSpawnPoints();

    void openUI();
    Routine BoosterPanelOpenControl();
    // For a panel with one button, where the ride is free unless it is rewarded.
    void BuyBoosterSingleButton(bool isRewarded);
    // For a panel with two, where it costs gems unless it is rewarded.
    void BuyBoosterDoubleButton(bool isRewarded);
    void BoosterBoughtSuccessfully(bool isSuccess);
    void ClosePanel();

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override;
    void FixedUpdate() override;

private:
    Routine BeginOffers();
    Routine boosterActive(float waitTime);
    Routine boosterInactive();
    // Nearest first.
    std::vector<Ref<BoosterSpawnPoint>> UsableSpawnPoints() const;
    void ChangeBoosterFloor();

    void RewardedControl();
    void ShowRewardedReady(bool ready);
    void ShowRewardedAd();
    void GetBoosterReward();
    void BoughtWithGem(bool success);

    // Until then a new booster stays, wherever the player goes.
    double graceEndsAt_ = 0;
};

}  // namespace mall
