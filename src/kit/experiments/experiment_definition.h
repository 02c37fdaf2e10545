// An A/B experiment as remote config describes it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"

namespace mall::kit {

enum class ExperimentAudience { Any, Paid, Organic };

struct ExperimentVariant {
    std::string Name;
    double Weight = 1;
    Json Payload = Json::Object{};
};

struct ExperimentDefinition {
    using Errors = std::vector<std::string>;

    static constexpr int kAnyLevel = -1;

    std::string Id;
    std::string Salt;   // makes two experiments split the same users differently
    std::string Layer;  // a user is in at most one experiment of a layer
    std::vector<ExperimentVariant> Variants;

    ExperimentAudience Audience = ExperimentAudience::Any;
    // Patterns; an empty list lets everybody in.
    std::vector<std::string> Networks;
    std::vector<std::string> Campaigns;
    std::vector<std::string> Platforms;
    std::vector<std::string> Att;
    bool HasEcpmTargeting = false;
    std::optional<double> EcpmMin;  // inclusive
    std::optional<double> EcpmMax;  // exclusive
    bool AllowLatePaid = true;
    double MaxEnrollDelaySec = 0;  // 0: no limit

    double StartUnix = 0;  // 0: open, like StopUnix
    double StopUnix = 0;
    bool Ended = false;
    int ApplyFromLevel = kAnyLevel;

    // The valid definitions, in order. Each problem is logged, and added to `errors` when given; none stops the rest.
    static std::vector<ExperimentDefinition> ParseList(std::string_view json, Errors* errors = nullptr);
    static std::optional<ExperimentDefinition> Parse(const Json& entry, Errors* errors = nullptr);
    // Reads 5, {"level": 5} and "level >= 5" alike.
    static int ParseApplyFrom(const Json& value);

    // Ignores letter case. A * at either end of the pattern stands for any text.
    static bool Matches(std::string_view pattern, std::string_view value);
    static bool MatchesAny(std::span<const std::string> patterns, std::span<const std::string> values);

    double TotalWeight() const;
    const ExperimentVariant* FindVariant(std::string_view name) const;
    bool EcpmInRange(double cohort) const;
    bool IsOpenAt(double unixSeconds) const;
};

}  // namespace mall::kit
