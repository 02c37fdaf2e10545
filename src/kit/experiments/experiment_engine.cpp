/*
 * Carries a user from remote definitions to lasting enrolments, then to variants in force and
 * their payloads. Evaluate refreshes the definitions, makes sure there is a stable id and tries
 * each definition in list order; ApplyPending later puts the enrolments that are due into force,
 * and TryGetPayload serves only those. The two stages share record_, which is saved whenever
 * either of them changes it. Boot runs both once, after publishing the stored enrolments again as
 * user properties.
 */
#include "kit/experiments/experiment_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/text/strings.h"
#include "kit/ads/ecpm/ecpm_values.h"
#include "kit/attribution/attribution_naming.h"
#include "kit/attribution/attribution_tracker.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

// One more than the largest 32-bit hash, so a hash divided by this is at least 0 and below 1.
constexpr double kHashRange = 0x1p32;

// "Nothing" is a value-initialised Answer: an empty string or an empty optional. An unset
// std::function ends up here too, since calling it throws std::bad_function_call.
template <class Answer>
Answer AskOrNothing(const std::function<Answer()>& source) {
    try {
        return source();
    } catch (const std::exception&) {
        return {};
    }
}

bool Admits(const std::vector<std::string>& patterns, const std::vector<std::string>& values) {
    return patterns.empty() || ExperimentDefinition::MatchesAny(patterns, values);
}

}  // namespace

struct ExperimentEngine::Match {
    AttributionInfo attribution;
    // -1 means unknown. Being negative, it can never exceed a MaxEnrollDelaySec limit.
    double delaySeconds = -1;
    bool latePaid = false;
};

ExperimentEngine::ExperimentEngine(ModuleContext context, ExperimentSources sources)
    : context_(std::move(context)), sources_(std::move(sources)) {
    // ReadRecord gives nothing both on a first launch and for a record it cannot read. HasKey
    // tells the two apart, so only the second is logged; in both cases the engine starts from a
    // default record.
    if (const std::optional<Json> stored = context_.ReadRecord(StoreKey)) {
        record_ = ExperimentRecord::FromJson(*stored);
    } else if (context_.store.HasKey(StoreKey)) {
        KitLog::Error("Experiments: {0} is corrupt; enrolments could not be read", StoreKey);
    }
}

// The stored properties go out before Evaluate because Enroll writes the property of each new
// enrolment itself; the other way round, new ones would be written twice. Applying comes last, so
// an enrolment made in this very boot can already come into force. kAnyLevel is negative and
// therefore keeps the stored level: if that is 4, an experiment that applies from level 5 goes on
// waiting.
void ExperimentEngine::Boot() {
    for (const ExperimentEnrollment& enrollment : record_.enrollments) WriteProperty(enrollment);
    Evaluate();
    ApplyPending(ExperimentDefinition::kAnyLevel);
}

void ExperimentEngine::Evaluate() {
    RefreshDefinitions();
    // The definitions are refreshed even when there is no id yet, because payloads and level
    // checks of earlier enrolments read them too.
    if (!EnsureStableId()) return;
    // A copy, because a handler of OnEnrolled may evaluate again.
    for (const ExperimentDefinition& definition : std::vector(definitions_)) TryEnroll(definition);
}

void ExperimentEngine::ResetForDebug() {
    // The level survives, as it describes the player's progress and not an enrolment. The stable
    // id goes, so the next Evaluate asks the provider again.
    record_ = {.lastAppliedLevel = record_.lastAppliedLevel};
    context_.DeleteRecord(StoreKey);
}

void ExperimentEngine::Save() const { context_.WriteRecord(StoreKey, record_.ToJson()); }

void ExperimentEngine::WriteProperty(const ExperimentEnrollment& enrollment) const {
    context_.SetUserProperty("ab_" + enrollment.ExperimentId, enrollment.Variant);
}

void ExperimentEngine::RefreshDefinitions() {
    const std::string json = AskOrNothing(sources_.definitionsJson);
    // Stores the new text and compares the old one with it. Before the first call there is no old
    // text, which differs even from an empty string, so the first text is always parsed. Unchanged
    // text leaves definitions_ alone and does not log its problems again.
    if (std::exchange(lastDefinitionsJson_, json) == json) return;
    definitions_ = ExperimentDefinition::ParseList(json);
    KitLog::Info("Experiments: {0} definition(s) loaded", definitions_.size());
}

