/*
 * Runs a repeating offer: a chain of reward slots is open for a set time, then waits as a last
 * chance until it is closed, then rests until the next chain. Start-up waits for the services,
 * loads the slots and restores the stored times; from then on the frame update moves the state by
 * the wall clock. The phase follows from which time is set, the chain's start or the next chain's
 * start, and the latter wins if both are. Claims are stored under the chain's number, which only
 * grows, so a new chain begins with none. The first chain also waits for an ownership and for days
 * since install.
 */
#include "offers/chain_deal/chain_deal_manager.h"

#include <algorithm>

#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/wall_clock.h"
#include "offers/patience.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/hud/ui_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

constexpr double kStartUpPatienceSeconds = 20;
// The first chain may thus open up to a minute after its day gate passes.
constexpr double kDayGateCheckSeconds = 60;
constexpr int kLongestChain = 10'000;
// An earlier launch may have had a longer list of slots than this one, so more claims are deleted than can be there.
constexpr int kFewestClaimsDeleted = 500;
// 30 slots would make 300, so the floor of 500 holds; 60 slots make 600.
constexpr int kClaimsDeletedPerSlot = 10;
// What the clock guard knew the end of the running chain, or of the rest, by before.
constexpr std::string_view kFormerGuardedEnds[] = {"ChainDealStartTime", "ChainDealNextStartTime"};

void Report(LogLevel level, std::string_view pattern, const auto&... args) {
    Log::Write(level, "[ChainDeal] " + Format(pattern, args...));
}
void Note(std::string_view pattern, const auto&... args) { Report(LogLevel::Info, pattern, args...); }
void Warn(std::string_view pattern, const auto&... args) { Report(LogLevel::Warning, pattern, args...); }

bool IsSet(DateTime time) { return time != DateTime::MinValue(); }
double SecondsUntil(DateTime time) { return std::max((time - WallClock::UtcNow()).TotalSeconds(), 0.0); }
bool ArePopupsReady() { return PopupManager::instance && PopupManager::instance->popupManagerReady; }

void GiveRide(float minutes) {
    const Ref<BoosterManager> boosters = BoosterManager::instance;
    if (!boosters || !boosters->CurrentBooster) return Warn("Booster reward — no current booster available.");
    // The amount is in minutes and the booster takes seconds: 2.5 gives 150. A negative amount
    // counts as 0.
    boosters->CurrentBooster->buyBooster(std::max(minutes * 60, 0.0f), true, true);
}

}  // namespace

void ChainDealManager::OnCreate() {
    // The first manager stays; a later one removes its own node.
    if (Instance) return Destroy(node());
    Instance = this;
}

void ChainDealManager::OnEnable() {
    if (requiredOwnership) requiredOwnership->OnOwnershipBought.Add(this, &ChainDealManager::OnTriggerOwnershipBought);
}

void ChainDealManager::OnDisable() {
    if (requiredOwnership) requiredOwnership->OnOwnershipBought.RemoveAll(this);
}

// ---- Starting up

Routine ChainDealManager::StartUp() {
    co_await WaitUntilAtMost(kStartUpPatienceSeconds, [] { return CurrencyManager::instance; });
    if (!requiredOwnership) Note("No requiredOwnership wired up — running in non-first-map mode (gate auto-passes).");

    // When this wait runs out the feature counts as switched on; only a value that has arrived can
    // switch it off.
    co_await WaitUntilAtMost(kStartUpPatienceSeconds, VezoRazuvuDurezi::IsReady);
    if (!VezoRazuvuDurezi::IsReady()) {
        Warn("RemoteConfig not activated after timeout — proceeding with feature enabled (build default).");
    } else if (IsSwitchedOff()) {
        Note("Feature disabled by remote config (key='{0}') — manager will deactivate.", config.remoteConfigEnableKey);
        // Marked before the node is switched off, so that whoever waits for the decision is let go
        // even if this routine ends with the node.
        MarkSessionStartDecisionResolved();
        co_return node().SetActive(false);
    }

    loadedSlots_ = config.LoadSlots();
    // Must come before the first-launch check below, which does nothing until this is set.
    initialized_ = true;
    Restore();
    TryFirstLaunchActivation();
    if (IsLastChance()) QueuePopup(ShowLastChancePopup(currentChainId_));

    Note("Initialized. State={0}, ChainId={1}, CycleCount={2}, Slots={3}", currentState_, currentChainId_, cycleCount_,
         loadedSlots_.size());
    // Comes after everything above that may queue a popup, so that the flag for a session-start
    // popup is settled when the event is raised.
    MarkSessionStartDecisionResolved();
}

