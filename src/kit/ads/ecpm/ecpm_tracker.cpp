/*
 * Measures what ad impressions earn and publishes it as user properties. Record feeds each
 * accepted impression into the stored record, then lets the interstitial, level, tier and cohort
 * checks react to the new totals. Cohort, first interstitial and checkpoint values are frozen
 * once, while level and tier keep following the revenue. Freezing also marks a change with the
 * refetcher, and the matching ready event is logged only when LogDueReadies hears that a fetch has
 * carried it. Boot must have loaded the record before anything is measured, so the measuring calls
 * run it themselves.
 */
#include "kit/ads/ecpm/ecpm_tracker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/strings.h"
#include "engine/text/wall_clock.h"
#include "kit/ads/ecpm/ecpm_values.h"
#include "kit/config/zav_kit_config.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

using namespace ecpm;

// Either key in the store, when there is no usable eCPM record, shows that the install is older
// than the measuring, and its first interstitial may have gone by unseen.
constexpr std::array ExistingInstallKeys = {"firebase_pseudo_id", "zav_exp_v1"};
constexpr double kSecondsPerDay = 86400;
constexpr double kHighestEcpm = MaxRevenuePerImpression * kImpressionsPerEcpm;
constexpr const char* kImpressionSource = "impression";

}  // namespace

std::unique_ptr<EcpmTracker> EcpmTracker::CreateDefault(const EcpmConfig& config) {
    return config.enabled ? std::make_unique<EcpmTracker>(OptionsFrom(config), ModuleContext::Default()) : nullptr;
}

// The refetcher keeps a reference to the member context_ and its callback captures this, so
// context_ must be constructed first and the tracker must stay at its address.
EcpmTracker::EcpmTracker(const EcpmTrackerOptions& options, ModuleContext context)
    : options_(options.Normalised()),
      context_(std::move(context)),
      refetcher_(context_,
                 [this](std::int64_t generation, const std::string& via) { LogDueReadies(generation, via); }) {}

// A start far ahead of now was recorded under a clock since set back, and that window has closed.
bool EcpmTracker::IsWindowOpen() const {
    const double length = options_.WindowDays * kSecondsPerDay;
    const DateTime now = DateTime::FromUnixSeconds(context_.clock());
    const DateTime end = DateTime::FromUnixSeconds(record_.startUnix + length);
    return now <= end && !IsTooFarAhead(end, now, TimeSpan::FromSeconds(length));
}

// Parsed back from the frozen text, so that listeners and events get the published number and not
// the exact average.
double EcpmTracker::Cohort() const { return ParseValue(CohortValue()); }

std::string EcpmTracker::InterCheckpointValue(int n) const {
    const auto checkpoint = record_.checkpoints.find(n);
    return checkpoint != record_.checkpoints.end() ? checkpoint->second : "";
}

bool EcpmTracker::IsCheckpoint(std::int64_t count) const {
    // Needs the ascending order that SanitizeCheckpoints produces.
    return std::ranges::binary_search(options_.InterCheckpoints, count);
}

// Launching

void EcpmTracker::Boot() {
    // The flag is set before the work, so a listener that calls Record while Boot freezes a cohort
    // does not start it again.
    if (std::exchange(booted_, true)) return;
    if (!Load()) StartMeasuring();
    ReassertProperties();
    CheckCohort();
    // Comes after CheckCohort because it needs a cohort, which that call may just have frozen on a
    // window that closed between launches.
    WriteLiveProperty();
    refetcher_.FlushRefetch();
}

void EcpmTracker::OnResume() {
    if (!booted_) return;
    // The window can close while the app is in the background, without an impression to trigger
    // the check.
    CheckCohort();
    refetcher_.FlushRefetch();
}

bool EcpmTracker::Load() {
    const std::optional<Json> stored = context_.ReadRecord(StoreKey);
    if (!stored) {
        if (context_.store.HasKey(StoreKey)) KitLog::Error("eCPM: {0} is corrupt; measuring starts over", StoreKey);
        return false;
    }
    record_ = EcpmRecord::FromJson(*stored, context_.clock());
    if (EcpmRecord::PredatesInterstitials(*stored)) UpgradeOldRecord();
    return true;
}

// Only a record that would have counted an interstitial, and counted nothing, proves that the first is still to come.
void EcpmTracker::UpgradeOldRecord() {
    record_.interEligible = Impressions() == 0 && options_.Formats.contains(EcpmTrackerOptions::FormatInterstitial);
    // The revenue of the counted formats is all that an old record holds, so the lifetime sum
    // starts from it.
    record_.lifetimeRevenue = RevenueUsd();
    KitLog::Info(
        record_.interEligible
            ? "eCPM: 1.9.6 record without impressions; ecpm_first_it / ecpm_it{N} start with the next interstitial"
            : "eCPM: 1.9.6 record with impressions; ecpm_first_it / ecpm_it{N} stay unset on this install");
    // The saved record now has "itOk", so the upgrade runs only once.
    Save();
}

