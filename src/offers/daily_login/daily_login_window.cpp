/*
 * Draws the daily login's days and slides their popup in and out; taps leave as events, and
 * nothing here pays a reward. State passes from a day down to its reward views, and the amount a
 * view draws is written back into the shared definition, where it stays until that view is
 * disabled or given another definition. Each showing begins in OnEnable, which resets the buttons
 * and starts the slide in. A close ends with the popup manager hiding the popup, then with
 * OnClosed. The controller's instance must exist first, since it is read without a check.
 */
#include "offers/daily_login/daily_login_window.h"

#include <algorithm>

#include "core/helpers/value_convertor.h"
#include "core/static_routines.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/controls.h"
#include "offers/daily_login/daily_login_bar.h"
#include "offers/daily_login/daily_login_controller.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr PopupType kPopup = PopupType::DailyLoginRewards;
constexpr const char* kHintShownKey = "DailyRewardsTutorial";

constexpr float kHiddenY = -1750, kShownY = -120;
constexpr float kSlideSeconds = 0.4f;
constexpr float kBindDelay = 1;
constexpr float kLingerSeconds = 2;

DailyLoginRewardsController& Controller() { return *DailyLoginRewardsController::instance; }

}  // namespace

// ---- A reward

void DailyLoginRewardView::OnValidate() {
    Require(rewardImage && rewardText && boosterTimer && claimedCheckmark, "a reward needs its widgets");
}

// A change of state alone redraws nothing: the new state is kept for the next Render. A view out
// of sight isn't drawn here either, as OnEnable does that once it is switched on.
void DailyLoginRewardView::Show(DailyLoginRewardDefinition& def, DailyLoginRewardState state) {
    const bool isNewWeek = cachedDef_ != &def;
    // Must come before cachedDef_ is replaced, since it clears the amount held by the old
    // definition.
    if (isNewWeek) ForgetAmount();
    cachedDef_ = &def;
    cachedState_ = state;
    if (isNewWeek && IsActiveAndEnabled()) Render();
    if (state != DailyLoginRewardState::Pending) node().SetActive(true);
}

void DailyLoginRewardView::ForgetAmount() const {
    if (cachedDef_) cachedDef_->rewardValueCached.reset();
}

Routine DailyLoginRewardView::RenderSoon() {
    co_await StaticRoutines::wait_02;
    // The view may be enabled before Show has ever given it a definition.
    if (cachedDef_) Render();
}

void DailyLoginRewardView::Render() const {
    using enum DailyLoginRewardType;
    DailyLoginRewardDefinition& reward = *cachedDef_;
    // Fixed once here, so the number drawn and the number kept in the definition can't differ.
    reward.rewardValueCached = reward.CurrentAmount();
    rewardImage->sprite = reward.icon;
    rewardText->text = ValueConvertor::FormatNumber(*reward.rewardValueCached);
    boosterTimer->SetActive(reward.rewardType == Booster);

    if (reward.rewardType == MoneyBag) rewardImage->sprite = reward.GetCurrentMapMoneySprite();
    if (reward.rewardType == Booster) rewardImage->sprite = reward.GetCurrentBoosterSprite();
    if (reward.rewardType == Skin) rewardText->text = "New Skin";
    // Has to stay last: a claimed skin would otherwise keep the "New Skin" set just above.
    if (reward.rewardType == Booster || cachedState_ == DailyLoginRewardState::Claimed) rewardText->text.clear();
}

void DailyLoginRewardView::SetClaimed(float rewardTransparency) const {
    rewardImage->color.a = rewardTransparency;
    for (const Ref<Image> image : imageList) image->color.a = rewardTransparency;
    claimedCheckmark->SetActive(true);
}

// ---- A day

