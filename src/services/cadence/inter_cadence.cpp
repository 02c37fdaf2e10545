/*
 * Decides whether an interstitial may be shown now, notes when ads were shown, and steps in when
 * one fails to come. Begin hooks the ad events, hands the kit's pacer a guard and starts three
 * routines: one saves the first interstitial's clock, one starts that interstitial when no trigger
 * can, and one watches for later ones that are overdue. The event handlers write the play times
 * and counters that the guard and the watch read. Gaps are measured on Time::Now, while the watch
 * wakes by real time.
 */
#include "services/cadence/inter_cadence.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/save_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/time.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/ads/interstitial_gaps.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/zav_kit.h"
#include "services/ad_manager.h"
#include "services/cadence/cadence_log.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"

namespace mall {

namespace {

constexpr int CityMapIndex = 0;
constexpr std::string_view CityFirstInterTriggerId = "hamburgerHelper1_1";
constexpr std::string_view CityDoorPassedKey = "MapDoorPassed0";

constexpr double kClockSaveSeconds = 10;
constexpr double kCheckSeconds = 5;
constexpr double kHeartbeatSeconds = 30;
// How late an interstitial is before the watch says why, and before it steps in.
constexpr double kReportAfterSeconds = 15;
constexpr double kRescueAfterSeconds = 30;

// More than log text: CheckCadence compares the reason with it to decide whether to step in.
constexpr std::string_view kTimerStuck = "ZavKit timer stuck";

kit::InterstitialController* Pacer() { return kit::ZavKit::Interstitials(); }
kit::IAdsService* Ads() { return kit::ZavServiceProvider::Find<kit::IAdsService>(); }

bool IsInterstitialReady() { return Ads() && Ads()->IsInterstitialReady(); }
// False without a pacer as well as after the first interstitial, so the routines that ask end for
// good in either case.
bool AwaitsFirstInter() { return Pacer() && !Pacer()->FirstInterShown; }
// A remote gap that the kit's pacer refuses is refused here too, for the game's default (the shipped configuration's).
std::int64_t GapSeconds(kit::InterGap gap) {
    static PerRun<std::set<std::string>> refused;  // each is warned of once
    const std::string key(kit::RemoteKey(gap));
    const std::int64_t seconds = VezoRazuvuDurezi::GetLong(key);
    if (kit::IsSaneInterGap(gap, static_cast<double>(seconds))) return seconds;
    const std::int64_t fallback = VezoRazuvuDurezi::DefaultLong(key);
    // Only the warning is limited to once per key; the fallback is returned at each call for as
    // long as the remote value is refused.
    if (refused->insert(key).second) {
        Log::Warning("[InterCadence] remote {}={} {}; using {} instead", key, seconds, kit::WhatARefusedGapWouldDo(gap),
                     fallback);
    }
    return fallback;
}

std::int64_t InterFrequency() { return GapSeconds(kit::InterGap::Frequency); }

bool CityFirstInterTriggerOwned() { return SaveManager::LoadOwnership(CityFirstInterTriggerId, CityMapIndex) > 0; }

// Any one sign is enough, since a prestige or a passed door shows that the player got beyond the
// trigger even if it is not owned now. It feeds the status line and decides nothing.
bool CityFirstInterTriggerPassed() {
    return CityFirstInterTriggerOwned() || SaveManager::GetPrestigeCount(CityMapIndex) > 0 ||
           Prefs::GetInt(CityDoorPassedKey) == 1;
}

std::string TimerStatus() {
    if (!Pacer()) return " zavkit state n/a";
    return Format(" zavkit timerActive={0} timeTick={1:0.0} adCooldown={2:0}", Pacer()->TimerActive(),
                  Pacer()->ElapsedSeconds(), Pacer()->AdCooldown());
}

std::string FirstInterStatus() {
    return Format(" firstInterShown={0} delayedArm={1} cityHelper={2} cityPassed={3}",
                  Pacer() && Pacer()->FirstInterShown, AdManager::FirstInterDelayedArm, CityFirstInterTriggerOwned(),
                  CityFirstInterTriggerPassed());
}

std::string PopupStatus() {
    if (!PopupManager::instance) return " popup=nomgr";
    const auto& order = PopupManager::instance->popupOrderList;
    // With three popups in the list this gives the first one's type and "+2" for those behind it.
    return order.empty() ? " popup=none" : Format(" popup={0}+{1}", order.front()->popupType, order.size() - 1);
}

std::string CameraStatus() {
    if (!CameraManager::instance) return " camOrder=nomgr";
    return Format(" camOrder={0}", CameraManager::instance->cameraShowOrder.size());
}

std::string ReadyStatus() { return Format(" ready={0}", IsInterstitialReady()); }

// The status is asked for when something is wrong, so one piece that cannot be read must not cost the others.
std::string StatusPiece(std::string_view name, std::string (*read)()) {
    // Each piece, the error form included, starts with a space, so CadenceStatus can join them
    // without separators.
    try {
        return read();
    } catch (const std::exception& error) {
        return Format(" {0}=err:{1}", name, TypeName(typeid(error)));
    }
}

}  // namespace

void InterCadence::Begin() {
    if (kit::IAdsService* ads = Ads()) {
        ads->OnInterstitialDisplayed.Add(this, &InterCadence::CountInterstitial);
        ads->OnRewardedGranted.Add(this, &InterCadence::CountRewarded);
    }
    if (Pacer()) {
        // Taken before this run shows anything and cleared by CountInterstitial. It chooses the
        // wording of the held message and does not affect the holding.
        installFirstInterPending_ = !Pacer()->FirstInterShown;
        Pacer()->CanShow = [self = Ref(this)] {
            // A guard that throws answers false, so no ad is shown while the state cannot be read.
            // The rewarded check comes second: while a popup or the camera blocks, it is not
            // reached and logs nothing.
            return CadenceStep("CanShow", [&] { return InterstitialSafeToShow() && !self->InterHeldAfterRewarded(); });
        };
    }
    StartRoutine(PersistFirstInterClock());
    StartRoutine(WatchInterCadence());
    StartRoutine(StartFirstInterWhenTriggerCannotFire());
}

void InterCadence::CountInterstitial() {
    // Forgetting the reason lets the same one be logged again if the next interstitial is late
    // too.
    lastCadenceReason_.clear();
    // This also arms the watch, which does nothing until an interstitial has been displayed in
    // this run.
    lastInterPlayTime_ = Time::Now();
    rewardedSinceInter_ = 0;
    installFirstInterPending_ = false;
    CadenceLog(Format("inter displayed #{0}", ++intersDisplayed_));
}

void InterCadence::CountRewarded() {
    lastRewardedPlayTime_ = Time::Now();
    CadenceLog(Format("rewarded granted ({0} since the last inter)", ++rewardedSinceInter_));
}

// ---- Guards

bool InterCadence::PopupBlocksInterstitial() {
    // A missing manager counts as blocking, as between maps, when nothing can tell what is on
    // screen.
    return !PopupManager::instance || !PopupManager::instance->popupOrderList.empty();
}

bool InterCadence::InterstitialSafeToShow() {
    return !PopupBlocksInterstitial() && CameraManager::instance && !CameraManager::instance->IsCameraBusy();
}

// With a gap of 60 and a rewarded at 100 s of play, a call at 130 is held and logs "shows in 30
// s"; from 160 on it is let through. Without a rewarded in this run nothing is held.
bool InterCadence::InterHeldAfterRewarded() {
    if (!lastRewardedPlayTime_) return false;
    const auto gap = static_cast<double>(GapSeconds(kit::InterGap::RewardedGap));
    const double elapsed = Time::Now() - *lastRewardedPlayTime_;
    if (elapsed >= gap) return false;

    // The time of the rewarded serves as its identity: the first held call stores it and logs, and
    // later calls for the same rewarded find it equal and stay silent. The guard may be asked
    // every frame.
    if (std::exchange(interHeldForRewardedAt_, lastRewardedPlayTime_) != lastRewardedPlayTime_) {
        CadenceLog(Format("inter held after a rewarded ({0}): ",
                          installFirstInterPending_ ? "U-115, install's first inter" : "U-126") +
                   Format("rewarded {0:0} s of play ago, InterRewardedSecond={1}, shows in {2:0} s of play; ", elapsed,
                          gap, gap - elapsed) +
                   CadenceStatus(InterFrequency()));
    }
    return true;
}

// The frequency is passed in rather than read here, so the watch can replace a failed read with 0
// and still log the rest.
std::string InterCadence::CadenceStatus(std::int64_t freq) const {
    std::string status = Format("freq={0} displayed={1}", freq, intersDisplayed_);
    status += lastInterPlayTime_ ? Format(" sinceInter={0:0}s", Time::Now() - *lastInterPlayTime_) : " lastInter=none";
    status += lastRewardedPlayTime_ ? Format(" sinceRV={0:0}s rvSinceInter={1}", Time::Now() - *lastRewardedPlayTime_,
                                             rewardedSinceInter_)
                                    : " lastRV=none";
    return status + TimerStatus() + StatusPiece("firstInter", FirstInterStatus) + StatusPiece("ready", ReadyStatus) +
           StatusPiece("popup", PopupStatus) + StatusPiece("camOrder", CameraStatus) + " scene=" + Scene::ActiveName();
}

// ---- The install's first interstitial

bool InterCadence::FirstInterTriggerCannotFire() {
    // Until they are settled, the remote values may still change how it is brought.
    const kit::IRemoteConfigService* remote = VezoRazuvuDurezi::Service();
    // Waits until the session's values are frozen or the fetch has failed. Without a remote
    // service there is nothing to wait for.
    if (remote && !VezoRazuvuDurezi::IsSessionFrozen() && !remote->HasFetchFailed()) return false;

    // A running timer means that an interstitial is already being brought. Without the ownership
    // manager it cannot be known whether a trigger is pending, so the answer is no.
    if (!Pacer() || Pacer()->TimerActive() || !OwnershipManager::instance) return false;
    // Either the saved preference says the first interstitial was shown although the pacer still
    // awaits it, or no trigger is left to bring it.
    return Prefs::GetInt(kit::InterstitialController::FirstInterShownPref) == 1 ||
           !OwnershipManager::instance->FirstInterTriggerPending();
}

Routine InterCadence::PersistFirstInterClock() {
    while (true) {
        co_await WaitSeconds(kClockSaveSeconds);
        if (!AwaitsFirstInter()) co_return;
        // Nothing is saved before the remote values are frozen. After that, a game that is killed
        // loses about ten seconds of the clock at most.
        if (VezoRazuvuDurezi::IsSessionFrozen()) Pacer()->SaveState();
    }
}

Routine InterCadence::StartFirstInterWhenTriggerCannotFire() {
    std::int64_t heldFor = 0;
    while (true) {
        co_await WaitSeconds(1);
        if (!AwaitsFirstInter()) co_return;
        // Counts checks in a row, one second apart. With a first delay of 30, a single "can fire"
        // after 29 sends the count back to 0, so a state that lasts a moment, as during a map
        // change, starts nothing.
        heldFor = CadenceStep("FirstInterTriggerCannotFire", FirstInterTriggerCannotFire) ? heldFor + 1 : 0;
        if (heldFor < GapSeconds(kit::InterGap::FirstDelay)) continue;

        // If the start has no effect, a whole delay passes before the next attempt instead of one
        // each second.
        heldFor = 0;
        CadenceLog(
            "first inter can't come from a trigger (no trigger on this map, trigger owned, or save past the first "
            "inter): starting it via ZavKit.Interstitials.ShowFirstInterDelayed(); " +
            CadenceStatus(InterFrequency()));
        CadenceStep("ShowFirstInterDelayed", [] { Pacer()->ShowFirstInterDelayed(); });
    }
}

// ---- The watch

Routine InterCadence::WatchInterCadence() {
    CadenceLog("watcher started");
    double nextHeartbeat = Time::Real() + kHeartbeatSeconds;
    while (true) {
        // Real seconds, so the watch and its heartbeat go on while the time scale is 0.
        co_await WaitRealSeconds(kCheckSeconds);
        if (Time::Real() >= nextHeartbeat) {
            // Counted from now and not from the missed mark, so a long stall is followed by one
            // status line, not a burst.
            nextHeartbeat = Time::Real() + kHeartbeatSeconds;
            const std::int64_t freq = CadenceStep("freq", InterFrequency);
            try {
                CadenceLog("status " + CadenceStatus(freq));
            } catch (const std::exception& error) {
                CadenceLog(Format("status err:{0}: {1}", TypeName(typeid(error)), error.what()));
            }
        }
        CheckCadence();
    }
}

void InterCadence::CheckCadence() {
    // While the game is paused the pacer's tick may rightly stand still, so the evidence is
    // dropped rather than counted as a stuck timer.
    if (!Pacer() || !lastInterPlayTime_ || Time::Scale() == 0) {
        prevTick_.reset();
        stuckChecks_ = 0;
        return;
    }
    const auto frequency = static_cast<float>(InterFrequency());
    CheckTimer(frequency);

    // Counted from the later of the last interstitial and the last rewarded. With those at 100 and
    // 160 and the time at 250, overdue is 90; for a frequency of 60 the report starts at 75 and
    // the rescue becomes possible at 90.
    const double overdue = Time::Now() - std::max(*lastInterPlayTime_, lastRewardedPlayTime_.value_or(0));
    if (overdue < frequency + kReportAfterSeconds) return;

    const std::string reason = OverdueReason();
    // A reason is logged when it changes, not at each check five seconds apart.
    if (std::exchange(lastCadenceReason_, reason) != reason) {
        CadenceLog(Format("next inter overdue: {0:0} s of play; reason: {1}; ", overdue, reason) +
                   CadenceStatus(InterFrequency()));
    }
    // The stuck reason is given only after popups, camera, loading and the rewarded gap are ruled
    // out, so the ad is not forced over any of them. Two unhealthy checks in a row are needed, as
    // one may be chance.
    if (reason == kTimerStuck && overdue >= frequency + kRescueAfterSeconds && stuckChecks_ > 1) {
        CadenceLog("ZavKit timer stuck: showing the overdue inter via ZavKit.Interstitials.ShowInter()");
        // Reset before the call, so another attempt needs two fresh unhealthy checks.
        stuckChecks_ = 0;
        CadenceStep("ShowInter", [] { Pacer()->ShowInter(); });
    }
}

// Healthy means that the timer is active, its tick differs from the last check's, and its cooldown
// is at most a second over the frequency: for 60, 61 passes and 62 does not. After a reset
// prevTick_ is empty, which differs from any tick, so the first check counts as movement.
void InterCadence::CheckTimer(float frequency) {
    const float tick = Pacer()->ElapsedSeconds();
    const bool hasMoved = std::exchange(prevTick_, tick) != tick;
    const bool isHealthy = Pacer()->TimerActive() && hasMoved && Pacer()->AdCooldown() <= frequency + 1;
    stuckChecks_ = isHealthy ? 0 : stuckChecks_ + 1;
}

// Names the first obstacle found, in the order the guard tests them, with loading checked before
// the rewarded gap.
std::string InterCadence::OverdueReason() {
    try {
        if (PopupBlocksInterstitial()) {
            return Format("popup {0} up/queued", PopupManager::instance->popupOrderList.front()->popupType);
        }
        if (!InterstitialSafeToShow()) {
            return Format("camera show order ({0})", CameraManager::instance->cameraShowOrder.size());
        }
        if (!IsInterstitialReady()) return "no interstitial loaded";
        // Overdue time also runs from the last rewarded, so getting here still held means that the
        // rewarded gap is longer than the frequency by over 15 seconds.
        if (InterHeldAfterRewarded()) return "held after a rewarded (InterRewardedSecond > InterFrequencySecond)";
        return std::string(stuckChecks_ > 0 ? kTimerStuck : "timer");
    } catch (const std::exception& error) {  // between maps the managers are missing
        CadenceError("reason", error);
        return "error " + TypeName(typeid(error));
    }
}

}  // namespace mall
