/*
 * Runs a comic as nested coroutines: StartIntro awaits each page, a page awaits its panels one by
 * one, and a panel slides in and then starts its actions together. Between pages WaitForTap holds
 * until the click handler sets a shared flag. The natural end and SkipIntro both finish in
 * AfterIntro, which works on currentIntroPage_, so that field must hold the last page by then. The
 * key stored in Start makes OnCreate hide the node on later launches.
 */
#include "ui/intro/intro_ui.h"

#include "core/static_routines.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"

namespace mall {
namespace {

constexpr float kSlideDistance = 1000;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kPromptPulseScale = 1.1f;
constexpr float kPromptPulseSeconds = 1;
constexpr int kClosingPanel = 2;

Tween FadeTo(Image& image, float alpha, float seconds) { return Tweens::Field(image, image.color.a, alpha, seconds); }

}  // namespace

// ---- IntroAction

void IntroAction::DoAction() {
    node().SetActive(true);
    const bool startsAtOnce =
        actionType == ActionType::MoveHorizontalFrom || actionType == ActionType::MoveVerticalFrom;
    MakeTween().SetDelay(startsAtOnce ? 0 : delay);
}

Tween IntroAction::MakeTween() const {
    Node& image = imgObject->node();
    // The offset counts from where the image stands now: with an argument of 300, an image at x =
    // 100 moves to 400. A negative argument goes left or down.
    const auto shift = [&](Vec3 direction) {
        return Tweens::LocalMove(image, image.LocalPosition() + direction * argument, duration).SetEase(Ease::OutExpo);
    };
    switch (actionType) {
        case ActionType::None: break;
        case ActionType::FadeIn: return FadeTo(*imgObject, 1, duration).From(0.0f);
        case ActionType::FadeOut: return FadeTo(*imgObject, 0, duration);
        case ActionType::ScaleIn: return Tweens::Scale(image, 1.0f, duration).From(Vec3(0)).SetEase(Ease::OutBack);
        case ActionType::ScaleOut: return Tweens::Scale(image, 0.0f, duration).SetEase(Ease::InBack);
        case ActionType::MoveHorizontal: return shift(kRight);
        case ActionType::MoveHorizontalFrom: return shift(kRight).From();
        case ActionType::MoveVertical: return shift(kUp);
        case ActionType::MoveVerticalFrom: return shift(kUp).From();
    }
    return {};
}

// ---- IntroPanel

Routine IntroPanel::ShowPanel() {
    // The resting place is read before the panel is moved, since the slide has to end there.
    // FromLeft is -1, so a panel resting at x = 200 starts at -800; None starts in place but still
    // takes the full duration.
    const Vec3 place = node().LocalPosition();
    node().SetLocalPosition(place + kRight * (static_cast<float>(direction) * kSlideDistance));
    node().SetActive(true);
    co_await Tweens::LocalMove(node(), place, duration).SetEase(Ease::OutExpo);

    for (const Ref<IntroAction> action : actions) action->DoAction();
    co_await WaitSeconds(CalculateLongestAction());
}

float IntroPanel::CalculateLongestAction() const {
    float longest = 0;
    for (const Ref<IntroAction> action : actions) longest = std::max(longest, action->GetTotalDuration());
    return longest;
}

// ---- IntroPage

Routine IntroPage::ShowPage() {
    node().SetActive(true);
    for (const Ref<IntroPanel> panel : panels) {
        co_await panel->ShowPanel();
        co_await WaitSeconds(delayAfter);
    }
}

void IntroPage::OpenPanel(int index) { panels.at(index)->node().SetActive(true); }

void IntroPage::ClosePanel(int index) { panels.at(index)->node().SetActive(false); }

void IntroPage::CloseBlackLines() {
    if (blackLines) blackLines->SetActive(false);
}

void IntroPage::FadeOut() { Tweens::Field(canvasGroup, canvasGroup->alpha, 0, kFadeOutSeconds); }

// ---- IntroUI

void IntroUI::OnValidate() {
    Require(btnSkip && btnTapToContinue && txtTapToContinue && imgBackground,
            "the comic needs its two buttons, its prompt and its backdrop");
    Require(!pages.empty() && std::ssize(pages.back()->panels) > kClosingPanel,
            "the comic needs a last page with three panels");
}

void IntroUI::OnCreate() {
    if (Prefs::GetInt(cinematicIntroKey) != 0) node().SetActive(false);
}

void IntroUI::Start() {
    btnTapToContinue->onClick.Add(this, &IntroUI::OnTapToContinueClicked);
    Prefs::SetInt(cinematicIntroKey, 1);
    Prefs::Flush();
    StartRoutine(Init());
}

Routine IntroUI::Init() { co_await StartIntro(); }

Routine IntroUI::StartIntro() {
    imgBackground->node().SetActive(true);
    // Taps count only inside WaitForTap, so one made while the panels still play cannot turn the
    // page early.
    btnTapToContinue->interactable = false;
    co_await StaticRoutines::wait_05;
    btnSkip->node().SetActive(true);

    for (const Ref<IntroPage> page : pages) {
        currentIntroPage_ = page;
        co_await page->ShowPage();
        co_await StaticRoutines::wait_05;
        co_await WaitForTap();
        page->node().SetActive(false);
    }
    co_await AfterIntro();
}

Routine IntroUI::WaitForTap() {
    btnTapToContinue->interactable = true;
    txtTapToContinue->node().SetActive(true);
    Tweens::Scale(txtTapToContinue->node(), kPromptPulseScale, kPromptPulseSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(kLoopForever, LoopType::Yoyo);
    co_await WaitUntil([this] { return isTapToContinueClicked_; });
    // Cleared once used; otherwise the next page would turn without a tap.
    isTapToContinueClicked_ = false;
}

void IntroUI::OnTapToContinueClicked() {
    isTapToContinueClicked_ = true;
    HidePrompt();
}

void IntroUI::HidePrompt() {
    btnTapToContinue->interactable = false;
    Node& prompt = txtTapToContinue->node();
    prompt.SetActive(false);
    // The pulse loops forever, so it has to be killed, and it may stop at a scale such as 1.06.
    // Back at 1, the next pulse starts from the normal size.
    Tweens::Kill(prompt);
    prompt.SetLocalScale(1);
}

void IntroUI::SkipIntro() {
    // Must come before StartRoutine, or it would stop the closing routine as well.
    StopAllRoutines();
    if (currentIntroPage_) currentIntroPage_->node().SetActive(false);
    currentIntroPage_ = pages.back();
    StartRoutine(AfterIntro());
}

Routine IntroUI::AfterIntro() {
    btnSkip->node().SetActive(false);
    HidePrompt();

    IntroPage& page = *currentIntroPage_;
    // StartIntro has just hidden the last page, and a skip may come before it was ever shown, so
    // it is turned on here.
    page.node().SetActive(true);
    for (int panel = 0; panel < kClosingPanel; ++panel) page.ClosePanel(panel);
    page.OpenPanel(kClosingPanel);
    page.CloseBlackLines();
    page.FadeOut();

    // The page and the backdrop fade over the same 0.5 seconds, so only the backdrop is awaited
    // before the node goes.
    co_await FadeTo(*imgBackground, 0, kFadeOutSeconds);
    node().SetActive(false);
}

}  // namespace mall