void DailyLoginRewardWidget::Initialize(DailyLoginRewardConfig& day, bool showRewardLayer, int dayIndex,
                                        DailyLoginRewardState state) const {
    // Runs on across weeks: with finishedWeek 0 and dayIndex 3 it gives 4, with finishedWeek 2 it
    // gives 2 * kDays + 4.
    const int dayNumber = Controller().finishedWeek * DailyLoginRewardsSetConfig::kDays + dayIndex + 1;
    for (const Ref<Text> label : dayShowers) label->text = Format("DAY {0} ", dayNumber);

    const bool showsRewards = showRewardLayer || rewardsAlwaysVisible;
    for (std::size_t i = 0; i < rewardViews.size(); ++i) {
        // Views beyond the day's definitions are hidden; definitions beyond the views are not
        // drawn.
        if (showsRewards && i < day.rewardsDefinitions.size()) {
            rewardViews[i]->Show(day.rewardsDefinitions[i], state);
        } else {
            rewardViews[i]->Hide();
        }
    }
}

void DailyLoginRewardWidget::SetWidgetState(DailyLoginRewardState state, float rewardIconClaimedTransparency) const {
    using enum DailyLoginRewardState;
    // So a background listed under Pending is never shown.
    const DailyLoginRewardState look = state == Pending ? Locked : state;
    for (const auto& [background, shownIn] : backgrounds) background->SetActive(shownIn == look);
    if (state == Ready) rewardParent->SetActive(true);
    for (const Ref<DailyLoginRewardView> view : rewardViews) {
        // The 1 makes the icons opaque again when a widget that showed a claimed day is reused for
        // a new week.
        view->SetClaimed(state == Claimed ? rewardIconClaimedTransparency : 1);
    }
}

// ---- The window

void DailyLoginRewardsWindow::OnValidate() {
    // SlidingPanel takes Child(1), so there must be at least two children.
    Require(gameObjectCached && gameObjectCached->ChildCount() > 1, "the window needs a panel to slide");
    Require(widgets.size() == DailyLoginRewardsSetConfig::kDays, "the window needs a widget for each day");
    Require(dailyLoginBar && tutorialObject, "the window needs its bar and its hint");
    Require(claimButton && tutorialClaimButton && claimWithRvButton && speedUpWithRvButton && realClaimX3Button,
            "the window needs its five buttons");
}

void DailyLoginRewardsWindow::OnEnable() {
    // Lets CloseImmediate work again after an earlier close left the flag set.
    isSlidingOut_ = false;
    claimButton->node().SetActive(false);
    claimWithRvButton->node().SetActive(false);
    realClaimX3Button->node().SetActive(true);
    StartRoutine(Opening());

    if (Prefs::GetInt(kHintShownKey) != 0) return;
    tutorialObject->SetActive(true);
    Prefs::SetInt(kHintShownKey, 1);
    // Written out at once, so that the hint doesn't come back if the game ends abruptly.
    Prefs::Flush();
}

void DailyLoginRewardsWindow::Start() {
    // Start runs once in the window's life, so later openings don't add the handlers a second
    // time.
    Invoke("BindButtons", kBindDelay, [this] { BindButtons(); });
}

void DailyLoginRewardsWindow::BindButtons() {
    for (const Ref<Button> button : {claimButton, realClaimX3Button, tutorialClaimButton}) {
        button->onClick.Add(this, [this] { OnClaimRequested.Raise(); });
    }
    tutorialClaimButton->onClick.Add(this, &DailyLoginRewardsWindow::CloseTutorialObject);
    claimWithRvButton->onClick.Add(this, [this] { OnClaimWithRvRequested.Raise(); });
    speedUpWithRvButton->onClick.Add(this, [this] { OnSpeedUpRvRequested.Raise(); });
}

void DailyLoginRewardsWindow::ShowButtons(bool claim, bool speedUp) const {
    claimButton->node().SetActive(claim);
    claimWithRvButton->node().SetActive(claim);
    speedUpWithRvButton->node().SetActive(speedUp);
}

bool DailyLoginRewardsWindow::IsOpenOrQueued() const {
    // Asks the manager's list, not this node, so a popup that is listed but not yet active counts
    // too.
    return std::ranges::count(PopupManager::instance->popupOrderList, kPopup, &PopupBase::popupType) > 0;
}

