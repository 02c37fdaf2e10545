/*
 * Offers a station's premium option again through a pad that fills under a standing player and
 * then opens a panel. The manager links the late upgrades of a group; each one waits for its
 * station to be bought with a lesser option, then for those before it, and only then shows its
 * pad. PaymentFill runs the fill and reports to its OwnershipLateUpgrade, which passes the panel's
 * answer back to it. Completion comes from the station's chosen option, not from the pad.
 */
#include "economy/ownership/late_upgrade.h"

#include <algorithm>

#include "core/kinds/layers.h"
#include "core/static_routines.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/premium_options.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "player/player_movement.h"
#include "ui/popups/popup_manager.h"
#include "world/areas/area.h"

namespace mall {
namespace {

// The fill's time scale on the way back: a pad left 0.6 seconds into its fill is empty 0.3 seconds
// later.
constexpr float kDrainSpeed = 2;

}  // namespace

// ---- The late upgrade

void OwnershipLateUpgrade::Start() {
    if (!previousOwnership) {
        Log::Error("[OwnershipLateUpgrade] previousOwnership is not assigned for {}!", node().name);
        return node().SetActive(false);
    }
    paymentFill->SetStatus(false);
    StartRoutine(CheckAndEnable());
}

Routine OwnershipLateUpgrade::CheckAndEnable() {
    co_await StaticRoutines::wait_05;
    previousOwnership->OnOptionChosen.Add(this, &OwnershipLateUpgrade::OnOptionChosen);
    // The event covers a purchase made from now on, and this call one that was made earlier.
    if (previousOwnership->OwnedProp()) OnOptionChosen(previousOwnership->level, previousOwnership->StoredValue());
}

void OwnershipLateUpgrade::OnOptionChosen(int, int optionNo) {
    // With three options the premium one is stored as 3, so 3 completes the upgrade while 1 or 2
    // leads to the pad.
    if (optionNo >= PremiumOptionIndex()) return MarkAsCompleted();
    StartRoutine(EnableAfterPreviousCompleted());
}

Routine OwnershipLateUpgrade::EnableAfterPreviousCompleted() {
    co_await WaitForPreviousLateUpgrades();
    EnablePaymentPoint();
}

Routine OwnershipLateUpgrade::WaitForPreviousLateUpgrades() {
    // Walks back link by link: in a chain A, B, C, the last waits for B and then for A. A
    // completed upgrade never reverts, so one pass is enough.
    for (Ref<OwnershipLateUpgrade> earlier = PreviousLateUpgrade; earlier; earlier = earlier->PreviousLateUpgrade) {
        co_await StaticRoutines::WaitUntilOptimized([earlier] { return earlier->IsCompleted(); });
    }
}

void OwnershipLateUpgrade::EnablePaymentPoint() {
    paymentFill->SetStatus(true);
    paymentFill->Enable();
}

void OwnershipLateUpgrade::MarkAsCompleted() {
    // Set before the event, so that listeners already see it as completed. Later links can still
    // read it after the node is switched off.
    isCompleted_ = true;
    OnLateUpgradeCompleted.Raise();
    node().SetActive(false);
}

void OwnershipLateUpgrade::ShowLateUpgradePanel() {
    Current = this;
    PopupManager::instance->ShowPopup(PopupType::LateUpgrade, Priority::Urgent);
}

void OwnershipLateUpgrade::OnUpgradeCompleted() {
    if (const Ref<Area> area = previousOwnership->AttachedArea) area->BeforeOptionChosen(true);
    paymentFill->OnUpgradeCompleted();
}

void OwnershipLateUpgrade::OnPanelClosed() { paymentFill->OnPanelClosed(); }

// ---- The pad

void PaymentFill::OnValidate() {
    if (!ownershipLateUpgrade) ownershipLateUpgrade = node().GetInParent<OwnershipLateUpgrade>();
    Require(ownershipLateUpgrade && fillRenderer, "a late upgrade's pad needs its owner and its fill");
}

void PaymentFill::OnCreate() { fillRenderer->fillAmount = 0; }

void PaymentFill::Enable() {
    // Switching the pad on calls this through OnEnable, and EnablePaymentPoint calls it once more.
    // The exchange lets only the first call subscribe.
    if (!std::exchange(awaitsMovement_, true)) SubscribeWhenPlayerReady();
}

Job PaymentFill::SubscribeWhenPlayerReady() {
    co_await WaitUntil([] { return PlayerMovement::instance; });
    PlayerMovement::instance->OnMove.Add(this, &PaymentFill::WaitForFirstMovement);
}

void PaymentFill::WaitForFirstMovement() {
    // One step is enough, so the handler removes itself; Enable adds it again when needed.
    PlayerMovement::instance->OnMove.Remove(this, &PaymentFill::WaitForFirstMovement);
    awaitsMovement_ = false;
}

void PaymentFill::OnTriggerStay(Collider& other) {
    if (other.node().layer != kPlayerLayer || paymentInProgress_ || awaitsMovement_) return;
    if (!ShopLateUpgradePanel::Active() && !PlayerMovement::instance->isWalking) StartPayment();
}

void PaymentFill::OnTriggerExit(Collider& other) {
    if (other.node().layer == kPlayerLayer && panelOpen_) StopPayment();
}

void PaymentFill::StartPayment() {
    if (PlayerMovement::instance->wasMoveBlocked) return;
    PlayerMovement::instance->MoveBlockedEvent.Add(this, &PaymentFill::StopPayment);
    // Must be set before the watch below begins, since its loop runs only while this is true.
    paymentInProgress_ = true;
    CheckIfPlayerLeft();

    if (!cachedFillTween_) {
        cachedFillTween_ = Tweens::Field(fillRenderer, fillRenderer->fillAmount, 1, fillDuration)
                               .SetAutoKill(false)
                               .OnComplete(this, [this] { AfterFill(); });
    } else {
        // The time scale has to be put back to 1, because StopPayment leaves it at kDrainSpeed and
        // AfterFill at 0.
        cachedFillTween_.SetTimeScale(1).Restart();
    }
}

Job PaymentFill::CheckIfPlayerLeft() {
    // Goes on after the panel has closed, as paymentInProgress_ is still set then. The player's
    // leaving is what frees the pad for another fill.
    while (paymentInProgress_) {
        if (HasPlayerLeft(*this)) {
            StopPayment();
            co_return;
        }
        co_await StaticRoutines::wait_01;
    }
}

void PaymentFill::StopPayment() {
    // While the panel is up the pad stays full, whatever asks it to stop.
    if (ShopLateUpgradePanel::Active()) return;
    PlayerMovement::instance->MoveBlockedEvent.Remove(this, &PaymentFill::StopPayment);
    paymentInProgress_ = false;
    cachedFillTween_.SetTimeScale(kDrainSpeed).PlayBackwards();
}

void PaymentFill::AfterFill() {
    // Removed before the panel opens, so that a block on movement from here on does not drain the
    // pad.
    PlayerMovement::instance->MoveBlockedEvent.Remove(this, &PaymentFill::StopPayment);
    panelOpen_ = true;
    cachedFillTween_.SetTimeScale(0);
    ownershipLateUpgrade->ShowLateUpgradePanel();
}

void PaymentFill::OnPanelClosed() {
    cachedFillTween_.Rewind();
    panelOpen_ = false;
    // Asks for movement again, or the panel would reopen under a player who has just closed it and
    // still stands there.
    Enable();
}

// ---- The chains

void OwnershipLateUpgradeManager::OnValidate() {
    if (!Stages.empty()) ProcessStageData();
}

void OwnershipLateUpgradeManager::ProcessStageData() {
    groups.clear();
    for (const Ref<Node> stage : Stages) {
        // Inactive nodes are searched too, so a late upgrade that is switched off in the scene
        // keeps its place in the chain.
        groups.push_back({stage->GetAllInChildren<OwnershipLateUpgrade>(Search::IncludeInactive)});
        // A late upgrade decides for itself when it shows, so its station must not switch it.
        for (const Ref<OwnershipLateUpgrade> late : groups.back().lateUpgradeList) {
            if (!late->previousOwnership) continue;
            std::erase_if(late->previousOwnership->connections,
                          [&](const OwnershipConnection& each) { return each.connectedObject == late->node(); });
        }
    }
}

// For a group A, B, C this gives A no predecessor, B gets A, and C gets B. Groups are not linked
// to each other.
void OwnershipLateUpgradeManager::OnCreate() {
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const auto& chain = groups[group].lateUpgradeList;
        for (std::size_t link = 0; link < chain.size(); ++link) {
            if (!chain[link]) {
                Log::Error("[LateUpgradeManager] Null element in group '{}' at index {}", group, link);
            } else {
                chain[link]->PreviousLateUpgrade = link > 0 ? chain[link - 1] : nullptr;
            }
        }
    }
}

}  // namespace mall