bool ChainDealManager::IsSwitchedOff() const {
    return !config.remoteConfigEnableKey.empty() && !VezoRazuvuDurezi::GetBoolFrozen(config.remoteConfigEnableKey);
}

// However long the game was closed, this goes one step at most: a last chance waits for the player.
void ChainDealManager::Restore() {
    currentChainId_ = SaveManager::LoadChainDealCurrentId();
    chainStartTimeUtc_ = SaveManager::LoadChainDealStartTime();
    nextChainStartTimeUtc_ = SaveManager::LoadChainDealNextStartTime();
    cycleCount_ = SaveManager::LoadChainDealCycleCount();
    // The guard's earlier records take its present name before the guard first reads the stored
    // times.
    for (const std::string_view former : kFormerGuardedEnds) ClockGuard::Rename(former, guardedEnd_.Name());
    GuardStoredTimes();

    const DateTime now = WallClock::UtcNow();
    // The next start is asked first, since a run cut off between two saves can leave both times
    // stored. With neither stored the state stays Inactive.
    if (IsSet(nextChainStartTimeUtc_)) {
        if (now < NextChainStartsAt()) return SetState(ChainState::Cooldown);
        Note("Cooldown completed during offline — starting next chain.");
        StartNewChain();
    } else if (IsSet(chainStartTimeUtc_)) {
        // A chain of 60 minutes begun at 10:00 is active at 10:59, and a last chance from 11:00
        // on, be it a minute or a week later.
        SetState(now < ExpiresAt() ? ChainState::Active : ChainState::LastChance);
    }
}

// ---- The first chain

bool ChainDealManager::AwaitsFirstChain() const {
    // The number never goes back to 0, so this holds only until the first chain has started.
    return initialized_ && currentChainId_ == 0 && currentState_ == ChainState::Inactive;
}

bool ChainDealManager::IsRequiredOwnershipUnlocked() const {
    // A later map or a prestige passes without the ownership, and so does a manager that has none
    // wired up.
    return !requiredOwnership || SaveManager::GetCurrentMapIndex() > 0 || SaveManager::GetPrestigeCount() > 0 ||
           SaveManager::LoadOwnership(requiredOwnership->GetOwnershipID()) > 0;
}

// An install date stored under a clock since set back far counts from today.
bool ChainDealManager::IsDayGatePassed() const {
    const TimeSpan gate = TimeSpan::FromDays(config.firstChainMinDaysSinceInstall);
    const DateTime today = WallClock::Today();
    // Whole dates are compared: with a gate of 2 days, an install late on the 3rd passes as soon
    // as the 5th begins. A gate of 0 passes on the day of install.
    return dayGate_.Read(SaveManager::GetInstallDate().Date() + gate, today, gate) <= today;
}

void ChainDealManager::TryFirstLaunchActivation() {
    if (!AwaitsFirstChain() || !IsRequiredOwnershipUnlocked()) return;
    StartFirstChainOnceDue(
        "First-launch activation — ownership already owned, starting first chain.",
        "First-launch activation deferred — daysSinceInstall={0} < firstChainMinDaysSinceInstall={1}.");
}

void ChainDealManager::OnTriggerOwnershipBought() {
    // The purchase itself is the proof of ownership here, so only the day gate is left to check.
    if (!AwaitsFirstChain()) return;
    StartFirstChainOnceDue(
        "Trigger ownership bought — starting first chain.",
        "Trigger ownership bought, but first-chain day gate not yet passed (daysSinceInstall={0} < {1}). Deferring.");
}

// `deferring` is given the days since install and the days the gate asks for.
void ChainDealManager::StartFirstChainOnceDue(std::string_view starting, std::string_view deferring) {
    if (IsDayGatePassed()) {
        Note(starting);
        return StartNewChain();
    }
    Note(deferring, SaveManager::GetDaysSinceInstall(), config.firstChainMinDaysSinceInstall);
    WaitForDayGate();
}

void ChainDealManager::WaitForDayGate() {
    // The launch and the purchase can both defer the chain; one wait serves both.
    if (!dayGateWait_.IsRunning()) dayGateWait_ = StartRoutine(StartFirstChainAtDayGate());
}

