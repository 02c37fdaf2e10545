/*
 * Runs one full-screen ad format from load to close, choosing between a base unit and optional
 * ladder rungs. Load callbacks are split by unit: a rung's go to the ladder, the others to the
 * base class. Show opens the request, and ShowUnit arms the gate and the watchdog before it calls
 * the SDK. Show callbacks then pass the watchdog first and the gate second, except revenue, which
 * is counted even when late. If no answer comes, the watchdog loop closes the request itself.
 */
#include "kit/ads/max/max_format.h"

#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/routines/waits.h"
#include "engine/time.h"
#include "kit/ads/ladder/cross_format_choice.h"
#include "kit/runtime/key_value_store.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/runtime/zav_scheduler.h"

namespace mall::kit {
namespace {

// Log words for one callback; outcomeWhenLate also serves stray ones. The table is indexed by the
// enum's number without a bounds check, so a new Callback needs its row: Reward is 3 and gives
// "not granted".
struct CallbackTexts {
    std::string_view name;
    std::string_view outcomeWhenLate;
};

// In the order of MaxFormat::Callback.
constexpr CallbackTexts kCallbackTexts[] = {
    {"displayed", "ignored"},
    {"hidden", "ignored"},
    {"display failed", "ignored"},
    {"reward", "not granted"},
    {"revenue", "revenue handled as usual, nothing else"},
};

// Gives text such as "rung 1 0.03 (floor), base 0.012", in the ladder's order. "(floor)" marks a
// rung whose load revenue is not known.
std::string DescribeCandidates(const std::vector<AdLadderCandidate>& candidates) {
    std::vector<std::string> texts;
    for (const AdLadderCandidate& candidate : candidates) {
        texts.push_back(Format("{0} {1:0.#####}{2}", candidate.IsBase() ? "base" : Format("rung {0}", candidate.Rung),
                               candidate.Revenue, candidate.Known || candidate.IsBase() ? "" : " (floor)"));
    }
    return texts.empty() ? "none" : Join(", ", texts);
}

std::string DescribeHeldRung(const AdLadder& ladder) {
    if (ladder.HeldIndex() < 0) return "none";
    return Format("rung {0}, load revenue {1:0.#####}{2}", ladder.HeldIndex(), ladder.HeldRevenue(),
                  ladder.AnyReady() ? "" : ", not ready");
}

}  // namespace

// ---- Loading

void MaxFormat::Start(std::span<const AdLadderRung> rungs, const AdLadderSettings& settings) {
    // If the base class declines to start, no handler is added and no ladder is built.
    if (!StartLoading()) return;
    baseUnit.Callbacks().OnExpiredAdReloaded.Add(this, &MaxFormat::HandleExpiredAdReloaded);
    CreateLadder(rungs, settings);
}

void MaxFormat::CreateLadder(std::span<const AdLadderRung> rungs, const AdLadderSettings& settings) {
    // The result only tells whether a usable rung is left; the ladder below is given the rungs as
    // they came.
    if (AdLadder::Sanitize(rungs, baseUnit.id).empty()) return;
    // IAdLadderUnits is a private base, so the conversion has to be made here, inside a member;
    // emplace has no access to make it.
    IAdLadderUnits& units = *this;
    ladder_.emplace(Name(), rungs, baseUnit.id, settings, units, CoroutineScheduler::Instance(),
                    PrefsKeyValueStore::Instance(), Time::Real);
    KitLog::Info("Ad ladder ({0}): {1} unit(s) beside the base unit", Name(), ladder_->RungCount());
    // Comes after ladder_ is filled, because load callbacks are routed by IsRung, which looks
    // there.
    ladder_->Start();
}

// Any load first lifts the unit's hold-out. A rung's load must not go further than the ladder, or
// its revenue would overwrite the base unit's.
void MaxFormat::HandleLoaded(const sdk::AdInfo& ad) {
    watchdog_.OnLoaded(ad.unitId);
    if (IsRung(ad.unitId)) return ladder_->OnLoaded(ad.unitId, ad.revenue.value_or(0));
    baseLoadRevenue_ = ad.revenue.value_or(0);
    FullscreenFormat::HandleLoaded(ad);
}

void MaxFormat::HandleLoadFailed(const sdk::AdError& error) {
    if (IsRung(error.unitId)) return ladder_->OnLoadFailed(error.unitId, error.code + " " + error.message);
    FullscreenFormat::HandleLoadFailed(error);
}

void MaxFormat::HandleExpiredAdReloaded(const sdk::AdInfo& ad) {
    watchdog_.OnLoaded(ad.unitId);
    if (IsRung(ad.unitId)) return ladder_->OnLoaded(ad.unitId, ad.revenue.value_or(0));
    // Only the base unit may change baseLoadRevenue_; a unit that is neither a rung nor the base
    // stops here.
    if (ad.unitId != baseUnit.id) return;
    baseLoadRevenue_ = ad.revenue.value_or(0);
    if (ladder_) {
        KitLog::Info("AdLadder({0}): base ad reloaded by MAX (expired ad), load revenue {1}", Name(), baseLoadRevenue_);
    }
}

void MaxFormat::ReloadAfterShow(const std::string& unit) {
    if (IsRung(unit)) return ladder_->OnClosed(unit);
    baseUnit.Load();
}

// ---- Choosing

std::optional<std::string> MaxFormat::PickUnit(std::string_view exclude) const {
    // Leaves out the unit that just failed, when there is one, and any unit the watchdog released
    // that has not loaded since.
    const auto isEligible = [&](const std::string& unit) { return unit != exclude && !watchdog_.IsHeldOut(unit); };
    const bool baseReady = isEligible(baseUnit.id) && baseUnit.IsReady();
    if (!ladder_) return baseReady ? std::optional(baseUnit.id) : std::nullopt;

    // The ladder's order decides, and the first eligible unit wins. With rung 2, rung 0 and base
    // in that order and rung 2 held out, rung 0 is picked.
    for (const AdLadderCandidate& candidate : ladder_->Candidates(baseReady, baseLoadRevenue_)) {
        if (isEligible(candidate.UnitId)) return candidate.UnitId;
    }
    return std::nullopt;
}

// Base and rung values face the same test. One that fails it comes back as a default LoadRevenue,
// so callers don't compare a number nobody vouched for.
LoadRevenue MaxFormat::LoadRevenueOf(const std::string& unit) const {
    const LoadRevenue revenue = IsRung(unit) ? ladder_->RevenueOf(unit) : LoadRevenue{baseLoadRevenue_, true};
    return revenue.known && CrossFormatChoice::IsKnown(revenue.value) ? revenue : LoadRevenue{};
}

// ---- Showing

void MaxFormat::Show(const std::string& unit, std::string what, Completion completion) {
    BeginRequest(std::move(completion));
    lastWhat_ = std::move(what);
    // Reset once per request and not in ShowUnit, which the failover also calls; there it would
    // allow one failover after another.
    failoverUsed_ = false;
    ShowUnit(unit);
}

void MaxFormat::ShowUnit(const std::string& unit) {
    NoteShow(unit);
    if (gate_.BeginShow(unit)) {
        KitLog::Warning("{0}: an earlier show never reported a display; its shown event was not sent", Title());
    }
    // Must come before the SDK call: it clears the unit's late mark, without which the callbacks
    // of this new show would be ignored as those of a released one.
    watchdog_.Start(unit);
    // After a failover the old loop may still be waiting for its frame, and it simply goes on with
    // the new unit. A second loop would count every frame twice and turn 15 seconds into 7.5.
    if (!watchdogLoop_.IsRunning()) watchdogLoop_ = WatchdogLoop();
    baseUnit.sdk.Show(baseUnit.format, unit, "");
}

// Needs a ladder, an open request, an unused failover and another eligible unit. False means
// nothing was shown and the failure stands.
bool MaxFormat::TryFailover(const std::string& failedUnit) {
    const auto unit = ladder_ && IsShowing() && !failoverUsed_ ? PickUnit(failedUnit) : std::nullopt;
    if (!unit) return false;

    // Set before the show, so that a second failure, however soon it is reported, finds the
    // failover used.
    failoverUsed_ = true;
    KitLog::Info("AdLadder({0}): failover to {1} (unit {2}) after display failed on {3} (unit {4})", lastWhat_,
                 ladder_->Describe(*unit), *unit, ladder_->Describe(failedUnit), failedUnit);
    ShowUnit(*unit);
    return true;
}

void MaxFormat::HandleDisplayed(const sdk::AdInfo& ad) {
    if (IgnoredByWatchdog(Callback::Displayed, ad.unitId)) return;
    watchdog_.OnDisplayed(ad.unitId);
    FullscreenFormat::HandleDisplayed(ad);
    // HandleRevenue can raise OnShown too; the gate decides which of the two callbacks does it.
    if (gate_.OnDisplayed(ad.unitId)) OnShown.Raise();
}

void MaxFormat::HandleDisplayFailed(const sdk::AdError& error) {
    if (IgnoredByWatchdog(Callback::DisplayFailed, error.unitId)) return;
    // Stopped before the base class runs, since a failover may start a new watch. An empty unit id
    // stands for the watched unit, so a later stop could end the new watch.
    watchdog_.Stop(error.unitId);
    FullscreenFormat::HandleDisplayFailed(error);
}

void MaxFormat::NoteDisplayFailed(const std::string& unit) {
    if (gate_.OnDisplayFailed(unit)) {
        KitLog::Warning("{0} display failed after its revenue callback: {1}", Title(), LostShownEvent());
    }
}

// Revenue skips IgnoredByWatchdog, so money from a late or stray callback is still reported; only
// the gate's duplicate check holds it back.
void MaxFormat::HandleRevenue(const sdk::AdInfo& ad) {
    lastRevenue = ad.revenue.value_or(0);
    if (watchdog_.IsLate(ad.unitId)) LogLate(Callback::Revenue, ad.unitId);

    const auto decision = gate_.OnRevenue(ad.unitId);
    if (decision.IsDuplicate()) {
        KitLog::Warning("Duplicate {0} revenue ignored (unit {1}, network {2}, n={3})", Name(), ad.unitId,
                        ad.networkName, decision.Count);
        return;
    }
    if (ladder_) {
        ladder_->RecordImpression(lastRevenue);
        KitLog::Info("Ad impression: {0} unit={1} ({2}) network={3} revenue={4:0.########}", Name(), ad.unitId,
                     ladder_->Describe(ad.unitId), ad.networkName, lastRevenue);
    }
    // Raised before OnShown, so listeners to the shown event find the revenue already reported.
    OnPaid.Raise(CreateAdRevenue(ad));

    if (decision.Shown == FullscreenShowGate::ShownDecision::Now) OnShown.Raise();
    if (decision.Shown == FullscreenShowGate::ShownDecision::Dropped) {
        KitLog::Warning("{0} revenue after a failed display: revenue counted, {1}", Title(), LostShownEvent());
    }
}

void MaxFormat::HandleReward(const sdk::AdInfo& ad) {
    // A reward that arrives after a release is refused here, because that request has already been
    // completed.
    if (IgnoredByWatchdog(Callback::Reward, ad.unitId)) return;
    if (gate_.TryGrantReward(ad.unitId)) return FullscreenFormat::HandleReward(ad);
    KitLog::Warning("Duplicate rewarded reward callback ignored (unit {0})", ad.unitId);
}

void MaxFormat::HandleHidden(const sdk::AdInfo& ad) {
    if (IgnoredByWatchdog(Callback::Hidden, ad.unitId)) return;
    watchdog_.Stop(ad.unitId);
    if (gate_.OnHidden(ad.unitId)) {
        KitLog::Warning("{0} hidden without a display: its impression's {1}", Title(), LostShownEvent());
    }
    FullscreenFormat::HandleHidden(ad);
}

// ---- The watchdog

Job MaxFormat::WatchdogLoop() {
    // Ends by itself once the ad is displayed, stopped or released; ShowUnit starts it again for a
    // later show.
    while (watchdog_.Counting()) {
        co_await NextFrame();
        const bool foreground = App::HasFocus() && !ZavCoroutineRunner::AppPaused();
        // Unscaled time keeps counting when the game's time scale is 0. Tick returns true once per
        // show, so the release runs once.
        if (watchdog_.Tick(Time::UnscaledDelta(), foreground)) Guarded([this] { ReleaseByWatchdog(); });
    }
}

void MaxFormat::ReleaseByWatchdog() {
    // A copy, because the watchdog's unit changes if another show starts. By now Tick has ended
    // the watch and marked the unit late and held out.
    const std::string unit = watchdog_.Unit();
    KitLog::Warning(
        "{0} watchdog: no display, hide or display failure within {1:0} s in the foreground (unit {2}, {3}, foreground "
        "{4:0.0} s); show released as a close without a display{5}",
        Title(), watchdog_.TimeoutSeconds, unit, lastWhat_, watchdog_.ForegroundSeconds(),
        IsRewardedFormat() ? Format(", completed with {0}", RewardGranted() ? "true" : "false") : "");
    if (gate_.End(unit, FullscreenShowGate::DisplayState::Ended)) {
        KitLog::Warning("{0} released by the watchdog: its impression's {1}", Title(), LostShownEvent());
    }
    // A unit that is still ready will get no new load callback to lift its hold-out, so it is
    // lifted here. Otherwise a reload is requested and its callback does that.
    if (IsReady(unit)) {
        watchdog_.OnLoaded(unit);
    } else {
        ReloadAfterShow(unit);
    }
    // Last, so that the gate is closed and the reload under way before the request is over and
    // another may begin.
    EndRequest(ShowEnd::Released);
}

// A callback that belongs to a released show, or to another unit than the one on show, must not end this request.
bool MaxFormat::IgnoredByWatchdog(Callback callback, const std::string& unit) {
    const ShowWatchdog::CallbackRoute route = watchdog_.Route(unit);
    if (route == ShowWatchdog::CallbackRoute::Current) return false;

    // A stray callback is logged and dropped without touching any marks, so the watched show keeps
    // its own time-out.
    if (route == ShowWatchdog::CallbackRoute::Stray) {
        const auto& [name, outcome] = kCallbackTexts[static_cast<int>(callback)];
        KitLog::Warning("{0} watchdog: stray {1} callback for unit {2} while the show of unit {3} is watched; {4}",
                        Title(), name, unit, watchdog_.Unit(), outcome);
        return true;
    }
    LogLate(callback, unit);
    // These two close the released show, so the unit's marks are cleared and, unless it is ready,
    // it is loaded again. A late display or reward leaves the marks in place.
    if (callback == Callback::Hidden || callback == Callback::DisplayFailed) {
        watchdog_.OnLateEnd(unit);
        if (!unit.empty() && !IsReady(unit)) ReloadAfterShow(unit);
    }
    return true;
}

// ---- Reporting

void MaxFormat::LogLate(Callback callback, const std::string& unit) const {
    const auto& [name, outcome] = kCallbackTexts[static_cast<int>(callback)];
    KitLog::Warning("{0} watchdog: late {1} callback for a released show (unit {2}); {3}", Title(), name, unit,
                    outcome);
}

std::string_view MaxFormat::LostShownEvent() const {
    return IsRewardedFormat() ? "OnRewardedShown not raised" : "interShow / inter_all not sent";
}

void MaxFormat::NoteShow(const std::string& unit) {
    // Kept even without a ladder, since FormatStatus reports it. The rest of this method only
    // writes log lines.
    lastUnit_ = unit;
    if (!ladder_) return;

    // Plain readiness, without the hold-out test in PickUnit, so the logged set can name a unit
    // that was passed over.
    const bool baseReady = baseUnit.IsReady();
    KitLog::Info("AdLadder({0}): candidate set at show: {1} -> {2} (unit {3})", lastWhat_,
                 DescribeCandidates(ladder_->Candidates(baseReady, baseLoadRevenue_)), ladder_->Describe(unit), unit);

    const std::string base = baseReady ? Format("load revenue {0:0.#####}", baseLoadRevenue_) : "not ready";
    if (const int rung = ladder_->RungIndexOf(unit); rung >= 0) {
        KitLog::Info("AdLadder({0}): show rung {1} (unit {2}, floor {3}, load revenue {4:0.#####}) over base ({5})",
                     lastWhat_, rung, unit, ladder_->FloorOf(rung), ladder_->RevenueOf(unit).value, base);
    } else {
        KitLog::Info("AdLadder({0}): show base (unit {1}, {2}); ladder holding {3}", lastWhat_, unit, base,
                     DescribeHeldRung(*ladder_));
    }
}

AdLadderFormatStatus MaxFormat::FormatStatus() const {
    AdLadderFormatStatus status{.BaseLoadRevenue = baseLoadRevenue_, .LastShownUnitId = lastUnit_};
    if (!lastUnit_.empty()) status.LastShownSource = ladder_ ? ladder_->Describe(lastUnit_) : "base";
    // Without a ladder only the base revenue and the last shown unit are filled in; the other
    // fields keep their defaults.
    if (!ladder_) return status;

    status.RungCount = ladder_->RungCount();
    status.HeldRung = ladder_->HeldIndex();
    status.HeldUnitId = ladder_->HeldUnitId();
    status.HeldFloor = ladder_->FloorOf(status.HeldRung);
    status.HeldLoadRevenue = ladder_->HeldRevenue();
    status.AnchorEcpm = ladder_->AnchorEcpm();
    status.Rungs = ladder_->RungStatuses();
    return status;
}

}  // namespace mall::kit
