// One card of the chain-deal panel.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "offers/chain_deal/chain_deal_slots.h"

namespace mall {

// Declares a card that holds a copy of its slot's data and can be shown locked, claimable or
// claimed. The panel drives it: Bind or Hide first, then the animations, whose routines it awaits
// in turn.
class Button;
class CanvasGroup;
class Text;

class ChainDealSlot final : public Component {
public:
    // In seconds.
    struct Unlocking {
        // The lock, the highlight and the label start one cascadeDelay apart, after the pop;
        // scalePop covers both the growing and the shrinking back.
        float scalePop = 0.2f, lockShrink = 0.18f, greenFade = 0.2f, labelMove = 0.22f, cascadeDelay = 0.04f;
    };

    Ref<Button> button;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> rewardIcon;
    Ref<Text> rewardAmountText, bottomLabelText;
    Color bottomLabelColor;
    // Where the label sits with the lock shown and without it; the unlocking slides it from one to
    // the other.
    Vec2 bottomLabelLockedAnchor{0}, bottomLabelActiveAnchor{0};
    Ref<Node> lockIcon, claimedCheckmark, claimedOverlay;
    Ref<CanvasGroup> activeHighlight;

    std::vector<Picture> moneyIconSpriteList;  // by map; the last serves for all later ones
    Picture gemIconSprite, tokenIconSprite, boosterIconSprite;
    std::vector<Picture> boosterIconsByType;

    // -1 while it shows none.
    int BoundSlotIndex() const { return bound_ ? bound_->slotIndex : -1; }
    void Bind(const ChainDealSlotData& slot, bool isActiveClaimable);
    void Hide();
    void SetButtonInteractable(bool interactable) const;
    void ForceLockedAppearance() const { ShowLocked(true); }

    Routine PlayClaimConfirmAnimation(float checkmarkDuration, float labelFadeDuration, float holdDuration);
    Routine PlayExitAnimation(float duration);
    void PlayScaleIn(float duration, float delay) const;
    Routine PlayLockToActiveTransition(Unlocking timing);

    void OnValidate() override;
    void OnDisable() override { StopTweens(); }

private:
    void OnSlotClicked();
    void StopTweens() const;
    void ShowReward() const;
    Picture Icon() const;
    Picture BoosterIcon() const;
    void ShowLocked(bool locked) const;

    // Empty while hidden. ShowReward and the icon methods read it unchecked, so Bind fills it
    // before calling them.
    std::optional<ChainDealSlotData> bound_;
};

}  // namespace mall
