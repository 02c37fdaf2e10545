// The pad on which the player stands to buy an ownership. It needs a trigger volume on its node.
//
// Standing still starts a payment and walking pauses it. Leaving, a blocked player, a pause and a quit all stop it,
// and what was paid stays on the pad.
#pragma once

#include <string>

#include "economy/ownership/payment_point_data.h"
#include "engine/tween/tween.h"

namespace mall {

class OwnershipBase;

class OwnershipPayment final : public Component {
public:
    // One of the pad's two faces.
    struct Look {
        Ref<Node> parent;
        Ref<Text> price;
        Ref<Image> fill;
        ApplyDataParameterHolder parts;
    };

    // Set by the ownership, from its table row.
    float cost = 0;
    int exp = 0;
    // Paid so far; a whole number whenever no payment runs.
    float spend = 0;

    Look defaultLook;  // for a first purchase
    Look upgradeLook;
    Ref<Text> upgradeLevelTM;
    // The key of a text with the variable {level_no}.
    std::string levelLocalizedString;
    // In place of the icon, and of the key of the label, that go with the ownership's type.
    Picture iconOverride;
    std::string labelOverride;

    Ref<OwnershipBase> GetBase();
    bool IsPaymentOnProgress() const { return paymentOnProgress_; }
    bool IsBuyed() const { return cost <= spend; }
    // What is left to pay, going by the save.
    int needMoneyProp();

    // Takes `spend` from the save again.
    void OwnershipPaymentSpendUpdate();
    // Also shows it.
    void SetSpend(float paid);
    void StoreSpend();

    void StartPayment();
    void StopPayment(bool closeGemOption);
    void StopPaymentPause() { StopPayment(false); }

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int StoredSpend();
    void FastPayment();
    void CompletePayment();
    void Sell();
    void OnPaymentKilled();
    void KillPaymentTween();

    Look& CurrentLook();
    void SetPaymentPointType();
    void SetIconForPP(OwnershipType type, bool isUpgrade);
    void ShowLevel();

    Ref<OwnershipBase> ownershipBase_;
    Tween cachedPaymentTween_;
    bool paymentOnProgress_ = false;
    bool justEnabled_ = true;
};

// Whether the player is too far from a pad to go on using it.
bool HasPlayerLeft(const Component& pad);

}  // namespace mall
