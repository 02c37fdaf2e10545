/*
 * Draws one slot of the chain and runs the animations that the panel puts in order. Bind sets the
 * whole look from the slot's data, which also undoes what earlier animations left behind. A click
 * only asks the manager for the claim; the card changes when the panel hears of it and plays the
 * confirmation and the exit, then binds the card again. The unlocking ends in the same look that
 * ShowLocked(false) sets at once.
 */
#include "offers/chain_deal/chain_deal_slot.h"

#include <algorithm>

#include "core/helpers/value_convertor.h"
#include "core/localization.h"
#include "core/save_manager.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/text.h"
#include "offers/chain_deal/chain_deal_manager.h"
#include "player/boosters/booster.h"

namespace mall {

namespace {

constexpr float kUnlockPopScale = 1.12f;

}  // namespace

void ChainDealSlot::OnValidate() {
    Require(button && canvasGroup && rewardIcon && rewardAmountText && bottomLabelText, "lacks a piece of its face");
    Require(lockIcon && activeHighlight && claimedCheckmark && claimedOverlay, "lacks the look of one of its states");
    // Icon clamps the map index into this list, and that needs at least one entry.
    Require(!moneyIconSpriteList.empty(), "has no picture of money");
    button->onClick.Add(this, &ChainDealSlot::OnSlotClicked);
}

void ChainDealSlot::Bind(const ChainDealSlotData& slot, bool isActiveClaimable) {
    bound_ = slot;
    // Before the resets below, or a tween still running would write over them.
    StopTweens();
    node().SetLocalScale(1).SetActive(true);
    canvasGroup->alpha = 1;
    claimedCheckmark->SetActive(false);
    claimedOverlay->SetActive(false);

    ShowReward();
    LocalizationExtensions::SetLocalized(bottomLabelText, "free_label");
    ShowLocked(!isActiveClaimable);
}

void ChainDealSlot::Hide() {
    bound_.reset();
    node().SetActive(false);
}

void ChainDealSlot::SetButtonInteractable(bool interactable) const { button->interactable = interactable; }

void ChainDealSlot::OnSlotClicked() {
    if (bound_ && ChainDealManager::Instance) {
        ChainDealManager::Instance->TryClaimSlot(bound_->slotIndex, RectTransform::Of(node()));
    }
}

// Covers the targets of this class's tweens. One started on another object has to be added here,
// or it outlives a new Bind and the disabling of the card.
void ChainDealSlot::StopTweens() const {
    const std::initializer_list<Ref<Object>> targets{node(),          lockIcon,    claimedCheckmark,
                                                     activeHighlight, canvasGroup, bottomLabelText};
    for (const Ref<Object> target : targets) Tweens::Kill(target);
}

void ChainDealSlot::ShowReward() const {
    rewardIcon->sprite = Icon();
    if (bound_->rewardKind == ChainRewardKind::Booster) {
        LocalizationExtensions::SetLocalizedFormatted(rewardAmountText, "duration_minutes", RoundToInt(bound_->amount));
    } else {
        // Worked out for the current map at the time of binding; the card does not follow later
        // changes until it is bound again.
        rewardAmountText->text = ValueConvertor::FormatNumber(ChainDealManager::PayoutOf(*bound_));
    }
}

Picture ChainDealSlot::Icon() const {
    if (bound_->rewardKind == ChainRewardKind::Gem) return gemIconSprite;
    if (bound_->rewardKind == ChainRewardKind::Token) return tokenIconSprite;
    if (bound_->rewardKind == ChainRewardKind::Booster) return BoosterIcon();
    // With three pictures, map index 5 gives the one at index 2.
    const int lastMap = static_cast<int>(moneyIconSpriteList.size()) - 1;
    return moneyIconSpriteList[std::clamp(SaveManager::GetCurrentMapIndex(), 0, lastMap)];
}

Picture ChainDealSlot::BoosterIcon() const {
    const int type = Booster::KindOfNextGift(static_cast<int>(boosterIconsByType.size()));
    // A kind outside the list, which is any kind when the list is empty, gets the general booster
    // picture.
    return type >= 0 && type < std::ssize(boosterIconsByType) ? boosterIconsByType[type] : boosterIconSprite;
}

void ChainDealSlot::ShowLocked(bool locked) const {
    lockIcon->SetLocalScale(1).SetActive(locked);
    activeHighlight->alpha = 1;
    activeHighlight->node().SetActive(!locked);
    // Also brings back the alpha that the claim's label fade took to 0.
    bottomLabelText->color = bottomLabelColor;
    bottomLabelText->rect().SetAnchoredPosition(locked ? bottomLabelLockedAnchor : bottomLabelActiveAnchor);
    SetButtonInteractable(!locked);
}

// ---- Animations

Routine ChainDealSlot::PlayClaimConfirmAnimation(float checkmarkDuration, float labelFadeDuration, float holdDuration) {
    SetButtonInteractable(false);
    co_await Tweens::Field(bottomLabelText, bottomLabelText->color.a, 0, labelFadeDuration);
    claimedOverlay->SetActive(true);
    claimedCheckmark->SetLocalScale(0).SetActive(true);
    co_await Tweens::Scale(claimedCheckmark, 1, checkmarkDuration).SetEase(Ease::OutBounce);
    co_await WaitSeconds(holdDuration);
}

// Leaves the card active at scale 0 and alpha 0, until Bind or Hide settles it.
Routine ChainDealSlot::PlayExitAnimation(float duration) {
    Tweens::Kill(node());
    Tweens::Field(canvasGroup, canvasGroup->alpha, 0, duration);
    co_await Tweens::Scale(node(), 0, duration).SetEase(Ease::InBack);
}

void ChainDealSlot::PlayScaleIn(float duration, float delay) const {
    Tweens::Scale(node().SetLocalScale(0), 1, duration).SetDelay(delay);
}

Routine ChainDealSlot::PlayLockToActiveTransition(Unlocking timing) {
    // Completed and not killed, so that a move or a growth still under way ends at its target and
    // the pop starts from full size.
    Tweens::Complete(node());
    co_await Tweens::Scale(node(), kUnlockPopScale, timing.scalePop / 2);
    co_await Tweens::Scale(node(), 1, timing.scalePop / 2);

    Tweens::Scale(lockIcon, 0, timing.lockShrink).SetEase(Ease::InBack).OnComplete(this, [this] {
        lockIcon->SetActive(false);
    });
    co_await WaitSeconds(timing.cascadeDelay);

    activeHighlight->node().SetActive(true);
    activeHighlight->alpha = 0;
    Tweens::Field(activeHighlight, activeHighlight->alpha, 1, timing.greenFade);
    co_await WaitSeconds(timing.cascadeDelay);

    const Ref<RectTransform> label = bottomLabelText->rect();
    Tweens::Between(bottomLabelText, label->AnchoredPosition(), bottomLabelActiveAnchor, timing.labelMove,
                    [label](Vec2 position) { label->SetAnchoredPosition(position); })
        .SetEase(Ease::OutCubic);
    // Waits for whichever tween ends last, less the delays already spent since each began. By
    // default these are 0.10, 0.16 and 0.22 s, so the label decides, and the button works only
    // when all is still.
    co_await WaitSeconds(std::max(
        {timing.lockShrink - 2 * timing.cascadeDelay, timing.greenFade - timing.cascadeDelay, timing.labelMove}));
    SetButtonInteractable(true);
}

}  // namespace mall