bool ExperimentEngine::EnsureStableId() {
    // A stored id wins over the provider, since Bucket hashes it: another id could put the same
    // user into another variant of later experiments. A new id is saved at once for the same
    // reason.
    if (!record_.stableId.empty()) return true;
    record_.stableId = AskOrNothing(sources_.stableIdProvider).value_or("");
    if (record_.stableId.empty()) return false;
    Save();
    return true;
}

const ExperimentDefinition* ExperimentEngine::FindDefinition(std::string_view experimentId) const {
    const auto definition = std::ranges::find(definitions_, experimentId, &ExperimentDefinition::Id);
    return definition != definitions_.end() ? &*definition : nullptr;
}

const ExperimentEnrollment* ExperimentEngine::GetEnrollment(std::string_view experimentId) const {
    const auto enrollment = std::ranges::find(record_.enrollments, experimentId, &ExperimentEnrollment::ExperimentId);
    return enrollment != record_.enrollments.end() ? &*enrollment : nullptr;
}

std::string ExperimentEngine::AttStatus() const {
    return sources_.tracker ? sources_.tracker->AttStatus() : AttributionTracker::kNoAttStatus;
}

// Without a tracker the state stays Pending, so an Organic experiment cannot enrol anybody then.
AttributionState ExperimentEngine::AttribState() const {
    return sources_.tracker ? sources_.tracker->ExperimentState() : AttributionState::Pending;
}

// Enrolling

void ExperimentEngine::TryEnroll(const ExperimentDefinition& definition) {
    // The plain returns in this method leave no trace, so a later Evaluate tries the definition
    // again. Only a user who matches the audience but comes too late is reported through Skip.
    if (!IsEligible(definition)) return;

    std::optional<double> cohort;
    if (definition.HasEcpmTargeting) {
        cohort = AskOrNothing(sources_.ecpmCohort);
        if (!cohort || !definition.EcpmInRange(*cohort)) return;
    }

    const std::optional<Match> match = MatchAudience(definition);
    if (!match) return;
    // The delay limit binds paid experiments alone, and a delay equal to it still enrols: with a
    // limit of 3600, 3600 passes and 3601 is skipped. A late paid user who is also over the limit
    // is reported under the first reason.
    const bool limitsDelay = definition.Audience == ExperimentAudience::Paid && definition.MaxEnrollDelaySec > 0;
    if (match->latePaid && !definition.AllowLatePaid) {
        Skip(definition, match->delaySeconds, "late_paid_not_allowed");
    } else if (limitsDelay && match->delaySeconds > definition.MaxEnrollDelaySec) {
        Skip(definition, match->delaySeconds, "max_enroll_delay");
    } else {
        Enroll(definition, *match, cohort);
    }
}

bool ExperimentEngine::IsEligible(const ExperimentDefinition& definition) const {
    // Enroll appends to this list at once, so when two definitions of one pass share a layer, the
    // earlier one that enrols shuts out the later. An enrolment holds its layer even after its
    // definition has gone.
    const bool layerTaken = std::ranges::count(record_.enrollments, definition.Layer, &ExperimentEnrollment::Layer) > 0;
    return !GetEnrollment(definition.Id) && !layerTaken && definition.IsOpenAt(context_.clock()) &&
           Admits(definition.Platforms, {sources_.platform}) && Admits(definition.Att, {AttStatus()});
}