void EcpmTracker::StartMeasuring() {
    const auto isStored = [this](const char* key) { return context_.store.HasKey(key); };
    record_ = {.startUnix = context_.clock(), .interEligible = std::ranges::none_of(ExistingInstallKeys, isStored)};
    if (!record_.interEligible) {
        KitLog::Info("eCPM: install predates eCPM measuring; ecpm_first_it / ecpm_it{N} stay unset on it");
    }
    Save();
}

void EcpmTracker::Save() const { context_.WriteRecord(StoreKey, record_.ToJson()); }

// The thresholds may have changed since the last launch, so what follows from them is worked out again.
void EcpmTracker::ReassertProperties() {
    if (HasCohort()) SetProperty(CohortPropertyName(), CohortValue());

    if (options_.FirstInter && HasFirstInter()) {
        // A first interstitial frozen while grouping was off gets its group here once a threshold
        // is set. A group already given is kept, whatever the threshold is now.
        if (GroupFirstInter()) Save();
        WriteFirstInterProperties();
    }
    if (options_.Level && !record_.levelHistory.empty()) {
        record_.TrimLevelHistory(options_.LevelHistorySize);
        RecomputeLevel();
        SetProperty(LevelProperty, Level());
    }
    for (const auto& [n, value] : record_.checkpoints) {
        // A checkpoint removed from the configuration keeps its stored value but is no longer
        // published.
        if (IsCheckpoint(n)) SetProperty(CheckpointProperty(n), value);
    }
    if (TracksTiers()) {
        RecomputeTier();
        SetProperty(RevenueTierProperty, ToText(RevenueTier()));
    }
}

void EcpmTracker::SetProperty(const std::string& name, const std::string& value) const {
    // An empty name is how the options say that a property is not written.
    if (!name.empty()) context_.SetUserProperty(name, value);
}

void EcpmTracker::WriteFirstInterProperties() const {
    SetProperty(FirstInterProperty, FirstInterValue());
    if (GroupsFirstInter()) SetProperty(FirstGroupProperty, FirstInterGroup());
}

// Written at boot only, so that audiences built on it do not shift in the middle of a session.
void EcpmTracker::WriteLiveProperty() const {
    if (Impressions() > 0 && HasCohort()) SetProperty(LivePropertyName(), FormatValue(Average()));
}

// Measuring

bool EcpmTracker::Record(std::string_view adFormat, double revenueUsd, std::string_view currency) {
    Boot();
    const std::string format = CanonicalFormat(adFormat).value_or("");
    const bool counted = options_.Formats.contains(format);
    const bool interstitial = format == EcpmTrackerOptions::FormatInterstitial;
    // Interstitials are always measured, and revenue tiers take any format, even an unknown one.
    // The result tells only whether the impression counted towards the cohort.
    if (!counted && !interstitial && !TracksTiers()) return false;
    // An empty currency is taken as dollars; other currencies are dropped, not converted.
    if (!currency.empty() && !EqualsIgnoreCase(currency, "USD")) return false;
    if (!IsPlausibleRevenue(revenueUsd)) {
        KitLog::Info("eCPM: skipped {0} impression with invalid revenue {1}", adFormat, revenueUsd);
        return false;
    }

    if (counted) record_.counted.Add(revenueUsd);
    if (TracksTiers()) record_.lifetimeRevenue += revenueUsd;
    if (interstitial) {
        record_.interstitials.Add(revenueUsd);
        record_.levelHistory.push_back(revenueUsd);
        record_.TrimLevelHistory(options_.LevelHistorySize);
    }
    // The totals are stored before any check reacts to them, so that a listener or an early exit
    // cannot lose the impression.
    Save();

    // The interstitial checks mark their changes without fetching, while freezing a cohort flushes
    // at once. Running them first lets one fetch carry everything that the same impression froze.
    if (interstitial) {
        CheckInterstitialSignals(revenueUsd);
        UpdateLevel();
    }
    UpdateTier();
    if (counted) CheckCohort();
    refetcher_.FlushRefetch();
    return counted;
}