Routine ChainDealManager::StartFirstChainAtDayGate() {
    while (!IsDayGatePassed()) co_await WaitRealSeconds(kDayGateCheckSeconds);
    // Asked again, as the wait may have been long and a chain may have started meanwhile.
    if (!AwaitsFirstChain() || !IsRequiredOwnershipUnlocked()) co_return;
    Note("First-chain day gate passed — starting first chain.");
    StartNewChain();
}

// ---- The cycle

DateTime ChainDealManager::ExpiresAt() const { return chainStartTimeUtc_ + ActiveSpan(); }

DateTime ChainDealManager::NextChainStartsAt() const { return nextChainStartTimeUtc_; }

TimeSpan ChainDealManager::ActiveSpan() const { return TimeSpan::FromMinutes(config.activeDurationMinutes); }

DateTime ChainDealManager::PhaseEnd() const {
    return IsSet(nextChainStartTimeUtc_) ? NextChainStartsAt() : ExpiresAt();
}

// Only a long rest leaves the count of rests at 0.
TimeSpan ChainDealManager::PhaseSpan() const {
    if (!IsSet(nextChainStartTimeUtc_)) return ActiveSpan();
    return TimeSpan::FromMinutes(cycleCount_ == 0 ? config.longCooldownMinutes : config.cooldownMinutes);
}

// The reverse of PhaseEnd. For a chain only the start is stored, so it is shifted: an end at 12:00
// with an active span of 60 minutes stores 11:00.
void ChainDealManager::StorePhaseEnd(DateTime end) {
    if (IsSet(nextChainStartTimeUtc_)) {
        nextChainStartTimeUtc_ = end;
        SaveManager::SaveChainDealNextStartTime(end);
    } else {
        chainStartTimeUtc_ = end - ActiveSpan();
        SaveManager::SaveChainDealStartTime(chainStartTimeUtc_);
    }
}

// A chain or a rest stored under a clock since set back far is laid a whole one from now, and stored so; a clock set
// back less only lengthens it.
void ChainDealManager::GuardStoredTimes() {
    // With neither time set there is no phase, and its end would be reckoned from the minimum
    // date.
    if (IsSet(nextChainStartTimeUtc_) || IsSet(chainStartTimeUtc_)) {
        guardedEnd_.Read(PhaseEnd(), WallClock::UtcNow(), PhaseSpan());
    }
}

double ChainDealManager::GetSecondsRemainingInActive() const { return IsActive() ? SecondsUntil(ExpiresAt()) : 0; }

double ChainDealManager::GetSecondsRemainingInCooldown() const {
    return currentState_ == ChainState::Cooldown ? SecondsUntil(NextChainStartsAt()) : 0;
}

void ChainDealManager::Update() {
    // Inactive and LastChance have no end of their own: the one waits for the first chain's
    // conditions, the other for ConfirmCloseLastChance.
    if (!IsActive() && currentState_ != ChainState::Cooldown) return;
    // What runs out during a play counts under the clock as it stands, as at a launch.
    const DateTime now = WallClock::UtcNow();
    if (guardedEnd_.WhenRunOut(PhaseEnd(), now, PhaseSpan()) > now) return;
    if (IsActive()) {
        // The chain's start stays stored, so a relaunch finds it run out and comes back to
        // LastChance.
        SetState(ChainState::LastChance);
        Note("Active timer expired — entered LastChance.");
    } else {
        StartNewChain();
    }
}

void ChainDealManager::StartNewChain() {
    chainStartTimeUtc_ = WallClock::UtcNow();
    nextChainStartTimeUtc_ = DateTime::MinValue();
    SaveManager::SaveChainDealCurrentId(++currentChainId_);
    // Stored before the next start is cleared, so that there is no moment with neither time
    // stored.
    SaveManager::SaveChainDealStartTime(chainStartTimeUtc_);
    SaveManager::ClearChainDealNextStartTime();

    // Raised after the new number and times are in place, so that listeners read the new chain.
    SetState(ChainState::Active);
    Note("New chain started. ChainId={0}, ExpiresAt={1:O}", currentChainId_, ExpiresAt());
    if (SaveManager::LoadChainDealAutoPopupShownId() != currentChainId_) QueuePopup(ShowOpeningPopup(currentChainId_));
}

