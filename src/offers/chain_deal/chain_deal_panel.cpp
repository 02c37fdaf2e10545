/*
 * Shows the chain's next slots with the time left, and plays claims on the cards. Activating the
 * panel subscribes it to the manager's two events and binds the cards; closing shrinks the
 * content, then deactivates the node, which unsubscribes it. A claim comes back as OnSlotClaimed
 * and is queued for a single routine: the claimed card leaves, the cards are bound anew from the
 * manager, and they slide on from their old places. The HUD button follows the same events by
 * itself.
 */
#include "offers/chain_deal/chain_deal_panel.h"

#include <algorithm>

#include "core/localization.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"

namespace mall {

namespace {

Ref<ChainDealManager> Deal() { return ChainDealManager::Instance; }

// Needs a manager. The hours are the whole total and the minutes the remainder, so 93,600 s gives
// 26 and 0. Below one hour it changes to two-digit minutes and seconds: 125 s gives 02 and 05.
void ShowTimeLeft(Ref<Text> label) {
    const TimeSpan left = TimeSpan::FromSeconds(Deal()->GetSecondsRemainingInActive());
    const int hours = static_cast<int>(left.TotalHours());
    if (hours >= 1)
        return LocalizationExtensions::SetLocalizedFormatted(label, "reward_timer_format", hours, left.Minutes());
    LocalizationExtensions::SetLocalizedFormatted(label, "booster_timer_format", ToText(left.Minutes(), "D2"),
                                                  ToText(left.Seconds(), "D2"));
}

void StopListening(Component& listener) {
    if (!Deal()) return;
    Deal()->OnChainStateChanged.RemoveAll(listener);
    Deal()->OnSlotClaimed.RemoveAll(listener);
}

}  // namespace

void ChainDealPanel::OnValidate() {
    Require(contentRoot && timerContainer && timerText && closeButton && !slotViews.empty(),
            "lacks a piece of its body");
    Require(confirmationPopup && confirmYesButton && confirmNoButton && confirmCloseButton, "lacks its confirmation");
}

void ChainDealPanel::OnCreate() {
    for (const Ref<ChainDealSlot> view : slotViews) canonicalSlotPositions_.push_back(view->node().LocalPosition());
    closeButton->onClick.Add(this, &ChainDealPanel::OnCloseButtonClicked);
    confirmYesButton->onClick.Add(this, &ChainDealPanel::OnConfirmYesClicked);
    confirmNoButton->onClick.Add(this, &ChainDealPanel::OnConfirmNoClicked);
    confirmCloseButton->onClick.Add(this, &ChainDealPanel::OnConfirmNoClicked);
}

// ---- Opening and closing

void ChainDealPanel::Open() {
    isOpen_ = true;
    // Close leaves the content at scale 0, and a reflow cut short can leave cards between places,
    // so both are put back before anything is bound.
    contentRoot->SetLocalScale(1);
    confirmationPopup->SetActive(false);
    for (std::size_t place = 0; place < slotViews.size(); ++place) {
        slotViews[place]->node().SetLocalPosition(canonicalSlotPositions_[place]);
    }
    if (!Deal()) return;
    Deal()->OnChainStateChanged.Add(this, &ChainDealPanel::HandleChainStateChanged);
    Deal()->OnSlotClaimed.Add(this, &ChainDealPanel::HandleSlotClaimed);
    Refresh();
}

void ChainDealPanel::Close() {
    // The flag falls first, so a second call does nothing: a confirmed last chance may close the
    // panel through the state event and then again in OnConfirmYesClicked.
    if (!std::exchange(isOpen_, false)) return;
    confirmationPopup->SetActive(false);
    StopClaims();
    Tweens::Scale(contentRoot, 0, closeAnimDuration).SetEase(Ease::InOutBack).OnComplete(this, [this] {
        node().SetActive(false);
    });
}

void ChainDealPanel::OnDisable() {
    isOpen_ = false;
    StopListening(*this);
    StopClaims();
    Tweens::Kill(contentRoot);
}

void ChainDealPanel::OnCloseButtonClicked() {
    Deal() && Deal()->IsLastChance() ? confirmationPopup->SetActive(true) : Close();
}

void ChainDealPanel::OnConfirmYesClicked() {
    if (Deal()) Deal()->ConfirmCloseLastChance();
    Close();
}

void ChainDealPanel::HandleChainStateChanged(ChainState state) {
    ShowHeader();
    if (state == ChainState::Cooldown || state == ChainState::Inactive) Close();
}

// ---- What it shows

void ChainDealPanel::Update() {
    // Not in the last chance, when the label holds the text that ShowHeader set once and a
    // countdown would overwrite it.
    if (isOpen_ && Deal() && Deal()->IsActive()) ShowTimeLeft(timerText);
}

void ChainDealPanel::ShowHeader() {
    timerContainer->SetActive(Deal()->IsInteractive());
    Deal()->IsLastChance() ? LocalizationExtensions::SetLocalized(timerText, "chain_deal_last_chance")
                           : ShowTimeLeft(timerText);
}

void ChainDealPanel::Refresh() {
    ShowHeader();
    const ChainDealSlots slots = Deal()->GetVisibleUnclaimedSlots(static_cast<int>(slotViews.size()));
    for (std::size_t place = 0; place < slotViews.size(); ++place) {
        place < slots.size() ? slotViews[place]->Bind(slots[place], place == 0) : slotViews[place]->Hide();
    }
}

// ---- A claim

void ChainDealPanel::HandleSlotClaimed(int slotIndex) {
    if (!isOpen_) return;
    pendingClaims_.push_back(slotIndex);
    // The claim being played stays at the front until it is done, so a size of 1 means that no
    // routine is running. A second claim makes it 2 and is picked up by the running loop.
    if (pendingClaims_.size() == 1) StartRoutine(PlayClaims());
}

// The two go together: a claim left in the queue without its routine would keep the size from
// being 1 at the next claim, and nothing would play again.
void ChainDealPanel::StopClaims() {
    StopAllRoutines();
    pendingClaims_.clear();
}

Routine ChainDealPanel::PlayClaims() {
    for (; !pendingClaims_.empty(); pendingClaims_.pop_front()) co_await PlayClaim(pendingClaims_.front());
}

Routine ChainDealPanel::PlayClaim(int slotIndex) {
    std::vector<int> slotsBefore;
    Ref<ChainDealSlot> claimed;
    for (const Ref<ChainDealSlot> view : slotViews) {
        view->SetButtonInteractable(false);
        slotsBefore.push_back(view->BoundSlotIndex());
        if (view->BoundSlotIndex() == slotIndex) claimed = view;
    }
    if (claimed) {
        co_await claimed->PlayClaimConfirmAnimation(claimCheckmarkDuration, claimLabelFadeDuration,
                                                    claimedHoldDuration);
        co_await claimed->PlayExitAnimation(cardExitDuration);
    } else {
        // The claimed slot may be on no card, as when the Refresh of an earlier claim has already
        // dropped it. The wait then stands in for the animation.
        co_await WaitSeconds(claimCheckmarkDuration + claimedHoldDuration + cardExitDuration);
    }

    Refresh();
    const Ref<ChainDealSlot> next = slotViews.front();
    if (next->BoundSlotIndex() < 0) co_return;
    // Refresh has just shown the first card as claimable. It is locked again so that it can travel
    // locked, and unlock once it has arrived.
    next->ForceLockedAppearance();
    const float reflowSeconds = Reflow(slotsBefore);
    co_await WaitSeconds(gridReflowDuration);

    const RoutineHandle unlocking = StartRoutine(next->PlayLockToActiveTransition(lockToActive));
    // The unlocking runs while later cards still move; this waits out the rest of the reflow, so
    // the next queued claim finds the cards at rest.
    co_await WaitSeconds(reflowSeconds - gridReflowDuration);
    co_await unlocking;
}

// With three cards and the default times, claiming slot 0 turns 0, 1, 2 into 1, 2, 3. Slot 1 moves
// at 0 s, slot 2 at 0.36 s, and slot 3 is new and grows from 0.72 s, so the answer is 1.07 s.
float ChainDealPanel::Reflow(const std::vector<int>& slotsBefore) {
    float delay = 0, latestEnd = 0;
    const auto take = [&](float duration) {
        latestEnd = std::max(latestEnd, delay + duration);
        return std::exchange(delay, delay + duration * reflowStaggerFraction);
    };
    for (std::size_t place = 0; place < slotViews.size() && slotViews[place]->BoundSlotIndex() > 0; ++place) {
        ChainDealSlot& view = *slotViews[place];
        const std::size_t before = std::ranges::find(slotsBefore, view.BoundSlotIndex()) - slotsBefore.begin();
        const bool isNew = before == slotsBefore.size();
        view.node().SetLocalPosition(canonicalSlotPositions_[isNew ? place : before]);
        if (isNew) {
            view.PlayScaleIn(newSlotScaleInDuration, take(newSlotScaleInDuration));
        } else if (before != place) {
            Tweens::LocalMove(view.node(), canonicalSlotPositions_[place], gridReflowDuration)
                .SetEase(Ease::OutCubic)
                .SetDelay(take(gridReflowDuration));
        }
    }
    return latestEnd;
}

// ---- The HUD's button

void ChainDealHUDButton::OnEnable() {
    if (Deal()) {
        Deal()->OnChainStateChanged.Add(this, &ChainDealHUDButton::Refresh);
        Deal()->OnSlotClaimed.Add(this, &ChainDealHUDButton::Refresh);
    }
    Refresh();
}

void ChainDealHUDButton::OnDisable() { StopListening(*this); }

void ChainDealHUDButton::Update() {
    if (canvasGroup->interactable && Deal()) ShowTimeLeft(timerText);
}

void ChainDealHUDButton::Refresh() {
    const bool shown = Deal() && Deal()->IsInteractive();
    // Hidden by its canvas group and not deactivated, since OnDisable would drop the listeners
    // that have to show it again.
    canvasGroup->alpha = shown ? 1 : 0;
    canvasGroup->interactable = canvasGroup->blocksRaycasts = shown;
    claimableBadge->SetActive(shown && Deal()->HasClaimableSlot());
}

}  // namespace mall
