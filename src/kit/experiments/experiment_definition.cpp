/*
 * Reads experiment definitions from JSON and answers the questions asked of them later: pattern
 * matches, eCPM range, time window and variant lookup. ParseList takes the text apart into entries
 * and passes each one to Parse, where the Read helpers fill a definition piece by piece. A helper
 * that finds a fault throws InvalidDefinition, which Parse turns into a reported error, so one bad
 * entry costs only itself. The query methods change nothing and rely on the rules checked while
 * reading.
 */
#include "kit/experiments/experiment_definition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <re2/re2.h>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "kit/module_context.h"
#include "kit/runtime/json_fields.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"

namespace mall::kit {
namespace {

// Ends the reading of one definition.
struct InvalidDefinition : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Puts the id into the message, so it can be used only once definition.Id has been read.
[[noreturn]] void Reject(const ExperimentDefinition& definition, std::string_view problem) {
    throw InvalidDefinition(Format("experiment '{0}': {1}", definition.Id, problem));
}

// The log gets the message in any case; `errors` may be null when the caller does not collect
// them.
void Report(ExperimentDefinition::Errors* errors, const std::string& message) {
    if (errors) errors->push_back(message);
    KitLog::Warning("Experiments: {0}", message);
}

// "ab_" and the id together must make a user property's name.
std::string ReadId(const Json& entry) {
    // Compiled once, at the first call. The limit is 1 + 20 = 21 characters, which with the 3 of
    // "ab_" makes 24.
    static const RE2 IdPattern("[A-Za-z][A-Za-z0-9_]{0,20}");
    const std::string id = Str(entry, "id", "");
    if (RE2::FullMatch(id, IdPattern)) return id;
    throw InvalidDefinition(
        Format("experiment id '{0}' invalid: letter first, then letters/digits/_ , max 21 chars (ab_<id> <= 24)", id));
}

ExperimentAudience ReadAudience(const Json& targeting) {
    const std::string audience = ToLower(Str(targeting, "attribution", ""));
    if (audience == "paid") return ExperimentAudience::Paid;
    // An unknown word is not an error: it widens the audience to Any.
    return audience == "organic" ? ExperimentAudience::Organic : ExperimentAudience::Any;
}

// A bound may be left out, but one that is present must be a number. NaN is refused because it
// compares false with everything and would slip past the min < max test.
bool IsEcpmBound(const Json& bound) { return bound.IsNull() || !std::isnan(NumberOf(bound).value_or(NAN)); }

void ReadEcpmRange(const Json& range, ExperimentDefinition& definition) {
    if (range.IsNull()) return;
    if (!range.IsObject()) Reject(definition, R"(targeting.ecpm must be an object {"min":a,"max":b})");

    // Set for an empty object too: both bounds are then open, yet the experiment still counts as
    // targeted by eCPM.
    definition.HasEcpmTargeting = true;
    definition.EcpmMin = NumberOf(range["min"]);
    definition.EcpmMax = NumberOf(range["max"]);
    // With the upper bound exclusive, equal bounds contain nothing, so {"min":5,"max":5} is
    // rejected while {"min":5} means 5 and above.
    const bool empty = definition.EcpmMin && definition.EcpmMax && *definition.EcpmMax <= *definition.EcpmMin;
    if (empty || !IsEcpmBound(range["min"]) || !IsEcpmBound(range["max"])) {
        Reject(definition, "targeting.ecpm needs numeric min < max (min inclusive, max exclusive)");
    }
}

void ReadTargeting(const Json& targeting, ExperimentDefinition& definition) {
    definition.Networks = StrList(targeting, "networks");
    definition.Campaigns = StrList(targeting, "campaigns");
    definition.Platforms = StrList(targeting, "platforms");
    definition.Att = StrList(targeting, "att");
    definition.Audience = ReadAudience(targeting);
    ReadEcpmRange(targeting["ecpm"], definition);

    if (definition.Networks.empty() && definition.Campaigns.empty()) return;
    if (definition.Audience == ExperimentAudience::Organic) {
        Reject(definition, "organic audience cannot carry network/campaign lists");
    }
    // A network or campaign list implies paid players, so an audience of Any is narrowed to Paid.
    // The contradiction with Organic has been rejected above.
    definition.Audience = ExperimentAudience::Paid;
}

void ReadVariants(const Json& variants, ExperimentDefinition& definition) {
    for (const Json& entry : variants.Items()) {
        if (!entry.IsObject()) continue;
        // A missing weight counts as 1 and a negative one becomes 0. The order of the arguments
        // matters: std::max returns its first one when the comparison is false, so NaN becomes 0
        // as well.
        ExperimentVariant variant{.Name = Str(entry, "name", ""), .Weight = std::max(0.0, Num(entry, "weight", 1))};
        if (variant.Name.empty() || CharacterCount(variant.Name) > MaxPropertyValueLength) {
            Reject(definition, "variant name missing or over 36 chars");
        }
        if (entry["payload"].IsObject()) variant.Payload = entry["payload"];
        definition.Variants.push_back(std::move(variant));
    }
    // Also catches an empty or absent variant list, whose total is 0.
    if (definition.TotalWeight() <= 0) Reject(definition, "needs at least one variant with weight > 0");
}

ExperimentDefinition ReadDefinition(const Json& entry) {
    if (!entry.IsObject()) throw InvalidDefinition("experiment entry is not an object");

    // The id comes first, as the initializers run in order and later errors quote it.
    ExperimentDefinition definition{.Id = ReadId(entry),
                                    .Salt = Str(entry, "salt", ""),
                                    .Layer = Str(entry, "layer", ""),
                                    .AllowLatePaid = Bool(entry, "allowLatePaid", true),
                                    .MaxEnrollDelaySec = Num(entry, "maxEnrollDelaySec", 0),
                                    .StartUnix = Num(entry, "start", 0),
                                    .StopUnix = Num(entry, "stop", 0),
                                    .Ended = Bool(entry, "ended", false),
                                    .ApplyFromLevel = ExperimentDefinition::ParseApplyFrom(entry["applyFrom"])};
    // Without a layer of its own an experiment gets one named after its id, so it shares a layer
    // only with one that names that id.
    if (definition.Layer.empty()) definition.Layer = definition.Id;
    ReadTargeting(entry["targeting"], definition);
    ReadVariants(entry["variants"], definition);
    return definition;
}

Json::Array ReadEntries(std::string_view json, ExperimentDefinition::Errors* errors) {
    // Blank text means no experiments and is not reported as an error.
    if (IsBlank(json)) return {};
    try {
        const Json root = ZavMiniJson::Parse(json);
        // Takes either a bare array or an object that holds the array under "experiments".
        const Json& list = root.Has("experiments") ? root["experiments"] : root;
        if (!list.IsArray()) Report(errors, "zav_experiments must be a JSON array");
        return list.Items();
    } catch (const JsonFormatError& error) {
        Report(errors, Format("zav_experiments is not valid JSON: {0}", error.what()));
        return {};
    }
}

}  // namespace

std::vector<ExperimentDefinition> ExperimentDefinition::ParseList(std::string_view json, Errors* errors) {
    std::vector<ExperimentDefinition> definitions;
    for (const Json& entry : ReadEntries(json, errors)) {
        std::optional<ExperimentDefinition> definition = Parse(entry, errors);
        if (!definition) continue;
        // The first definition of an id wins. Only accepted ones are compared, so a valid entry
        // still counts after a rejected one with the same id.
        if (std::ranges::count(definitions, definition->Id, &ExperimentDefinition::Id) > 0) {
            Report(errors, Format("duplicate experiment id '{0}' ignored", definition->Id));
        } else {
            definitions.push_back(std::move(*definition));
        }
    }
    return definitions;
}

std::optional<ExperimentDefinition> ExperimentDefinition::Parse(const Json& entry, Errors* errors) {
    try {
        return ReadDefinition(entry);
    } catch (const InvalidDefinition& problem) {
        Report(errors, problem.what());
        return std::nullopt;
    }
}

// Accepts three forms: a number (5), an object ({"level":5}) and a text ("level >= 5"), each
// giving 5. Text that does not fit gives kAnyLevel.
int ExperimentDefinition::ParseApplyFrom(const Json& value) {
    if (value.IsNumber()) return value.AsInt();
    if (value.IsObject()) return SaturateToInt(Num(value, "level", kAnyLevel));

    static const RE2 condition(R"(level\s*>=\s*(\d+))");
    int level = 0;
    // The condition may stand anywhere in the text. RE2 reports no match when the digits do not
    // fit an int, so an oversized level also ends as kAnyLevel.
    return RE2::PartialMatch(value.AsString(), condition, &level) ? level : kAnyLevel;
}

bool ExperimentDefinition::Matches(std::string_view pattern, std::string_view value) {
    if (pattern.empty()) return false;
    // Only stars at the ends are wildcards: "summer*" matches "Summer_US", "*us" matches it too,
    // but "sum*us" is compared literally. Case is ignored on both sides.
    const std::string core = ToLower(Trim(pattern, "*"));
    const std::string text = ToLower(value);
    const bool anyStart = pattern.starts_with('*');
    const bool anyEnd = pattern.ends_with('*');
    if (anyStart && anyEnd) return Contains(text, core);
    if (anyEnd) return text.starts_with(core);
    return anyStart ? text.ends_with(core) : text == core;
}

bool ExperimentDefinition::MatchesAny(std::span<const std::string> patterns, std::span<const std::string> values) {
    // Matches is not symmetric, so the patterns must stay the first range. An empty pattern list
    // matches nothing; a caller for whom it means "no restriction" has to test for that first.
    return std::ranges::find_first_of(patterns, values, Matches) != patterns.end();
}

double ExperimentDefinition::TotalWeight() const {
    double total = 0;
    // Clamped here again because the variants can be changed after reading, and a negative weight
    // would eat into the others: -3 and 2 give 2, not -1.
    for (const ExperimentVariant& variant : Variants) total += std::max(0.0, variant.Weight);
    return total;
}

const ExperimentVariant* ExperimentDefinition::FindVariant(std::string_view name) const {
    // Gives the first of several variants with the same name. The pointer leads into Variants, so
    // it is good only until that list changes or goes away.
    const auto variant = std::ranges::find(Variants, name, &ExperimentVariant::Name);
    return variant != Variants.end() ? &*variant : nullptr;
}

bool ExperimentDefinition::EcpmInRange(double cohort) const {
    // A missing bound does not limit. With min 5 and max 24, a cohort of 5 is in range and 24 is
    // not.
    return (!EcpmMin || cohort >= *EcpmMin) && (!EcpmMax || cohort < *EcpmMax);
}

bool ExperimentDefinition::IsOpenAt(double unixSeconds) const {
    // A start or stop of 0 means no limit on that side, and both ends are inclusive: with 100 and
    // 200, the experiment is closed at 99, open at 100 and 200, and closed at 201. `Ended` closes
    // it whatever the time.
    const bool early = StartUnix > 0 && unixSeconds < StartUnix;
    const bool late = StopUnix > 0 && unixSeconds > StopUnix;
    return !Ended && !early && !late;
}

}  // namespace mall::kit
