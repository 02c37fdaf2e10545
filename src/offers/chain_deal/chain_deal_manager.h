// A chain of free rewards, claimed one after the other. One for each map; the chain itself belongs to the install.
//
//     Inactive -> Active -(its time is up)-> LastChance -(the player lets it go)-> Cooldown -> Active, as a new chain
//
// All times are UTC, and every change is saved at once.
#pragma once

#include <string_view>
#include <vector>

#include "engine/clock/clock_guard.h"
#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"
#include "engine/text/date_time.h"
#include "offers/chain_deal/chain_deal_slots.h"

namespace mall {

class OwnershipBase;
class RectTransform;

enum class ChainState { Inactive, Active, LastChance, Cooldown };

class ChainDealManager final : public Component {
public:
    static inline Ref<ChainDealManager> Instance;

    ChainDealConfig config;
    // On the first map, the first chain waits for this purchase. Optional.
    Ref<OwnershipBase> requiredOwnership;

    Event<ChainState> OnChainStateChanged;
    Event<int> OnSlotClaimed;

    ChainState GetCurrentState() const { return currentState_; }
    bool IsActive() const { return currentState_ == ChainState::Active; }
    bool IsLastChance() const { return currentState_ == ChainState::LastChance; }
    bool IsInteractive() const { return IsActive() || IsLastChance(); }
    int GetCurrentChainId() const { return currentChainId_; }
    double GetSecondsRemainingInActive() const;
    double GetSecondsRemainingInCooldown() const;

    // The next ones to claim. The chain ends at the first index that has no slot.
    ChainDealSlots GetVisibleUnclaimedSlots(int count) const;
    bool HasClaimableSlot() const;
    // What a slot of a currency pays now, on this map.
    static int PayoutOf(const ChainDealSlotData& slot);

    // The reward's icons fly from the rectangle.
    bool TryClaimSlot(int slotIndex, Ref<RectTransform> flySourceRect);
    void ConfirmCloseLastChance();

    // ---- Whether the panel opens by itself as the map starts, which other popups wait to hear.
    static inline PerRun<Event<>> OnSessionStartDecisionResolved;
    bool SessionStartDecisionResolved = false;
    bool WillShowSessionStartAutoPopup = false;
    void MarkSessionStartDecisionResolved();
    static Routine WaitForSessionStartDecision(float timeoutSeconds);

    void OnCreate() override;
    void OnEnable() override;
    void Start() override { StartRoutine(StartUp()); }
    void Update() override;
    void OnDisable() override;

private:
    Routine StartUp();
    bool IsSwitchedOff() const;
    void Restore();

    bool AwaitsFirstChain() const;
    bool IsRequiredOwnershipUnlocked() const;
    bool IsDayGatePassed() const;
    void TryFirstLaunchActivation();
    void OnTriggerOwnershipBought();
    // Now if the day gate is passed, and otherwise as soon as it is; the texts are what the log says of each.
    void StartFirstChainOnceDue(std::string_view starting, std::string_view deferring);
    void WaitForDayGate();
    Routine StartFirstChainAtDayGate();

    DateTime ExpiresAt() const;
    DateTime NextChainStartsAt() const;
    TimeSpan ActiveSpan() const;
    // The end of what runs now, the chain or the rest after it, and its whole span.
    DateTime PhaseEnd() const;
    TimeSpan PhaseSpan() const;
    void StorePhaseEnd(DateTime end);
    void GuardStoredTimes();
    void StartNewChain();
    void SetState(ChainState state);

    const ChainDealSlotData* FindSlot(int slotIndex) const;
    bool IsClaimed(int slotIndex) const;
    static void Deliver(const ChainDealSlotData& slot, Ref<RectTransform> flySourceRect);

    void QueuePopup(Routine popup);
    Routine ShowOpeningPopup(int chainId);
    Routine ShowLastChancePopup(int chainId);

    ChainDealSlots loadedSlots_;
    ChainState currentState_ = ChainState::Inactive;
    DateTime chainStartTimeUtc_, nextChainStartTimeUtc_;  // the earliest date while unset
    // The clock guard keeps the chain and the rest as one time, so that a chain and the rest after it, once taken
    // under one clock, are waited for whole under every other.
    GuardedTime guardedEnd_{"ChainDealEnd", GuardedPays::EachPeriod, [this](DateTime end) { StorePhaseEnd(end); }};
    // The first chain's day, counted from the install date.
    mutable GuardedTime dayGate_{"InstallDate", GuardedPays::Once};
    int currentChainId_ = 0;
    int cycleCount_ = 0;  // short cooldowns since the last long one
    bool initialized_ = false;
    RoutineHandle dayGateWait_, pendingPopup_;
};

}  // namespace mall
