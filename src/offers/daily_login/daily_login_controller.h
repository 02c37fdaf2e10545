// One reward for each calendar day. A claim makes the next one ready at local midnight, and a player who lets a whole
// day go by starts the first week again. The feature unlocks some time after the first launch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/clock_guard.h"
#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "engine/text/date_time.h"
#include "offers/daily_login/daily_login_config.h"
#include "ui/popups/pop_up_priority_shower.h"

namespace mall {

class DailyLoginRewardsWindow;

struct DailyLoginRewardsPrefsKeys {
    static constexpr std::string_view FeatureUnlocked = "DailyRewards_FeatureUnlocked";
    static constexpr std::string_view FeatureUnlockDateTime = "DailyRewards_FeatureUnlockDateTime";
    static constexpr std::string_view CurrentWeekId = "DailyRewards_CurrentWeekId";
    static constexpr std::string_view CurrentRewardPendingId = "DailyRewards_CurrentRewardPendingId";
    static constexpr std::string_view CurrentRewardClaimedId = "DailyRewards_CurrentRewardClaimedId";
    static constexpr std::string_view PendingRewardDateTime = "DailyRewards_PendingRewardDateTime";
    static constexpr std::string_view DayPassed = "DailyRewards_DayPassed";
    static constexpr std::string_view FinishedWeeks = "DailyRewards_FinishedWeeks";
};

// Keeps the calendar, and decides at each scene's creation whether the feature is unlocked. It pays nothing itself.
class DailyLoginRewardsController final : public PriorablePopUp {
public:
    static inline Ref<DailyLoginRewardsController> instance;

    // Left alone once the scene is built: the window points into it.
    DailyLoginRewardsConfig config;
    Ref<Node> TutorialObject, secondTutorialObject;

    // Others only read these two.
    int DayPassed = 1;  // one more than all the claims ever made
    int finishedWeek = 0;
    // Lets the next of the start-of-scene popups go on.
    bool dailyPopUpMayReleased = false;

    // With the day, and whether an ad was watched for it.
    Event<const DailyLoginRewardConfig&, bool> OnRewardClaimed;
    // Once for each reward, within a second of its turning ready.
    Event<> OnRewardReady;

    bool IsUnlocked() const { return isUnlocked_; }
    bool IsRewardReadyToClaim() const;
    TimeSpan TimeToNextReward() const;
    DailyLoginRewardState GetRewardState(int rewardId) const;
    DailyLoginRewardsSetConfig& CurrentRewardsSetConfig();

    void UnlockFeature();
    void RegisterWindow(DailyLoginRewardsWindow& window);
    void OpenWindowRequest();
    void CloseWindow() const;

    // Both do nothing unless a reward is ready.
    void ClaimReward(bool withRewardedVideo);
    // The first claim, after which one hint gives way to the other.
    Routine ClaimRewardNoClose();
    void SecondTutorialActive() const { secondTutorialObject->SetActive(true); }

    Routine TryAssignPopUp(List* popUpsToShowList) override;
    Routine ShowPopUpRoutine() override;

    static std::string FormatSavedDateTime(DateTime time);
    static DateTime ParseSavedDateTime(std::string_view saved, DateTime fallback);

    void OnValidate() override;
    void OnCreate() override;
    void Update() override { HandleTimerTick(); }

private:
    void CheckDelayedFeatureUnlock();
    void CheckWeekFailed();
    void HandleTimerTick();
    void GuardReadyTime();
    void Claim(bool withRewardedVideo);
    void ProgressToNextSet();
    void RefreshWindow();

    void LoadDailyRewardsData();
    static void ResetDailyRewardsData();
    // Leaves the flush to the caller.
    void SaveDailyRewardsData() const;

    Ref<DailyLoginRewardsWindow> rewardsWindow_;
    bool isUnlocked_ = false;
    int currentRewardsSetId_ = 0;
    int currentRewardPendingId_ = 0;
    int currentRewardClaimedId_ = -1;
    DateTime pendingRewardDateTime_;  // local
    GuardedTime readyTime_{DailyLoginRewardsPrefsKeys::PendingRewardDateTime, GuardedPays::EachPeriod, StoreReadyTime};
    GuardedTime unlockTime_{DailyLoginRewardsPrefsKeys::FeatureUnlockDateTime, GuardedPays::Once, StoreUnlockTime};
    static void StoreReadyTime(DateTime time);
    static void StoreUnlockTime(DateTime time);
    bool rewardReadyEventSent_ = false;
    float rewardReadyTimer_ = 0;
};

// Pays what the controller's claims are for.
class DailyLoginRewardsLarkfieldController final : public Component {
public:
    static inline Ref<DailyLoginRewardsLarkfieldController> Instance;

    void GrantReward(const DailyLoginRewardConfig& day, bool withRv);

    void Start() override;
};

// Joins the controller and its window, and asks for their turn among the start-of-scene popups.
// Add it after the controller.
class ActivationTimer final : public Component {
public:
    static constexpr std::string_view LastClosedTimeKey = "LastClosedTime";

    static inline Ref<ActivationTimer> instance;
    static Ref<ActivationTimer> Instance() { return instance; }
    static inline PerRun<bool> DailyLoginActivated{false};
    static inline PerRun<std::optional<bool>> DailyLoginActivateRequest;

    // Activated in every scene, even while the feature is locked: so not the window.
    Ref<Node> DailyLogin;
    Ref<DailyLoginRewardsController> dailyLoginRewardsController;
    Ref<DailyLoginRewardsWindow> dailyLoginRewardsWindow;

    void CheckAndActivateObject(bool forceOpen) { StartRoutine(Check(forceOpen)); }
    void ActivateDailyLogin() const;
    // Notes the time, once after the first launch and once after each claim.
    static void SaveCloseTime();

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;

private:
    Routine Check(bool forceOpen);
};

// Asks for the daily login's turn when its node is shown, unless that has been done.
class DailyLoginActivator final : public Component {
public:
    static inline PerRun<bool> activate{true};

    static void ActivateDailyLogin();

    void OnEnable() override;
};

}  // namespace mall