void ChainDealManager::ConfirmCloseLastChance() {
    if (!IsLastChance()) return;
    // With longCooldownEveryN at 3, the counts 0 and 1 give short rests and become 1 and 2; the
    // count 2 gives the long rest and goes back to 0. At 1 every rest is long.
    const bool isShort = cycleCount_ < config.longCooldownEveryN - 1;
    const int minutes = isShort ? config.cooldownMinutes : config.longCooldownMinutes;
    // The rest runs from the closing, not from when the chain ran out, so a long last chance takes
    // nothing off it.
    nextChainStartTimeUtc_ = WallClock::UtcNow() + TimeSpan::FromMinutes(minutes);
    chainStartTimeUtc_ = DateTime::MinValue();
    cycleCount_ = isShort ? cycleCount_ + 1 : 0;

    // The next start first: with neither time stored, no chain would ever open again.
    SaveManager::SaveChainDealNextStartTime(nextChainStartTimeUtc_);
    SaveManager::ClearChainDealStartTime();
    SaveManager::SaveChainDealCycleCount(cycleCount_);
    const int slotCount = static_cast<int>(loadedSlots_.size());
    SaveManager::DeleteChainDealClaimsForChain(currentChainId_,
                                               std::max(kFewestClaimsDeleted, kClaimsDeletedPerSlot * slotCount));

    SetState(ChainState::Cooldown);
    Note("Entered Cooldown ({0}). NextChainStart={1:O}, CycleCount={2}", isShort ? "short" : "LONG",
         nextChainStartTimeUtc_, cycleCount_);
}

void ChainDealManager::SetState(ChainState state) {
    // The state changes before the event, so a listener that asks for it gets the new one. Setting
    // the same state again raises nothing.
    const ChainState before = std::exchange(currentState_, state);
    if (before == state) return;
    Note("State: {0} → {1}", before, state);
    OnChainStateChanged.Raise(state);
}

// ---- Slots

const ChainDealSlotData* ChainDealManager::FindSlot(int slotIndex) const {
    // Looks for the slot's own number, not its position in the list. Numbers start at 1. The
    // pointer leads into loadedSlots_, and holds only while that list is left unchanged.
    const auto slot = std::ranges::find(loadedSlots_, slotIndex, &ChainDealSlotData::slotIndex);
    return slotIndex > 0 && slot != loadedSlots_.end() ? &*slot : nullptr;
}

bool ChainDealManager::IsClaimed(int slotIndex) const {
    // A number that has no slot in the present list counts as unclaimed, whatever is stored for
    // it.
    return FindSlot(slotIndex) && SaveManager::LoadChainDealSlotClaim(currentChainId_, slotIndex);
}

ChainDealSlots ChainDealManager::GetVisibleUnclaimedSlots(int count) const {
    ChainDealSlots visible;
    // Walks the numbers up from 1 and stops at the first one missing: of slots 1, 2 and 4, the
    // last is never reached. With slot 1 of 5 claimed, a count of 3 gives 2, 3 and 4.
    for (int index = 1; index <= kLongestChain && std::ssize(visible) < count && FindSlot(index); ++index) {
        if (!IsClaimed(index)) visible.push_back(*FindSlot(index));
    }
    return visible;
}

bool ChainDealManager::HasClaimableSlot() const { return IsInteractive() && !GetVisibleUnclaimedSlots(1).empty(); }

bool ChainDealManager::TryClaimSlot(int slotIndex, Ref<RectTransform> flySourceRect) {
    const ChainDealSlotData* slot = FindSlot(slotIndex);
    if (!slot) return false;
    const auto refuse = [&](std::string_view pattern) {
        Warn(pattern, slotIndex, currentState_);
        return false;
    };
    if (IsClaimed(slotIndex)) return refuse("Slot {0} already claimed — ignoring.");
    if (!IsInteractive()) return refuse("Cannot claim slot {0} — not in interactive state ({1}).");
    // Slots are claimed strictly in order: 4 is refused until 3 is claimed, and only slot 1 needs
    // no slot before it.
    if (slotIndex > 1 && !IsClaimed(slotIndex - 1))
        return refuse("Cannot claim slot {0} — previous slot not yet claimed.");

    Deliver(*slot, flySourceRect);
    SaveManager::SaveChainDealSlotClaim(currentChainId_, slotIndex, true);
    Note("Slot {0} claimed. Type={1}, Reward={2}, ChainId={3}", slotIndex, slot->type, slot->rewardKind,
         currentChainId_);
    // Raised once the claim is stored, so a listener that asks for the visible slots no longer
    // gets this one.
    OnSlotClaimed.Raise(slotIndex);
    return true;
}