void EcpmTracker::RecordInterstitialLoad(double revenueUsd, std::string_view revenuePrecision) {
    Boot();
    const bool priced = IsPlausibleRevenue(revenueUsd) && !EqualsIgnoreCase(revenuePrecision, "undefined");
    // A load may set the first value only while no interstitial has been counted; after that its
    // price would belong to a later one.
    if (!priced || !AwaitsFirstInter() || InterImpressions() > 0) return;
    FreezeFirstInter(revenueUsd * kImpressionsPerEcpm, "load");
    refetcher_.FlushRefetch();
}

void EcpmTracker::CheckInterstitialSignals(double revenueUsd) {
    if (!record_.interEligible) return;
    const std::int64_t count = InterImpressions();
    // Used when no load has set the value yet: a first interstitial that paid 0.02 freezes an eCPM
    // of 20. If it is missed at count 1, no later impression makes up for it.
    if (count == 1 && AwaitsFirstInter()) FreezeFirstInter(revenueUsd * kImpressionsPerEcpm, kImpressionSource);
    // The cast cannot overflow, since no checkpoint exceeds 1000.
    if (IsCheckpoint(count)) FreezeCheckpoint(static_cast<int>(count));
}

void EcpmTracker::CheckCohort() {
    // Without impressions there is no average to freeze, so a closed window waits for the first
    // one.
    if (HasCohort() || Impressions() == 0) return;
    // With a minimum of 5 and a window of 3 days, the fifth impression freezes the cohort at once;
    // an install with only 2 freezes at the first check after the window closes.
    if (Impressions() >= options_.MinImpressions) {
        FreezeCohort("threshold");
    } else if (!IsWindowOpen()) {
        FreezeCohort("window");
    }
}

void EcpmTracker::FreezeCohort(const char* reason) {
    record_.cohort = {FormatValue(Average()), context_.clock(), Impressions(), reason};
    // Marked before saving, so that the pending event is stored with the cohort. If the run ends
    // before a fetch, the event is logged after one in a later run.
    record_.cohortReady = refetcher_.MarkChanged("cohort");
    Save();
    // The property has to be set before the flush below, or the fetch could leave without it.
    SetProperty(CohortPropertyName(), CohortValue());
    KitLog::Info("eCPM cohort frozen: {0}={1} ({2} impressions, {3})", CohortPropertyName(), CohortValue(),
                 Impressions(), reason);
    refetcher_.FlushRefetch();
    OnCohortReady.Raise(Cohort());
}

void EcpmTracker::FreezeFirstInter(double ecpm, const char* source) {
    record_.firstInter = {FormatValue(ecpm), source};
    const bool grouped = GroupFirstInter();
    // Callers flush afterwards; this method only marks the change.
    record_.firstInterReady = refetcher_.MarkChanged(FirstInterProperty);
    Save();
    WriteFirstInterProperties();
    KitLog::Info("eCPM first interstitial frozen: ecpm_first_it={0} (from {1}){2}", FirstInterValue(), source,
                 grouped ? ", ecpm_first_grp=" + FirstInterGroup() : "");
    OnFirstInterReady.Raise(ParseValue(FirstInterValue()));
}

bool EcpmTracker::GroupFirstInter() {
    // The first interstitial must be set whenever grouping is on, because it is dereferenced here.
    if (!GroupsFirstInter() || record_.firstInter->group) return false;
    record_.firstInter->group = GroupFor(ParseValue(FirstInterValue()), options_.FirstGroupThresholdEcpm);
    return true;
}

void EcpmTracker::FreezeCheckpoint(int n) {
    const std::string property = CheckpointProperty(n);
    // The average covers every interstitial so far: 10 of them earning 0.15 together freeze
    // checkpoint 10 at an eCPM of 15.
    const std::string value = FormatValue(record_.interstitials.Ecpm());
    // A checkpoint that already has a value keeps it and raises nothing.
    if (!record_.checkpoints.emplace(n, value).second) return;
    record_.checkpointsReady[n] = refetcher_.MarkChanged(property);
    Save();
    SetProperty(property, value);
    KitLog::Info("eCPM interstitial checkpoint frozen: {0}={1}", property, value);
    OnInterCheckpoint.Raise(n, ParseValue(value));
}

bool EcpmTracker::RecomputeLevel() {
    const std::string level = LevelFor(record_.LevelAverage(), options_.LevelThresholds);
    // Stores the new level and compares it with the old one in one step. A record without a level
    // counts as changed, so the first level is always saved.
    if (std::exchange(record_.level, level) == level) return false;
    Save();
    return true;
}

bool EcpmTracker::RecomputeTier() {
    const int tier = TierFor(record_.lifetimeRevenue, options_.RevenueTiers);
    if (std::exchange(record_.tier, tier) == tier) return false;
    Save();
    return true;
}

