// The chain deal on the screen: the panel with the next few slots, and its button on the HUD.
#pragma once

#include <deque>
#include <vector>

#include "offers/chain_deal/chain_deal_manager.h"
#include "offers/chain_deal/chain_deal_slot.h"

namespace mall {

// Opens by being activated, and deactivates itself when it has closed.
class ChainDealPanel final : public Component {
public:
    Ref<Node> contentRoot;
    std::vector<Ref<ChainDealSlot>> slotViews;  // the first holds the slot that can be claimed
    Ref<Node> timerContainer;
    Ref<Text> timerText;
    Ref<Button> closeButton;
    // Asks before a last chance is let go.
    Ref<Node> confirmationPopup;
    Ref<Button> confirmYesButton, confirmNoButton, confirmCloseButton;

    // In seconds.
    float closeAnimDuration = 0.3f;
    float claimLabelFadeDuration = 0.15f;
    float claimCheckmarkDuration = 0.2f;
    float claimedHoldDuration = 0.5f;
    float cardExitDuration = 0.22f;
    float gridReflowDuration = 0.6f;
    float newSlotScaleInDuration = 0.35f;
    // Each card sets off when the one before it is this far along.
    float reflowStaggerFraction = 0.6f;
    ChainDealSlot::Unlocking lockToActive;

    bool IsOpen() const { return isOpen_; }
    void Close();

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override { Open(); }
    void Update() override;
    void OnDisable() override;

private:
    void Open();
    void Refresh();
    void ShowHeader();
    void OnCloseButtonClicked();
    void OnConfirmYesClicked();
    void OnConfirmNoClicked() { confirmationPopup->SetActive(false); }
    void HandleChainStateChanged(ChainState state);
    void HandleSlotClaimed(int slotIndex);

    Routine PlayClaims();
    Routine PlayClaim(int slotIndex);
    // Moves each card on from the place where its slot was, and answers how long that takes.
    float Reflow(const std::vector<int>& slotsBefore);
    void StopClaims();

    std::vector<Vec3> canonicalSlotPositions_;
    std::deque<int> pendingClaims_;  // the first is being played
    bool isOpen_ = false;
};

// Shows while there is a chain, with the time it has left.
class ChainDealHUDButton final : public Component {
public:
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> claimableBadge;
    Ref<Text> timerText;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
};

}  // namespace mall