int ChainDealManager::PayoutOf(const ChainDealSlotData& slot) {
    // Other kinds pay the amount itself as a count, with a negative one paying 0.
    if (slot.rewardKind != ChainRewardKind::Money) return std::max(RoundToInt(slot.amount), 0);
    if (!OwnershipManager::instance) {
        Report(LogLevel::Error, "OwnershipManager.Instance() is null — cannot compute money reward.");
        return 0;
    }
    const auto bag = static_cast<float>(OwnershipManager::instance->GetMoneyBagValue(false));
    // For money the amount is a number of bags: 2.5 with a bag of 1,200 pays 3,000. It pays at
    // least 1, even where the product rounds to 0.
    return std::max(RoundToInt(bag * slot.amount), 1);
}

void ChainDealManager::Deliver(const ChainDealSlotData& slot, Ref<RectTransform> flySourceRect) {
    if (!CurrencyManager::instance) {
        return Report(LogLevel::Error, "CurrencyManager.Instance() is null — reward not delivered.");
    }
    switch (slot.rewardKind) {
        case ChainRewardKind::Money: return UIManager::GivePrepaid(CurrencyType::Money, PayoutOf(slot), flySourceRect);
        case ChainRewardKind::Gem: return UIManager::GivePrepaid(CurrencyType::Gem, PayoutOf(slot), flySourceRect);
        case ChainRewardKind::Token: return UIManager::GivePrepaid(CurrencyType::Token, PayoutOf(slot), flySourceRect);
        case ChainRewardKind::Booster: return GiveRide(slot.amount);
    }
}

// ---- Opening the panel

void ChainDealManager::QueuePopup(Routine popup) {
    // Only popups queued before the decision count as session-start ones; a chain that opens later
    // in play leaves the flag alone.
    if (!SessionStartDecisionResolved) WillShowSessionStartAutoPopup = true;
    // One popup waits at a time, and a newer one takes the place of the older.
    pendingPopup_.Stop();
    pendingPopup_ = StartRoutine(std::move(popup));
}

Routine ChainDealManager::ShowOpeningPopup(int chainId) {
    co_await WaitUntil(ArePopupsReady);
    // The chain may have run out or been followed by another while the popups were getting ready.
    if (chainId != currentChainId_ || !IsActive() || SaveManager::LoadChainDealAutoPopupShownId() == chainId) co_return;
    // Stored per chain, so that the opening popup comes once for each, across launches too.
    SaveManager::SaveChainDealAutoPopupShownId(chainId);
    PopupManager::instance->ShowPopup(PopupType::ChainDealPanel, Priority::Medium);
    Note("Auto-popup queued for chainId={0}.", chainId);
}

Routine ChainDealManager::ShowLastChancePopup(int chainId) {
    co_await WaitUntil(ArePopupsReady);
    // Nothing is stored here, so this popup comes at each launch that finds the last chance still
    // open.
    if (chainId != currentChainId_ || !IsLastChance()) co_return;
    PopupManager::instance->ShowPopup(PopupType::ChainDealPanel, Priority::Medium);
    Note("LastChance session-start popup queued for chainId={0}.", chainId);
}

void ChainDealManager::MarkSessionStartDecisionResolved() {
    // The event is raised once; later calls end here.
    if (std::exchange(SessionStartDecisionResolved, true)) return;
    Note("Session-start decision resolved. WillShowSessionStartAutoPopup={0}", WillShowSessionStartAutoPopup);
    OnSessionStartDecisionResolved->Raise();
}

Routine ChainDealManager::WaitForSessionStartDecision(float timeoutSeconds) {
    // With no manager there is nothing to wait for, so that counts as decided. The instance is
    // looked up at each check, as it may change during the wait.
    const auto isDecided = [] { return !Instance || Instance->SessionStartDecisionResolved; };
    co_await WaitUntilAtMost(timeoutSeconds, isDecided);
    if (!isDecided()) Warn("Session-start decision timed out after {0}s.", timeoutSeconds);
}

}  // namespace mall