std::optional<ExperimentEngine::Match> ExperimentEngine::MatchAudience(const ExperimentDefinition& definition) const {
    const AttributionTracker* tracker = sources_.tracker;
    if (definition.Audience == ExperimentAudience::Paid) {
        // Judged by the first paid attribution, not the current one. Networks and Campaigns are
        // tested in this branch only; the other audiences ignore them.
        const AttributionInfo* paid = tracker ? tracker->FirstPaid() : nullptr;
        const bool targeted = paid && Admits(definition.Networks, {paid->Network}) &&
                              Admits(definition.Campaigns, {paid->Campaign, paid->CampaignValue()});
        if (!targeted) return std::nullopt;
        return Match{*paid, paid->DelaySeconds, tracker->FirstPaidWasLate()};
    }

    if (definition.Audience == ExperimentAudience::Organic && AttribState() != AttributionState::OrganicFinal) {
        return std::nullopt;
    }
    // Only the Any audience gets here without a tracker; it enrols with blank attribution and an
    // unknown delay.
    if (!tracker) return Match{};
    return Match{tracker->Current(), tracker->InstallTimeKnown() ? tracker->SecondsSinceFirstLaunch() : -1};
}

void ExperimentEngine::Skip(const ExperimentDefinition& definition, double delaySeconds, const char* reason) {
    // The stored list limits the report to one per experiment, across launches as well. IsEligible
    // does not read it, so a skipped definition is still weighed at each Evaluate.
    if (std::ranges::count(record_.skipped, definition.Id) > 0) return;
    record_.skipped.push_back(definition.Id);
    Save();
    context_.LogEvent("enroll_skipped_late",
                      {{"exp", definition.Id}, {"delay_sec", WholeParameter(delaySeconds)}, {"reason", reason}});
    KitLog::Info("Experiment {0} skipped ({1}, delay {2:F0}s)", definition.Id, reason, delaySeconds);
}

void ExperimentEngine::Enroll(const ExperimentDefinition& definition, const Match& match,
                              std::optional<double> cohort) {
    const ExperimentVariant& variant = Bucket(record_.stableId, definition);
    const ExperimentEnrollment enrollment{
        .ExperimentId = definition.Id,
        .Variant = variant.Name,
        .Layer = definition.Layer,
        .Network = match.attribution.Network,
        .Campaign = match.attribution.IsResolved() ? match.attribution.CampaignValue() : "",
        .AttribState = AttributionInfo::StateValue(AttribState()),
        .MatchDelaySec = match.delaySeconds,
        .EnrolledAtUnix = context_.clock(),
        .LatePaid = match.latePaid,
        .PayloadSnapshot = variant.Payload};
    // Recorded and saved before anything is announced, so a handler of OnEnrolled that evaluates
    // again finds the experiment and its layer taken. Handlers get the local copy, which stays
    // valid if such a nested call makes the vector reallocate.
    record_.enrollments.push_back(enrollment);
    Save();

    WriteProperty(enrollment);
    LogEnrollment(enrollment, cohort);
    OnEnrolled.Raise(enrollment);
}

void ExperimentEngine::LogEnrollment(const ExperimentEnrollment& enrollment, std::optional<double> cohort) const {
    sdk::Fields parameters = {{"exp", enrollment.ExperimentId},
                              {"variant", enrollment.Variant},
                              {"layer", TextParameter(enrollment.Layer)},
                              {"state", enrollment.AttribState},
                              {"network", TextParameter(enrollment.Network)},
                              {"campaign", TextParameter(enrollment.Campaign)},
                              {"match_delay_sec", WholeParameter(enrollment.MatchDelaySec)},
                              {"late_paid", FlagParameter(enrollment.LatePaid)},
                              {"att", AttStatus()}};
    // Present only for experiments with eCPM targeting, as TryEnroll asks for the cohort in no
    // other case.
    if (cohort) parameters.push_back({"ecpm", ecpm::FormatValue(*cohort)});
    context_.LogEvent("ab_enroll", std::move(parameters));
    KitLog::Info("Experiment enrolled: {0}", enrollment.ToString());
}

