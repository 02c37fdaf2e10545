// The daily login's window: a widget for each day of the week. It only shows and asks; the controller decides.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"
#include "engine/text/date_time.h"
#include "offers/daily_login/daily_login_config.h"

namespace mall {

class Button;
class DailyLoginBarUpdater;
class Image;
class Text;

// One reward. It is drawn a moment after it comes into view, and while it stays there that amount is the one paid.
class DailyLoginRewardView final : public Component {
public:
    Ref<Image> rewardImage;
    Ref<Text> rewardText;
    Ref<Node> boosterTimer;
    // Switched on in every state: put it where only a claimed day shows it.
    Ref<Node> claimedCheckmark;
    std::vector<Ref<Image>> imageList;  // fade with the reward

    // The definition must outlast the view. A pending reward is shown only if it already was.
    void Show(DailyLoginRewardDefinition& def, DailyLoginRewardState state);
    void Hide() const { node().SetActive(false); }
    void SetClaimed(float rewardTransparency) const;

    void OnValidate() override;
    void OnEnable() override { StartRoutine(RenderSoon()); }
    void OnDisable() override { ForgetAmount(); }

private:
    Routine RenderSoon();
    void Render() const;
    void ForgetAmount() const;

    DailyLoginRewardDefinition* cachedDef_ = nullptr;
    DailyLoginRewardState cachedState_ = DailyLoginRewardState::Locked;
};

struct DailyLoginRewardBackground {
    Ref<Node> gameObjectCached;
    DailyLoginRewardState state = DailyLoginRewardState::Locked;
};

// One day.
class DailyLoginRewardWidget final : public Component {
public:
    // Any number for each state. A pending day shows those of a locked one.
    std::vector<DailyLoginRewardBackground> backgrounds;
    std::vector<Ref<DailyLoginRewardView>> rewardViews;
    std::vector<Ref<Text>> dayShowers;
    bool rewardsAlwaysVisible = false;
    Ref<Node> rewardParent;  // switched on when the day is first ready
    Ref<Node> x3Sale;

    void Initialize(DailyLoginRewardConfig& day, bool showRewardLayer, int dayIndex, DailyLoginRewardState state) const;
    void SetWidgetState(DailyLoginRewardState state, float rewardIconClaimedTransparency) const;

    void OnValidate() override { Require(rewardParent && x3Sale, "a day needs its glow and its badge"); }
    void Start() override { x3Sale->SetActive(true); }
};

// On the popup's node. It does its own sliding.
class DailyLoginRewardsWindow final : public Component {
public:
    static inline Ref<DailyLoginRewardsWindow> instance;
    static Ref<DailyLoginRewardsWindow> Instance() { return instance; }

    Ref<Node> gameObjectCached;  // its second child slides
    std::vector<Ref<DailyLoginRewardWidget>> widgets;
    Ref<DailyLoginBarUpdater> dailyLoginBar;
    // Deaf until a second after the first opening. The "x3" one is always there, and pays what the others pay.
    Ref<Button> claimButton, tutorialClaimButton, claimWithRvButton, speedUpWithRvButton, realClaimX3Button;
    Ref<Node> tutorialObject;  // for the first opening ever

    Event<> OnClaimRequested, OnClaimWithRvRequested, OnSpeedUpRvRequested, OnClosed;

    bool IsOpenOrQueued() const;
    void Open() const;
    // After time to watch the reward land.
    void Close();
    void CloseImmediate();

    void ShowClaimButtons() const { ShowButtons(true, false); }
    void HideClaimButtons(bool showSpeedUpRv) const { ShowButtons(false, showSpeedUpRv); }
    void CloseTutorialObject() const { tutorialObject->SetActive(false); }

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void Start() override;

private:
    Node& SlidingPanel() const { return gameObjectCached->Child(1); }
    void ShowButtons(bool claim, bool speedUp) const;
    void BindButtons();
    Routine Opening();
    Job Closing();

    bool isSlidingOut_ = false;
};

// Beside a Button. It removes itself from a window that closes by itself.
class DailyLoginRewardsCloseWindowButton final : public Component {
public:
    void OnCreate() override;
};

// Beside a Text: the hours and minutes to the next local midnight.
class DailyLoginRewardsTimerLabel final : public Component {
public:
    std::string prefixText;

    void OnValidate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Render() const;

    Ref<Text> label_;
    TimeSpan timeTillReward_;
};

}  // namespace mall
