/*
 * Puts wallet amounts, level progress, the app's version and a countdown into texts and bar fills.
 * The counters and the level bar listen to their manager while enabled and draw its present state
 * once on enabling. The countdown listens to nothing and moves only when Tick is called.
 */
#include "ui/hud/readouts.h"

#include <utility>

#include "core/helpers/value_convertor.h"
#include "core/localization.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/app.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace mall {
namespace {

constexpr float kLeastStartedFill = 0.15f;
constexpr float kFillSeconds = 0.5f;
constexpr float kPopSeconds = 0.5f;
constexpr int kSecondsPerMinute = 60;

// Maps started progress onto 0.15 to 1, so that a little experience can still be seen: 50 of 100
// gives 0.15 + 0.85 * 0.5 = 0.575. Zero experience returns before the division.
float FillOf(std::int64_t experience, std::int64_t target) {
    if (experience == 0) return 0;
    return Lerp(kLeastStartedFill, 1, static_cast<float>(experience) / static_cast<float>(target));
}

Tween FillTo(Image& bar, float amount) { return Tweens::Field(bar, bar.fillAmount, amount, kFillSeconds); }

}  // namespace

// ---- UICurrencyText

void UICurrencyText::OnEnable() {
    const Ref<CurrencyManager> wallet = CurrencyManager::instance;
    if (!wallet) return;
    wallet->OnCurrencyUpdated.Add(this, &UICurrencyText::UpdateCurrencyText);
    UpdateCurrencyText(currencyType, wallet->GetWholeValue(currencyType));  // it may have changed while hidden
}

void UICurrencyText::OnDisable() {
    if (CurrencyManager::instance) CurrencyManager::instance->OnCurrencyUpdated.RemoveAll(this);
}

void UICurrencyText::UpdateCurrencyText(CurrencyType updatedType, int value) {
    if (updatedType == currencyType) currencyText->text = ValueConvertor::FormatNumber(value);
}

// ---- UIProgress

void UIProgress::OnValidate() {
    Require(progressValueText && progressLevelText, "the level bar needs its two texts");
    Require(progressFillImage && progressFillActionImage, "the level bar needs its two fills");
    if (!progressManager) progressManager = Scene::Find<ProgressManager>();
}

void UIProgress::OnEnable() {
    if (!progressManager) return;
    progressManager->OnAddingProgress.Add(this, &UIProgress::ChangeProgressVisuals);
    ChangeProgressVisuals(progressManager->GetProgressDataWithType(progressType));
}

void UIProgress::OnDisable() {
    if (progressManager) progressManager->OnAddingProgress.RemoveAll(this);
}

void UIProgress::ChangeProgressVisuals(const ProgressData& progressData) {
    // The same amount goes onto both sides: 30 of 100 with 500 from before reads 530/600 and fills
    // about 0.90, where the bare figures would fill 0.405.
    const std::int64_t earlierRuns = progressManager->GetExperienceWithPrestige();
    const std::int64_t current = progressData.progressCurrentExperience + earlierRuns;
    const std::int64_t target = progressData.CurrentTarget() + earlierRuns;
    ProgressFillAnimation(FillOf(current, target), current < target ? Format("{0}/{1}", current, target) : "MAX!",
                          progressManager->GetCurrentLevelTextWithPrestige(ProgressType::Level));
}

void UIProgress::ProgressFillAnimation(float progressFillValue, std::string progressString, std::string levelString) {
    // Ends the leading bar's earlier tween, so that two do not drive one fill. The callback below
    // keeps copies of the strings, as it runs after this call has returned.
    Tweens::Kill(progressFillActionImage);
    FillTo(*progressFillActionImage, progressFillValue).OnComplete(this, [=, this] {
        FillTo(*progressFillImage, progressFillValue);
        progressValueText->text = progressString;
        progressLevelText->text = levelString;
    });
}

// ---- UIVersionText

void UIVersionText::OnCreate() {
    if (!versionText) versionText = node().Get<Text>();
    versionText->text = prefix + App::Settings().version;
}

// ---- CountdownTimerUI

void CountdownTimerUI::StartTimer(float duration, std::function<bool()> canTick) {
    canTick_ = std::move(canTick);
    duration_ = currentTimer_ = duration;
    isActive_ = true;
    // Makes the next ShowTime write the text even if the new time starts on the second shown last.
    shownSeconds_ = kNothingShown;
}

void CountdownTimerUI::StopTimer() {
    canTick_ = {};
    isActive_ = false;
}

void CountdownTimerUI::AddTime(float time, float maxTime) {
    currentTimer_ = std::min(currentTimer_ + time, maxTime);
    // With 10 s left of 30, adding 40 under a limit of 45 gives 45. duration_ rises to 45 too, so
    // the fill does not pass 1.
    duration_ = std::max(duration_, currentTimer_);
}

void CountdownTimerUI::Tick() {
    // An expired timer stays active at 0, so IsExpired holds until the timer is stopped, restarted
    // or given more time.
    if (!isActive_ || currentTimer_ <= 0 || (canTick_ && !canTick_())) return;
    currentTimer_ = std::max(currentTimer_ - Time::Delta(), 0.0f);
    if (node().IsActiveInHierarchy()) ShowTime();
}

void CountdownTimerUI::ShowTime() {
    // duration_ is above zero here: Tick goes on only with time left, and duration_ is at least as
    // long as that.
    fill->fillAmount = currentTimer_ / duration_;
    const int seconds = static_cast<int>(currentTimer_);
    // The text is set only when the whole second changes: 125.4 and 125.1 both count as 125,
    // giving the parts 02 and 05.
    if (std::exchange(shownSeconds_, seconds) == seconds) return;
    LocalizationExtensions::SetLocalizedFormatted(text, "booster_timer_format",
                                                  Format("{0:D2}", seconds / kSecondsPerMinute),
                                                  Format("{0:D2}", seconds % kSecondsPerMinute));
}

void CountdownTimerUI::Show() {
    node().SetActive(true);
    node().SetLocalScale(0);
    // Without this, a Hide still shrinking would work against the pop and then deactivate the
    // node.
    Tweens::Kill(node());
    Tweens::Scale(node(), 1.0f, kPopSeconds).SetEase(Ease::InOutBack);
}

void CountdownTimerUI::Hide() {
    Kill();
    Tweens::Scale(node(), 0.0f, kPopSeconds).SetEase(Ease::InOutBack).OnComplete(this, [this] {
        node().SetActive(false);
    });
}

void CountdownTimerUI::Kill() {
    StopTimer();
    Tweens::Kill(node());
}

}  // namespace mall
