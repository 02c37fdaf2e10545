/*
 * Runs one small state machine per rung (Idle, Loading, Ready) and tops up the loads whenever one
 * of them moves. Fill is the hub: the start, a loaded ad, a failure, a closed ad and the end of a
 * back-off all lead there, and it hands free slots to idle rungs from the highest floor down.
 * Results come back by unit id and are given a revenue per impression, by which Candidates ranks
 * the ready rungs against the base unit. Generation counters turn overtaken timers into no-ops.
 * Paid impressions feed a separate stored history, from which AnchorEcpm takes its mean.
 */
#include "kit/ads/ladder/ad_ladder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "kit/ads/ladder/cross_format_choice.h"
#include "kit/runtime/key_value_store.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_scheduler.h"

namespace mall::kit {
namespace {

// Floors and the paid history are in eCPM, load revenues in dollars per impression: a floor of 5
// compares with a revenue of 0.005.
constexpr double kImpressionsPerEcpm = 1000;
constexpr double kShortestRetryWaitSeconds = 1;

// NaN needs its own answer because std::clamp would hand it back unchanged; infinities end at the
// nearer bound.
float ClampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// Zero is a valid floor; negative, infinite and NaN floors are not.
bool IsValidFloor(float floor) { return std::isfinite(floor) && floor >= 0; }

}  // namespace

// Out-of-range numbers move to the nearest bound instead of being refused: a rung timeout of 1
// becomes 5, while NaN becomes the default 30.
AdLadderSettings AdLadderSettings::From(const AdLadderConfig& config) {
    const AdLadderSettings defaults;
    return {
        .WindowUp = std::clamp(config.windowUp, 0, 10),
        .WindowDown = std::clamp(config.windowDown, 0, 10),
        .RungTimeoutSeconds = ClampOr(config.rungTimeoutSeconds, 5, 120, defaults.RungTimeoutSeconds),
        .BackoffMaxSeconds = ClampOr(config.backoffMaxSeconds, 2, 600, defaults.BackoffMaxSeconds),
        .AnchorHistory = std::clamp(config.anchorHistory, 1, 20),
        .StartFloor = IsValidFloor(config.startFloor) ? config.startFloor : 0,
    };
}

// The initializers build on each other in the order the header declares the members: rungs_ needs
// baseUnitId_, progress_ needs the size of rungs_, and storeKey_ needs format_. Reordering the
// declarations would break this.
AdLadder::AdLadder(std::string format, std::span<const AdLadderRung> rungs, std::string baseUnitId,
                   const AdLadderSettings& settings, IAdLadderUnits& units, IZavScheduler& scheduler,
                   IZavKeyValueStore& store, std::function<double()> now)
    : format_(format.empty() ? "unknown" : std::move(format)),
      baseUnitId_(std::move(baseUnitId)),
      rungs_(Sanitize(rungs, baseUnitId_)),
      progress_(rungs_.size()),
      settings_(settings),
      units_(units),
      scheduler_(scheduler),
      store_(store),
      now_(std::move(now)),
      storeKey_(std::string(StoreKeyPrefix) + format_) {
    LoadHistory();
}

// Later lookups by unit id count on what this ensures: ids are trimmed, non-empty, unique and
// different from the base unit.
std::vector<AdLadderRung> AdLadder::Sanitize(std::span<const AdLadderRung> rungs, std::string_view baseUnitId) {
    const std::string base = Trim(baseUnitId);
    std::vector<AdLadderRung> kept;
    for (const AdLadderRung& rung : rungs) {
        std::string id = Trim(rung.id);
        // Of two usable entries with one id the first in the configuration stays, whatever their
        // floors.
        const bool taken = id == base || std::ranges::count(kept, id, &AdLadderRung::id) > 0;
        if (id.empty() || taken || !IsValidFloor(rung.floor)) continue;
        // With a descending list, upper_bound lands behind equal floors, so twins keep their
        // configured order. Into 10, 5, 5 a new 7 goes second and a new 5 goes last.
        const auto afterItsEquals = std::ranges::upper_bound(kept, rung.floor, std::greater{}, &AdLadderRung::floor);
        kept.insert(afterItsEquals, {std::move(id), rung.floor});
    }
    return kept;
}

// ---- Loading

void AdLadder::Start() {
    // Without rungs started_ stays false, so Fill keeps returning early.
    if (started_ || rungs_.empty()) return;
    started_ = true;
    KitLog::Info("AdLadder({0}): {1} rung(s) load in parallel, up to {2} at a time, beside the base unit", format_,
                 RungCount(), MaxParallelLoads);
    Fill();
}

// Gives the free load slots to the highest idle rungs, and comes back when the next back-off ends.
void AdLadder::Fill() {
    if (!started_) return;
    // Retires the retry timer of the previous pass, so that at most one of them still acts.
    const int generation = ++fillGen_;
    const double now = now_();

    std::optional<double> nextRetry;
    std::vector<int> due;
    for (int rung = 0; rung < RungCount(); ++rung) {
        Progress& progress = progress_[rung];
        if (progress.state != RungState::Idle) continue;
        if (progress.retryAt > now) {
            nextRetry = std::min(nextRetry.value_or(progress.retryAt), progress.retryAt);
        } else if (LoadingCount() < MaxParallelLoads) {
            // Marked at once so that LoadingCount sees it on the next turn. With five due rungs
            // and nothing loading, 0, 1 and 2 are taken; 3 and 4 need no timer, as the next result
            // calls Fill again.
            progress.state = RungState::Loading;
            due.push_back(rung);
        }
    }

    if (nextRetry) {
        After(std::max(kShortestRetryWaitSeconds, *nextRetry - now), [this, generation] {
            if (generation == fillGen_) Fill();
        });
    }
    // Requests go out last, when states and timer are settled, because a unit that answers inside
    // Load re-enters Fill.
    for (const int rung : due) Request(rung);
}

void AdLadder::Request(int rung) {
    // A result may have come in for this rung since Fill marked it, during the request for another
    // one.
    if (progress_[rung].state != RungState::Loading) return;
    const int generation = ++progress_[rung].generation;
    const std::string_view role = RoleOf(rung);
    KitLog::Info("AdLadder({0}): parallel load start rung {1} (unit {2}, floor {3}{4}), {5}/{6} loading", format_, rung,
                 rungs_[rung].id, FloorOf(rung), role.empty() ? "" : Format(", {0}", role), LoadingCount(),
                 MaxParallelLoads);
    After(settings_.RungTimeoutSeconds, [this, rung, generation] { CheckTimeout(rung, generation); });
    units_.Load(rungs_[rung].id);
}

void AdLadder::CheckTimeout(int rung, int generation) {
    // The state alone is not enough, as the rung may be loading again. A load of generation 1 that
    // fails moves it to 2 and the next load to 3, so the first timer finds a mismatch.
    if (progress_[rung].generation != generation || progress_[rung].state != RungState::Loading) return;
    KitLog::Info("AdLadder({0}): rung {1} timed out after {2} s", format_, rung, settings_.RungTimeoutSeconds);
    Fail(rung, "timeout");
}

// The rung's state is not a condition: an ad that arrives after its time-out is still taken.
void AdLadder::OnLoaded(std::string_view unitId, double revenue) {
    const int rung = RungIndexOf(unitId);
    if (rung < 0) return;

    // Must precede the rebuild of progress below, which carries over the belowFloor flag that this
    // call may set.
    const LoadRevenue worth = Appraise(rung, revenue);
    Progress& progress = progress_[rung];
    if (progress.state == RungState::Ready) {
        KitLog::Info(
            "AdLadder({0}): rung {1} (unit {2}) reloaded by MAX after {3:0} s ready (expired ad), load revenue {4}",
            format_, rung, unitId, now_() - progress.readyAt, worth.value);
    } else {
        const char* guess =
            progress.belowFloor ? " (unknown, counted as 0: rung fills below its floor)" : " (unknown, floor used)";
        KitLog::Info("AdLadder({0}): holding rung {1} (floor {2}), load revenue {3}{4}", format_, rung, FloorOf(rung),
                     worth.value, worth.known ? "" : guess);
    }
    // Fields not named here return to their defaults, so failures, back-off and last error are
    // forgotten. The higher generation disarms the pending time-out.
    progress = {.state = RungState::Ready,
                .generation = progress.generation + 1,
                .readyAt = now_(),
                .revenue = worth,
                .belowFloor = progress.belowFloor};
    Fill();
}

// A load without a revenue is taken at its floor, until the rung has once been caught filling below it.
LoadRevenue AdLadder::Appraise(int rung, double reported) {
    bool& belowFloor = progress_[rung].belowFloor;
    const double floorRevenue = FloorOf(rung) / kImpressionsPerEcpm;
    // For a floor of 8 the guess is 0.008, or 0 once belowFloor is set.
    if (!CrossFormatChoice::IsKnown(reported)) return {.value = belowFloor ? 0 : floorRevenue, .known = false};

    // A floor of 10 means 0.01 per impression, so 0.0095 passes and 0.008 is caught. The exchange
    // limits the log to the first catch; the flag then stays for the ladder's lifetime.
    if (reported < floorRevenue * BelowFloorTolerance && !std::exchange(belowFloor, true)) {
        KitLog::Info(
            "AdLadder({0}): rung {1} (unit {2}) filled at eCPM {3:0.##}, below its config floor {4} (no MAX floor for "
            "this user's country?); unknown revenues on this rung count as 0 this launch, not the floor.",
            format_, rung, rungs_[rung].id, reported * kImpressionsPerEcpm, FloorOf(rung));
    }
    return {.value = reported, .known = true};
}

void AdLadder::OnLoadFailed(std::string_view unitId, std::string_view error) {
    // Covers foreign units too, since ProgressOf reports them as Idle, and keeps a failure that
    // follows the time-out from counting twice.
    if (ProgressOf(unitId).state == RungState::Idle) return;
    Fail(RungIndexOf(unitId), error.empty() ? "load failed" : error);
}

// Failures and back-off are left alone; loading had cleared them, so the rung can reload at once.
void AdLadder::OnClosed(std::string_view unitId) {
    if (IsLoaded(unitId)) Release(RungIndexOf(unitId));
}

void AdLadder::Fail(int rung, std::string_view error) {
    Progress& progress = progress_[rung];
    progress.lastError = error;
    progress.failures = std::min(progress.failures + 1, MaxFailureCount);
    // Waits double from 2 s: 4, 8, 16, 32, then 64 from the sixth failure on under the default
    // cap. This must be set before Release, whose Fill would otherwise take the rung again
    // immediately.
    progress.retryAt = now_() + std::min<double>(std::exp2(progress.failures), settings_.BackoffMaxSeconds);
    Release(rung);
}

void AdLadder::Release(int rung) {
    Progress& progress = progress_[rung];
    ++progress.generation;
    progress.state = RungState::Idle;
    progress.revenue = {};
    Fill();
}

// The actions capture a bare this, so every timer of the ladder has to pass through this guard.
void AdLadder::After(double seconds, std::function<void()> action) {
    scheduler_.After(static_cast<float>(seconds), lifetime_.Guard(std::move(action)));
}

// ---- Choosing

std::vector<AdLadderCandidate> AdLadder::Candidates(bool baseReady, double baseLoadRevenue) const {
    std::vector<AdLadderCandidate> candidates;
    for (int rung = 0; rung < RungCount(); ++rung) {
        const Progress& progress = progress_[rung];
        // The SDK must agree with the recorded state. HeldIndex goes by the state alone, so it may
        // name a rung that is left out here.
        if (progress.state == RungState::Ready && units_.IsReady(rungs_[rung].id)) {
            candidates.push_back({rungs_[rung].id, rung, progress.revenue.value, progress.revenue.known});
        }
    }
    if (baseReady)
        candidates.push_back({baseUnitId_, -1, baseLoadRevenue, CrossFormatChoice::IsKnown(baseLoadRevenue)});
    std::ranges::sort(candidates, Ranks);
    return candidates;
}

// Empty both when nothing is ready and when the base unit ranks first.
std::optional<std::string> AdLadder::PickBest(bool baseReady, double baseLoadRevenue) const {
    const auto candidates = Candidates(baseReady, baseLoadRevenue);
    if (candidates.empty() || candidates.front().IsBase()) return std::nullopt;
    return candidates.front().UnitId;
}

bool AdLadder::Ranks(const AdLadderCandidate& x, const AdLadderCandidate& y) {
    const auto worth = [](const AdLadderCandidate& candidate) {
        // NaN compares false with everything, which would break the strict ordering that sort
        // requires, so it ranks last.
        return std::isnan(candidate.Revenue) ? -std::numeric_limits<double>::infinity() : candidate.Revenue;
    };
    if (worth(x) != worth(y)) return worth(x) > worth(y);
    // At equal revenue a rung goes before the base unit, and then the higher rung before the
    // lower. Whether a revenue is known plays no part.
    if (x.IsBase() != y.IsBase()) return y.IsBase();
    return x.Rung < y.Rung;
}

// ---- Paid history

void AdLadder::RecordImpression(double revenueUsd) {
    // Written as a negation so that NaN is refused as well. An accepted 0.012 is stored as eCPM
    // 12.
    if (!(revenueUsd > 0 && revenueUsd <= MaxRevenuePerImpression)) return;
    history_.push_back(revenueUsd * kImpressionsPerEcpm);
    TrimHistory();
    store_.SetString(storeKey_, Join(",", history_));
    store_.Save();
}

void AdLadder::LoadHistory() {
    for (const std::string& piece : Split(store_.GetString(storeKey_, ""), ',')) {
        const double ecpm = ParseDouble(piece).value_or(0);
        // The same limits as in RecordImpression, here in eCPM; pieces that do not parse count as
        // 0 and drop out.
        if (ecpm > 0 && ecpm <= MaxRevenuePerImpression * kImpressionsPerEcpm) history_.push_back(ecpm);
    }
    TrimHistory();
}

void AdLadder::TrimHistory() {
    // Signed sizes let a short history give a negative excess. Five entries with a limit of 3 lose
    // the oldest two.
    const auto excess = std::ssize(history_) - std::max(1, settings_.AnchorHistory);
    if (excess > 0) history_.erase(history_.begin(), history_.begin() + excess);
}

double AdLadder::AnchorEcpm() const {
    if (history_.empty()) return -1;
    // The 0.0 makes the sum a double; an integer 0 would cut off the fractions. Entries are all
    // positive, so -1 cannot be a mean.
    return std::accumulate(history_.begin(), history_.end(), 0.0) / static_cast<double>(history_.size());
}

// ---- Queries

int AdLadder::RungIndexOf(std::string_view unitId) const {
    const auto found = std::ranges::find(rungs_, unitId, &AdLadderRung::id);
    return found == rungs_.end() ? -1 : static_cast<int>(found - rungs_.begin());
}

// Other units get a shared blank record, so the public queries answer Idle, 0 and unknown for
// them.
const AdLadder::Progress& AdLadder::ProgressOf(std::string_view unitId) const {
    static const Progress notARung;
    const int rung = RungIndexOf(unitId);
    return rung < 0 ? notARung : progress_[rung];
}

std::string AdLadder::Describe(std::string_view unitId) const {
    if (Owns(unitId)) return Format("rung {0}", RungIndexOf(unitId));
    return unitId == baseUnitId_ ? "base" : "other";
}

float AdLadder::FloorOf(int rung) const { return rung >= 0 && rung < RungCount() ? rungs_[rung].floor : 0; }

std::string_view AdLadder::RoleOf(int rung) const {
    if (rung < 0 || rung >= RungCount()) return "";
    // Twins are tested first and so hide top and low: floors 10, 5, 5, 2 give top, twin, twin,
    // low. A single rung is top.
    if (std::ranges::count(rungs_, FloorOf(rung), &AdLadderRung::floor) > 1) return "twin";
    if (rung == 0) return "top";
    return rung == RungCount() - 1 ? "low" : "";
}

int AdLadder::LoadingCount() const {
    return static_cast<int>(std::ranges::count(progress_, RungState::Loading, &Progress::state));
}

int AdLadder::HeldIndex() const {
    int held = -1;
    for (int rung = 0; rung < RungCount(); ++rung) {
        if (progress_[rung].state != RungState::Ready) continue;
        // The strict comparison leaves a tie with the higher rung, as Ranks does.
        if (held < 0 || progress_[rung].revenue.value > progress_[held].revenue.value) held = rung;
    }
    return held;
}

std::string AdLadder::HeldUnitId() const {
    const int held = HeldIndex();
    // The empty id matches no rung, because Sanitize drops empty ones; HeldRevenue relies on that
    // to return 0.
    return held < 0 ? "" : rungs_[held].id;
}

std::string_view AdLadder::StateName(const Progress& progress) const {
    if (progress.state == RungState::Loading) return "loading";
    if (progress.state == RungState::Ready) return "ready";
    // Back-off is not a stored state but an Idle rung whose retry time lies ahead.
    return progress.retryAt > now_() ? "backoff" : "idle";
}

std::vector<AdLadderRungStatus> AdLadder::RungStatuses() const {
    std::vector<AdLadderRungStatus> statuses;
    for (int rung = 0; rung < RungCount(); ++rung) {
        const Progress& progress = progress_[rung];
        statuses.push_back({
            .Index = rung,
            .UnitId = rungs_[rung].id,
            .Floor = FloorOf(rung),
            .Role = std::string(RoleOf(rung)),
            .State = std::string(StateName(progress)),
            .LoadRevenue = progress.revenue.value,
            .LoadRevenueKnown = progress.revenue.known,
            .ReadySeconds = progress.state == RungState::Ready ? std::max(0.0, now_() - progress.readyAt) : 0,
            .Failures = progress.failures,
            .LastError = progress.lastError,
        });
    }
    return statuses;
}

}  // namespace mall::kit
