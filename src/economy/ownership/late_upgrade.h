// A second chance at a station's premium option: a pad beside it that opens ShopLateUpgradePanel.
//
// Late upgrades form chains, and a pad shows only when its station is bought and all before it are done. Nothing is
// saved here: being done follows from the station's saved option.
#pragma once

#include <vector>

#include "economy/ownership/ownership_with_options.h"
#include "engine/tween/tween.h"

namespace mall {

class Image;
class PaymentFill;

class OwnershipLateUpgrade final : public Component {
public:
    // The one whose panel was opened last.
    static inline Ref<OwnershipLateUpgrade> Current;

    Ref<OwnershipWithOptions> previousOwnership;
    Ref<PaymentFill> paymentFill;
    Ref<OwnershipLateUpgrade> PreviousLateUpgrade;
    Event<> OnLateUpgradeCompleted;

    bool IsCompleted() const { return isCompleted_; }
    // The saved value that stands for the premium option, which is the last.
    int PremiumOptionIndex() const { return previousOwnership->OptionCount(); }

    void ShowLateUpgradePanel();
    // The panel's two answers.
    void OnUpgradeCompleted();
    void OnPanelClosed();

    void Start() override;

private:
    Routine CheckAndEnable();
    void OnOptionChosen(int level, int optionNo);
    Routine EnableAfterPreviousCompleted();
    Routine WaitForPreviousLateUpgrades();
    void EnablePaymentPoint();
    void MarkAsCompleted();

    bool isCompleted_ = false;
};

// The pad: it fills while the player stands on it, and costs nothing. It needs a trigger volume on its node.
class PaymentFill final : public Component {
public:
    // The nearest above, unless set.
    Ref<OwnershipLateUpgrade> ownershipLateUpgrade;
    Ref<Image> fillRenderer;
    float fillDuration = 1;

    // Stays true after the panel has closed, until the player has walked away.
    bool PaymentInProgress() const { return paymentInProgress_; }

    void SetStatus(bool isActive) { node().SetActive(isActive); }
    // Ignores the player until they have walked, so that it never goes off under someone who just stands there.
    void Enable();
    void OnUpgradeCompleted() { SetStatus(false); }
    void OnPanelClosed();

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override { Enable(); }
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Job SubscribeWhenPlayerReady();
    void WaitForFirstMovement();
    void StartPayment();
    void StopPayment();
    void AfterFill();
    Job CheckIfPlayerLeft();

    Tween cachedFillTween_;
    bool paymentInProgress_ = false;
    bool awaitsMovement_ = false;
    bool panelOpen_ = false;
};

struct OwnershipLateUpgradeGroup {
    std::vector<Ref<OwnershipLateUpgrade>> lateUpgradeList;
};

// Links each group into a chain.
class OwnershipLateUpgradeManager final : public Component {
public:
    std::vector<OwnershipLateUpgradeGroup> groups;
    // If there are any, the late upgrades below each make a group, in hierarchy order, in place of `groups`.
    std::vector<Ref<Node>> Stages;

    void OnValidate() override;
    void OnCreate() override;

private:
    void ProcessStageData();
};

}  // namespace mall