// Level and tier changes are not marked with the refetcher, so they force no fetch of their own.
void EcpmTracker::UpdateLevel() {
    if (!options_.Level || !RecomputeLevel()) return;
    SetProperty(LevelProperty, Level());
    KitLog::Info("eCPM level: {0}={1} (average {2} over the last {3})", LevelProperty, Level(),
                 FormatValue(record_.LevelAverage()), record_.levelHistory.size());
    OnLevelChanged.Raise(Level());
}

void EcpmTracker::UpdateTier() {
    if (!TracksTiers() || !RecomputeTier()) return;
    SetProperty(RevenueTierProperty, ToText(RevenueTier()));
    KitLog::Info("eCPM revenue tier: {0}={1} (lifetime ${2:0.####})", RevenueTierProperty, RevenueTier(),
                 LifetimeRevenueUsd());
    OnRevenueTierChanged.Raise(RevenueTier());
}

// Ready events

void EcpmTracker::LogDueReadies(std::int64_t carriedGen, const std::string& via) {
    if (TakeIfCarried(record_.cohortReady, carriedGen)) LogCohortReady();
    // The pending mark is taken before the option is looked at, so an event whose option is off is
    // discarded and cannot turn up when the option is on again.
    if (TakeIfCarried(record_.firstInterReady, carriedGen) && options_.FirstInter) LogFirstInterReady(via);
    LogCheckpointReadies(carriedGen, via);
}

bool EcpmTracker::TakeIfCarried(EcpmRecord::PendingReady& ready, std::int64_t carriedGen) {
    // An event of generation 4 stays pending when a fetch carried 3, and is due when it carried 4
    // or more.
    if (!ready || *ready > carriedGen) return false;
    ready.reset();
    // Saved before the caller logs: if the run ends in between, the event is lost rather than
    // logged twice.
    Save();
    return true;
}

void EcpmTracker::LogCohortReady() const {
    const EcpmRecord::Cohort& cohort = *record_.cohort;
    // A clock set back after the start would give negative days, which are reported as 0.
    const double days = std::max(0.0, (cohort.atUnix - record_.startUnix) / kSecondsPerDay);
    context_.LogEvent(ReadyEvent, {{"ecpm", cohort.value},
                                   {"bucket", Bucket(Cohort())},
                                   {"impressions", ToText(cohort.impressions)},
                                   {"reason", cohort.reason},
                                   {"days_since_start", WholeParameter(days)}});
}

void EcpmTracker::LogFirstInterReady(const std::string& via) const {
    const EcpmRecord::FirstInter& first = *record_.firstInter;
    sdk::Fields parameters = {{"value", first.value},
                              {"format", EcpmTrackerOptions::FormatInterstitial},
                              {"source", first.source.empty() ? kImpressionSource : first.source},
                              {"via", via}};
    if (first.group && GroupsFirstInter()) parameters.push_back({"group", *first.group});
    context_.LogEvent(FirstInterReadyEvent, std::move(parameters));
}

void EcpmTracker::LogCheckpointReadies(std::int64_t carriedGen, const std::string& via) {
    // Walks a copy, because the loop erases entries from the map itself.
    for (const auto& [n, generation] : std::map(record_.checkpointsReady)) {
        if (generation > carriedGen) continue;
        record_.checkpointsReady.erase(n);
        Save();
        if (!IsCheckpoint(n)) continue;
        context_.LogEvent(CheckpointReadyEvent, {{"n", ToText(n)}, {"value", InterCheckpointValue(n)}, {"via", via}});
    }
}

// Debugging

bool EcpmTracker::SetFirstInterForDebug(double ecpm) {
    if (!options_.FirstInter) {
        KitLog::Warning("eCPM: first-interstitial override ignored; ecpm.firstInter is off in this build");
        return false;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(ecpm >= 0 && ecpm <= kHighestEcpm)) {
        KitLog::Warning("eCPM: first-interstitial override ignored; {0} is not an eCPM between 0 and {1}", ecpm,
                        kHighestEcpm);
        return false;
    }
    Boot();
    // Replaces a value that is already frozen, which the measuring paths do not do, and drops its
    // group so that it is worked out again.
    FreezeFirstInter(ecpm, FirstInterDebugSource);
    refetcher_.FlushRefetchNow();
    return true;
}

void EcpmTracker::ResetForDebug() {
    // Eligible whatever the install's age, so the next interstitial counts as the first. Boot does
    // not run again, and user properties already set keep their values until something writes them
    // anew.
    record_ = {.startUnix = context_.clock(), .interEligible = true};
    refetcher_.Reset();
    context_.DeleteRecord(StoreKey);
}

}  // namespace mall::kit
