// Enrols the user in the experiments that remote config defines, and serves the chosen variants' payloads.
//
// An enrolment is for good. It is announced at once but comes into force only at a boot or a level boundary, so a game
// never changes under the player's hands. Main thread only; pointers it returns last until the next Evaluate.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/text/numbers.h"
#include "kit/attribution/attribution_info.h"
#include "kit/experiments/experiment_definition.h"
#include "kit/experiments/experiment_record.h"
#include "kit/module_context.h"
#include "kit/runtime/json_fields.h"

namespace mall::kit {

class AttributionTracker;

// What the engine asks about the user. A source that throws counts as one without an answer.
struct ExperimentSources {
    const AttributionTracker* tracker = nullptr;  // must outlive the engine
    std::function<std::string()> definitionsJson = [] { return std::string(); };
    // Nobody is enrolled until this gives an id; the first one it gives is kept.
    std::function<std::optional<std::string>()> stableIdProvider = [] { return std::nullopt; };
    std::string platform;
    std::function<std::optional<double>()> ecpmCohort = [] { return std::nullopt; };
};

class ExperimentEngine : public Object {
public:
    static constexpr const char* StoreKey = "zav_exp_v1";
    static constexpr const char* DefinitionsKey = "zav_experiments";

    // Reads the stored enrolments.
    ExperimentEngine(ModuleContext context, ExperimentSources sources);

    Event<const ExperimentEnrollment&> OnEnrolled;
    Event<> OnApplied;

    void Boot();
    // Call whenever one of the sources may have changed.
    void Evaluate();
    // Puts into force the enrolments that `level` allows, and says how many. A negative level keeps the last one.
    int ApplyPending(int level);

    const std::vector<ExperimentEnrollment>& Enrollments() const { return record_.enrollments; }
    const std::vector<ExperimentDefinition>& Definitions() const { return definitions_; }
    const std::string& StableId() const { return record_.stableId; }
    const ExperimentEnrollment* GetEnrollment(std::string_view experimentId) const;
    std::optional<std::string> GetAppliedVariant(std::string_view experimentId) const;
    bool HasPending() const;
    bool LevelAllows(std::string_view experimentId, int level) const;

    // Null unless the experiment is in force and has not ended.
    const Json* TryGetPayload(std::string_view experimentId) const;
    // T is a text, a bool, a number or Json. A value that does not convert gives the default.
    template <class T>
    T Get(std::string_view experimentId, std::string_view key, T defaultValue) const {
        const Json* payload = TryGetPayload(experimentId);
        if (!payload || (*payload)[key].IsNull()) return defaultValue;
        return Convert<T>((*payload)[key]).value_or(defaultValue);
    }

    // The same user, experiment and salt always give the same variant. The definition must have one.
    static const ExperimentVariant& Bucket(std::string_view stableId, const ExperimentDefinition& definition);

    void ResetForDebug();

private:
    // How the user came to qualify for an experiment.
    struct Match;

    template <class T>
    static std::optional<T> Convert(const Json& value) {
        if constexpr (std::same_as<T, Json>) {
            return value;
        } else if constexpr (std::same_as<T, std::string>) {
            return TextOf(value);
        } else if constexpr (std::same_as<T, bool>) {
            return FlagOf(value);
        } else if constexpr (std::integral<T>) {
            const std::optional<std::int64_t> whole = WholeOf(value);
            return whole && std::in_range<T>(*whole) ? std::optional(static_cast<T>(*whole)) : std::nullopt;
        } else {
            const std::optional<double> number = NumberOf(value);
            return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
        }
    }
    static std::optional<bool> FlagOf(const Json& value);
    static std::optional<std::int64_t> WholeOf(const Json& value);

    void Save() const;
    void WriteProperty(const ExperimentEnrollment& enrollment) const;
    void RefreshDefinitions();
    bool EnsureStableId();
    const ExperimentDefinition* FindDefinition(std::string_view experimentId) const;
    bool IsDue(const ExperimentEnrollment& enrollment) const;
    std::string AttStatus() const;
    AttributionState AttribState() const;

    void TryEnroll(const ExperimentDefinition& definition);
    bool IsEligible(const ExperimentDefinition& definition) const;
    std::optional<Match> MatchAudience(const ExperimentDefinition& definition) const;
    void Skip(const ExperimentDefinition& definition, double delaySeconds, const char* reason);
    void Enroll(const ExperimentDefinition& definition, const Match& match, std::optional<double> cohort);
    void LogEnrollment(const ExperimentEnrollment& enrollment, std::optional<double> cohort) const;

    ModuleContext context_;
    ExperimentSources sources_;
    ExperimentRecord record_;
    std::optional<std::string> lastDefinitionsJson_;
    std::vector<ExperimentDefinition> definitions_;
};

}  // namespace mall::kit
