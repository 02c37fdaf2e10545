// The ownerships of the running map: who is registered, how Money moves into a pad, and what a purchase sets off.
//
// Every way of buying ends in SetOwnershipUnlocked, which ignores what is owned already; so nothing is granted twice.
#pragma once

#include <functional>
#include <vector>

#include "economy/ownership/ownership_base.h"
#include "engine/tween/tween.h"

namespace mall {

class OwnershipGemOption;
class OwnershipWithOptions;

class OwnershipManager final : public Component {
public:
    using Ownerships = std::vector<Ref<OwnershipBase>>;

    static inline Ref<OwnershipManager> instance;
    static Ref<OwnershipManager> Instance() { return instance; }
    // The one that last took Money.
    static inline Ref<OwnershipBase> lastPaidOwnership;

    // A cheat: pads take their price at once.
    bool fastPaymentEnabled = false;
    Ref<OwnershipGemOption> ownershipGemOption;
    OwnershipIndexData ownershipIndexData;
    // Buying one of these brings the install's first interstitial; AdManager::FirstInterDelayedArm says which.
    Ref<OwnershipBase> interTriggerOwnership;
    Ref<OwnershipBase> interTriggerOwnershipDelayed;

    // After every saved purchase.
    Event<> OnUnlockOwnership;

    // ---- The registry, in order of registration. An ownership joins when its node is first active.

    void AddOwnership(Ref<OwnershipBase> ownership);
    void RemoveOwnership(Ref<OwnershipBase> ownership);
    const Ownerships& OwnershipList() const { return ownershipList_; }

    // The barrier that start-up waits poll: every ownership has restored itself.
    bool IsAllOwnershipsIsChecked() const;
    static bool IsCheckRequirementListDone(const Ownerships& requirements);
    void CheckAllOwnerships();

    // These two list only those whose pad is showing.
    Ownerships GetAllHelperOwnerships() const;
    Ownerships GetOwnershipsExceptHelper() const;
    Ownerships GetLowerLevelOwnerships(const OwnershipBase& ownership) const;
    int GetTotalOwnedOwnershipExpCount() const;
    // The unit that rewards scale with: the highest price on show, in hundreds and at least 100. The map remembers
    // the last answer, and with `overwriteHighest` never goes below it.
    int GetMoneyBagValue(bool overwriteHighest);

    // ---- Buying

    // Grants an ownership that has been paid for. With a choice of options it opens their panel instead,
    // which ends the purchase through SetOwnershipWithOptions.
    void SetOwnershipUnlocked(Ref<OwnershipBase> ownership);
    // The index counts from 0.
    void SetOwnershipWithOptions(Ref<OwnershipWithOptions> ownership, int selectedOptionIndex);

    // Moves whole units of Money into the pad while the player stands still. It is killed when the Money runs out.
    Tween PaymentTween(Ref<OwnershipPayment> point);
    void SpawnGemOption(Ref<OwnershipBase> ownership);
    void CloseGemOption();

    // ---- Connections. A restore applies them at once; a purchase gives each its entrance.

    void OpenOwnershipConnections(const std::vector<OwnershipConnection>& connections, bool isJustBought);
    void OpenUpgradeOwnershipConnections(const std::vector<OwnershipConnection>& connections, bool isJustBought);
    void OpenUpgradeOwnershipConnection(const OwnershipConnection& connection, bool isJustBought);

    // ---- The first interstitial

    void SetInterOwnership();
    // The trigger is armed and can still be bought.
    bool FirstInterTriggerPending() const;

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override { SetInterOwnership(); }

private:
    Ownerships Where(const std::function<bool(const OwnershipBase&)>& matches) const;

    void OfferOptions(Ref<OwnershipWithOptions> ownership);
    Job WaitForShopOptions(Ref<OwnershipWithOptions> ownership);
    void AnnouncePurchase(OwnershipBase& ownership, int optionIndex);
    Routine CheckPauseResume(Tween tween, Ref<OwnershipPayment> point);

    void OpenConnection(const OwnershipConnection& connection, bool isJustBought);
    Routine ScaleAnimationForConnectedObject(OwnershipConnection connection);
    Routine ShowWithCamera(OwnershipConnection connection);
    Routine SendPool(Ref<Node> effect);

    void InterOwnershipBought();

    Ownerships ownershipList_;
    Ref<OwnershipBase> subscribedInterTrigger_;
};

}  // namespace mall