const ExperimentVariant& ExperimentEngine::Bucket(std::string_view stableId, const ExperimentDefinition& definition) {
    const std::uint32_t hash =
        AttributionNaming::Hash32(Format("{0}|{1}|{2}", stableId, definition.Id, definition.Salt));
    // Scales the hash to the total weight. With two variants of weight 50 and a total of 100, a
    // hash of 2147483648 gives 50: the first sum, 50, is not above it, so the second variant wins.
    // Changing the hashed text or the order of the variants would move users between them.
    const double target = definition.TotalWeight() * hash / kHashRange;
    // Rounding, or weights so large that they overflow, can put the target past the end: the last in play takes those.
    const ExperimentVariant* chosen = &definition.Variants.back();
    double sum = 0;
    for (const ExperimentVariant& variant : definition.Variants) {
        // Passing over these before `chosen` is set keeps a switched-off variant from being the
        // fallback while another has weight.
        if (variant.Weight <= 0) continue;
        chosen = &variant;
        sum += variant.Weight;
        if (target < sum) break;
    }
    return *chosen;
}

// Applying

bool ExperimentEngine::LevelAllows(std::string_view experimentId, int level) const {
    const ExperimentDefinition* definition = FindDefinition(experimentId);
    // A missing definition allows any level, so removing an experiment cannot hold its enrolment
    // back for good. With ApplyFromLevel 5, level 4 is refused and 5 allowed; -1, no level yet, is
    // refused even for 0.
    return !definition || definition->ApplyFromLevel < 0 || definition->ApplyFromLevel <= level;
}

bool ExperimentEngine::IsDue(const ExperimentEnrollment& enrollment) const {
    return !record_.applied.contains(enrollment.ExperimentId) &&
           LevelAllows(enrollment.ExperimentId, record_.lastAppliedLevel);
}

bool ExperimentEngine::HasPending() const {
    return std::ranges::any_of(record_.enrollments, [this](const auto& enrollment) { return IsDue(enrollment); });
}

int ExperimentEngine::ApplyPending(int level) {
    // Set before the loop because IsDue reads the level from the record. A lower level replaces a
    // higher one, but takes nothing out of force.
    if (level >= 0) record_.lastAppliedLevel = level;
    int count = 0;
    for (const ExperimentEnrollment& enrollment : record_.enrollments) {
        if (!IsDue(enrollment)) continue;
        record_.applied.Set(enrollment.ExperimentId, enrollment.Variant);
        KitLog::Info("Experiment applied: {0}", enrollment.ToString());
        ++count;
    }
    // Saved even when nothing was due, since the level may have changed.
    Save();
    // Raised once for the whole batch and after the loop, where a handler that enrols can no
    // longer disturb the iteration.
    if (count > 0) OnApplied.Raise();
    return count;
}

// Still names the variant after the experiment has ended, unlike TryGetPayload.
std::optional<std::string> ExperimentEngine::GetAppliedVariant(std::string_view experimentId) const {
    const std::string* variant = record_.applied.Find(experimentId);
    return variant ? std::optional(*variant) : std::nullopt;
}

// Payloads

const Json* ExperimentEngine::TryGetPayload(std::string_view experimentId) const {
    const std::string* applied = record_.applied.Find(experimentId);
    if (!applied) return nullptr;
    // The live definition comes first, so a payload edited remotely reaches users already
    // enrolled. The snapshot steps in when the definition, or just the variant, has gone.
    if (const ExperimentDefinition* definition = FindDefinition(experimentId)) {
        if (definition->Ended) return nullptr;
        if (const ExperimentVariant* variant = definition->FindVariant(*applied)) return &variant->Payload;
    }
    const ExperimentEnrollment* enrollment = GetEnrollment(experimentId);
    return enrollment ? &enrollment->PayloadSnapshot : nullptr;
}

std::optional<bool> ExperimentEngine::FlagOf(const Json& value) {
    if (value.IsBool()) return value.AsBool();
    if (value.IsInteger()) return value.AsLong() != 0;
    return ParseBool(value.AsString());
}

std::optional<std::int64_t> ExperimentEngine::WholeOf(const Json& value) {
    // Read directly, because a double cannot hold every integer above 2^53.
    if (value.IsInteger()) return value.AsLong();
    const std::optional<double> number = NumberOf(value);
    // Converting a double outside the 64-bit range is undefined, so 1e19 gives nothing; NaN fails
    // the comparison too.
    const bool fits = number && std::abs(*number) < 0x1p63;
    return fits ? std::optional(static_cast<std::int64_t>(RoundHalfEven(*number))) : std::nullopt;
}

}  // namespace mall::kit