void DailyLoginRewardsWindow::Open() const {
    if (!node().IsActiveSelf()) PopupManager::instance->ShowPopup(kPopup, Priority::VeryHigh);
}

Routine DailyLoginRewardsWindow::Opening() {
    gameObjectCached->SetActive(false);
    co_await StaticRoutines::wait_01;
    // Moved while still hidden, or the panel would flash at its last place before sliding in from
    // below.
    SlidingPanel().SetLocalPosition({0, kHiddenY, 0});
    gameObjectCached->SetActive(true);
    dailyLoginBar->UpdateBarAnimation(Controller().DayPassed);
    Tweens::LocalMove(SlidingPanel(), Axis::Y, kShownY, kSlideSeconds).SetEase(Ease::InOutBack);
}

void DailyLoginRewardsWindow::Close() {
    if (node().IsActiveInHierarchy()) Invoke("Close", kLingerSeconds, [this] { CloseImmediate(); });
}

void DailyLoginRewardsWindow::CloseImmediate() {
    // The exchange lets only the first call through until the next OnEnable. The activity test
    // comes first, so a call on a hidden window leaves the flag alone.
    if (node().IsActiveInHierarchy() && !std::exchange(isSlidingOut_, true)) Closing();
}

// A job, since it goes on after the window has been switched off.
Job DailyLoginRewardsWindow::Closing() {
    // An opening slide still under way would fight the closing one over the same Y.
    Tweens::Kill(SlidingPanel());
    SlidingPanel().SetLocalPosition({});
    Tweens::LocalMove(SlidingPanel(), Axis::Y, kHiddenY, kSlideSeconds).SetEase(Ease::InBack).OnComplete(this, [] {
        PopupManager::instance->HidePopup(kPopup);
    });
    co_await StaticRoutines::wait_1;
    Log::Warning("DailyLoginRewardsController.DayPassed: {}", Controller().DayPassed);
    // Set before OnClosed, so its listeners already find the flag raised.
    Controller().dailyPopUpMayReleased = true;
    OnClosed.Raise();
}

// ---- Its fittings

void DailyLoginRewardsCloseWindowButton::OnCreate() {
    // The return matters: no handler is added to a button that is being destroyed.
    if (!Controller().config.closeWindowManually) return Destroy(node());
    node().Get<Button>()->onClick.Add(DailyLoginRewardsController::instance, &DailyLoginRewardsController::CloseWindow);
}

void DailyLoginRewardsTimerLabel::OnValidate() {
    // Found here, so this must have run before the label is first enabled or drawn.
    label_ = node().Get<Text>();
    Require(label_, "a timer label needs a text");
}

void DailyLoginRewardsTimerLabel::Start() {
    Controller().OnRewardReady.Add(this, [this] { label_->text.clear(); });
}

void DailyLoginRewardsTimerLabel::OnEnable() {
    // The clock is read only on enabling; Update then takes off frame time, so a changed clock
    // shows only after the label is enabled again.
    timeTillReward_ = WallClock::Until(WallClock::Today().AddDays(1));
    Render();
}

void DailyLoginRewardsTimerLabel::Update() {
    timeTillReward_ = timeTillReward_ - TimeSpan::FromSeconds(Time::Delta());
    Render();
}

void DailyLoginRewardsTimerLabel::Render() const {
    // Once past midnight the time left goes negative, and the label stays blank until it is next
    // enabled.
    if (timeTillReward_.TotalSeconds() <= 1) return label_->text.clear();
    const int hours = timeTillReward_.Hours(), minutes = timeTillReward_.Minutes();
    label_->text = prefixText;
    if (hours > 0) label_->text += Format("{0}h ", hours);
    // Minutes follow hours even at zero: 3 h 0 min gives "3h 0m ", 9 min gives "9m ", and 30 s
    // leaves the prefix alone.
    if (hours > 0 || minutes > 0) label_->text += Format("{0}m ", minutes);
}

}  // namespace mall
