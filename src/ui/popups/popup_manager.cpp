/*
 * Queues requests for popups and shows each when its turn comes. ShowPopup puts a panel in
 * popupOrderList and starts WaitingForOrder, which polls until the panel is first and no more
 * important camera show is running, or until it is Urgent. ShowPopupCoroutine then brings the
 * panel up and waits for it to become inactive, and EndShow takes it off the list. HidePopup puts
 * the panel away, and the waiting show notices. So popupOrderList holds open panels as well as
 * waiting ones, while dimming_ holds the open ones that darken the background.
 */
#include "ui/popups/popup_manager.h"

#include <algorithm>

#include "core/settings/game_settings.h"
#include "core/static_routines.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/ui_manager.h"

namespace mall {
namespace {

constexpr float kReadySeconds = 1.5f;
constexpr float kRequestSeconds = 0.05f;  // lets the requests of one moment sort themselves before any shows
constexpr int kTurnPollingFrames = 3;
constexpr float kSettleSeconds = 2;  // from a sliding panel's turn until it counts as shown
constexpr float kHideHeaderSeconds = 0.1f;

constexpr float kSlideDelay = 0.1f;
constexpr float kOffScreenY = -2000;
constexpr float kOvershootY = 60;
constexpr float kLongLegSeconds = 0.5f;
constexpr float kShortLegSeconds = 0.25f;

constexpr AnimatorId kFadeOut = "FadeOut";

// By way of a point just above its place. It replaces any slide under way.
Tween Slide(Ref<Node> panel, float secondsToOvershoot, float endY, float secondsToEnd) {
    Tweens::Kill(panel);
    // A rising panel goes from -2000 to 60 in 0.5 seconds and settles at 0 in 0.25; a leaving one
    // lifts to 60 and then drops. Unscaled time lets both play while a popup has the game paused.
    return Tweens::MakeSequence(panel)
        .Append(Tweens::LocalMove(panel, Axis::Y, kOvershootY, secondsToOvershoot))
        .Append(Tweens::LocalMove(panel, Axis::Y, endY, secondsToEnd))
        .SetUnscaled();
}

void SetAllActive(const std::vector<Ref<Node>>& objects, bool active) {
    for (const Ref<Node> object : objects) {
        if (object) object->SetActive(active);
    }
}

void SetGamePaused(bool paused) {
    using enum GameSettings::ActivationStatus;
    if (GameSettings::instance) GameSettings::instance->GameTime(paused ? Deactivated : Activated);
}

}  // namespace

Routine PopupAnimations::AppearFromBottom(Ref<Node> panel) {
    panel->SetLocalPosition(WithY(panel->LocalPosition(), kOffScreenY));
    co_await WaitRealSeconds(kSlideDelay);
    panel->SetActive(true);
    Slide(panel, kLongLegSeconds, 0, kShortLegSeconds);
}

// Returns when the slide starts, not when it ends; the panel turns inactive about 0.75 seconds
// later.
Routine PopupAnimations::DissapearToBottom(Ref<Node> panel) {
    co_await WaitRealSeconds(kSlideDelay);
    Slide(panel, kShortLegSeconds, kOffScreenY, kLongLegSeconds).OnComplete(panel, [panel] {
        panel->SetActive(false);
    });
}

void PopupManager::OnValidate() {
    Require(uiManager, "the popups need the uiManager that dims behind them");
    for (const PopupBase& popup : popupBases) {
        Require(popup.popupTransform, EnumName(popup.popupType) + " has no panel");
        // The lookup returns the first entry of a type, so a second entry of that type gets an
        // address other than its own and fails.
        Require(GetPopupBaseByType(popup.popupType) == &popup, EnumName(popup.popupType) + " has two panels");
    }
}

void PopupManager::Start() {
    Invoke("Ready", kReadySeconds, [this] { popupManagerReady = true; });
}

// ---- Asking

void PopupManager::ShowPopup(PopupType popupType, Priority setPriority) {
    Log::Info("+pop{}", EnumName(popupType));
    PopupBase* popup = FindOrComplain(popupType);
    if (!popup) return;
    // Set even if the panel is queued already, so a repeated request can turn a waiting panel
    // Urgent, which WaitingForOrder checks for.
    popup->popupPriority = setPriority;
    AddPopupToOrderList(*popup);
}

void PopupManager::ShowPopupWithDelay(PopupType popupType, Priority setPriority, float delay) {
    StartRoutine(ShowPopupDelay(popupType, setPriority, delay));
}

Routine PopupManager::ShowPopupDelay(PopupType popupType, Priority setPriority, float delay) {
    co_await WaitSeconds(delay);
    ShowPopup(popupType, setPriority);
}

void PopupManager::HidePopup(PopupType popupType) {
    if (PopupBase* popup = FindOrComplain(popupType)) StartRoutine(HidePopupCoroutine(popup));
}

PopupBase* PopupManager::GetPopupBaseByType(PopupType popupType) {
    const auto match = std::ranges::find(popupBases, popupType, &PopupBase::popupType);
    return match != popupBases.end() ? &*match : nullptr;
}

PopupBase* PopupManager::FindOrComplain(PopupType popupType) {
    PopupBase* popup = GetPopupBaseByType(popupType);
    if (!popup) Log::Error("This map has no panel for the popup {}", EnumName(popupType));
    return popup;
}

// ---- The queue

void PopupManager::AddPopupToOrderList(PopupBase& popupBase) {
    // A panel that is already listed, waiting or open, gets no second routine.
    if (popupBase.popupPriority == Priority::Force || std::ranges::count(popupOrderList, &popupBase) > 0) return;
    popupOrderList.push_back(&popupBase);
    SortPopupOrderListByPriority();
    StartRoutine(WaitingForOrder(&popupBase));
}

void PopupManager::SortPopupOrderListByPriority() {
    // The lowest enum value comes first, and equal ones keep the order of their requests.
    std::ranges::stable_sort(popupOrderList, {}, &PopupBase::popupPriority);
}

bool PopupManager::IsPopupInFirstOrder(const PopupBase& popupBase) const {
    // Needs a list that is not empty. A waiting panel is still in it, since only EndShow removes
    // one.
    return popupOrderList.front() == &popupBase;
}

bool PopupManager::IsOrderedPopupPriorityHigher(Priority priority) const {
    return !popupOrderList.empty() && popupOrderList.front()->popupPriority <= priority;
}

bool PopupManager::IsPopupOrderHigherThenCamera() const {
    const Ref<CameraManager> cameras = CameraManager::instance;
    // Without a camera manager, or with an idle camera, nothing holds the popups back. In a tie
    // with a busy camera the popup wins.
    return !cameras || !cameras->IsCameraBusy() ||
           IsOrderedPopupPriorityHigher(cameras->cameraShowOrder.front().priority);
}

Routine PopupManager::WaitingForOrder(PopupBase* popupBase) {
    co_await WaitSeconds(kRequestSeconds);
    const auto isItsTurn = [=, this] {
        // It may become urgent while it waits, and the show ahead of it may end only after this panel has been seen.
        if (popupBase->popupPriority == Priority::Urgent) return true;
        return IsPopupInFirstOrder(*popupBase) && IsPopupOrderHigherThenCamera();
    };
    co_await WaitUntil(isItsTurn, {}, {.every = kTurnPollingFrames});
    co_await ShowPopupCoroutine(popupBase);
}

// ---- One show

bool PopupManager::IsPopupActive(const PopupBase& popupBase) {
    return popupBase.popupTransform && popupBase.popupTransform->IsActiveInHierarchy();
}

Routine PopupManager::ShowPopupCoroutine(PopupBase* popupBase) {
    // Runs on every way out, including the early co_return and the destruction of the coroutine's
    // frame, so a finished panel cannot stay listed and block those behind it.
    const Finally leaveQueue([=, this] { EndShow(*popupBase); });
    ActiveOtherCanvasObjects(false);
    BringForward(*popupBase);

    if (!popupBase->selfAnimation) {
        co_await SlideIn(popupBase);
        if (!IsPopupActive(*popupBase)) co_return;  // the player was quicker
    }
    Present(*popupBase);
    if (popupBase->hidePopup) co_await HidePopupCoroutine(popupBase);
    // HidePopupCoroutine comes back while the panel is still sliding, so the show lasts until the
    // panel is really inactive.
    co_await CoroutineUtils::WaitUntilBool([=] { return !IsPopupActive(*popupBase); });
}

// An urgent panel may open over another, so the newest is drawn last, with the dimmer right behind it.
void PopupManager::BringForward(const PopupBase& popupBase) {
    Node& panel = *popupBase.popupTransform;
    if (const Ref<Node> host = panel.Parent()) panel.SetSiblingIndex(host->ChildCount());
    if (!popupBase.fadeOutBackground) return;
    dimming_.push_back(&popupBase);
    uiManager->ChangeBackgroundToDark();
    uiManager->PutBackgroundBehind(panel);
}

Routine PopupManager::SlideIn(PopupBase* popupBase) {
    const double settledAt = Time::Now() + kSettleSeconds;
    co_await PopupAnimations::AppearFromBottom(popupBase->popupTransform);
    // Checked only after AppearFromBottom has activated the panel, or it would look closed at
    // once. The 2 seconds include the delay before the slide.
    co_await WaitUntil([=] { return Time::Now() >= settledAt || !IsPopupActive(*popupBase); });
}

void PopupManager::Present(const PopupBase& popupBase) {
    SetHeader(!popupBase.hideHeader);
    // For this panel the header is shown and then hidden 0.1 seconds later, through a named call
    // that EndShow can cancel.
    if (!popupBase.hideHeader && popupBase.popupType == PopupType::AbilitiesPanel) {
        Invoke("HideHeader", kHideHeaderSeconds, [this] { HideHeader(); });
    }
    // A panel that slid in is active by now; for a selfAnimation panel this is what opens it.
    popupBase.popupTransform->SetActive(true);
    OnShowPopup.Raise();
    if (popupBase.pauseGame) SetGamePaused(true);
}

Routine PopupManager::HidePopupCoroutine(PopupBase* popupBase) {
    // The dimmer is left to EndShow, which follows when ShowPopupCoroutine sees the panel
    // inactive.
    if (popupBase->selfAnimation) {
        popupBase->popupTransform->SetActive(false);
        co_return;
    }
    co_await PopupAnimations::DissapearToBottom(popupBase->popupTransform);
    StopDimming(*popupBase);
    if (popupBase->fadeOutBackground && popupBase->popupAnimator) popupBase->popupAnimator->SetTrigger(kFadeOut);
}

void PopupManager::StopDimming(const PopupBase& popupBase) {
    // With A and then B open, closing B moves the dimmer behind A, and closing A clears it.
    // HidePopupCoroutine and EndShow may both call this for one show; the second call finds
    // nothing to remove.
    if (std::erase(dimming_, &popupBase) == 0) return;
    if (dimming_.empty()) {
        uiManager->ChangeBackgroundToLight();
    } else if (const Ref<Node> beneath = dimming_.back()->popupTransform) {
        uiManager->PutBackgroundBehind(*beneath);
    }
}

void PopupManager::EndShow(PopupBase& popupBase) {
    std::erase(popupOrderList, &popupBase);
    if (popupBase.pauseGame) SetGamePaused(false);
    if (IsBeingDestroyed()) return;  // only the time scale outlasts the scene

    StopDimming(popupBase);
    if (popupBase.hideHeader) SetHeader(true);
    // While other panels wait or are open, closeObjects stay hidden, so they do not flash up
    // between two popups.
    if (!popupOrderList.empty()) return;
    // A pending HideHeader would otherwise hide the header again after the next line shows it.
    CancelInvoke("HideHeader");
    SetHeader(true);
    ActiveOtherCanvasObjects(true);
}

void PopupManager::ActiveOtherCanvasObjects(bool active) { SetAllActive(closeObjects, active); }

void PopupManager::SetHeader(bool active) {
    if (header) header->SetActive(active);
}

void IUIOpenObjectHaver::OpenObjects(bool activate) { SetAllActive(openObjects, activate); }

}  // namespace mall
