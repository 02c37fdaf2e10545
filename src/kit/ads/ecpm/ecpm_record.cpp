/*
 * Converts the eCPM record to and from its stored JSON and does the averaging on its tallies.
 * FromJson reads field by field and checks as it goes, so a damaged field costs itself or its
 * group and not the whole record. A ready event is stored only as a flag, or for checkpoints as a
 * number in a list, and comes back with generation 0. A record from before interstitials were
 * measured is recognised by its missing "itOk" and yields the cohort part alone.
 */
#include "kit/ads/ecpm/ecpm_record.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "kit/ads/ecpm/ecpm_options.h"
#include "kit/ads/ecpm/ecpm_values.h"
#include "kit/runtime/json_fields.h"

namespace mall::kit {
namespace {

constexpr int kFormatVersion = 2;
// The refetcher numbers its changes from 1, so 0 is never newer than what a fetch has carried,
// even when this run has not refetched anything yet.
constexpr std::int64_t kEarlierRun = 0;

// Capped well below the limit, so that a wild count can still be counted on.
std::int64_t ReadCount(const Json& stored, std::string_view key) {
    // A missing count reads as 0, and a negative one is raised to 0.
    return std::max(0, SaturateToInt(Num(stored, key, 0)));
}

std::optional<double> ReadRevenue(const Json& stored, std::string_view key) {
    // A missing amount reads as 0 and is accepted; an empty result therefore means that the stored
    // amount was negative or not finite.
    const double revenue = Num(stored, key, 0);
    return std::isfinite(revenue) && revenue >= 0 ? std::optional(revenue) : std::nullopt;
}

std::optional<std::string> ReadOneOf(const Json& stored, std::string_view key,
                                     std::initializer_list<std::string_view> allowed) {
    const std::string value = Str(stored, key, "");
    return std::ranges::count(allowed, value) > 0 ? std::optional(value) : std::nullopt;
}

void ReadCohort(const Json& stored, EcpmRecord& record) {
    // Count and revenue are taken together or not at all, since a count without its revenue would
    // pull the average down.
    if (const auto revenue = ReadRevenue(stored, "rev")) record.counted = {ReadCount(stored, "n"), *revenue};

    const std::string value = Str(stored, "ch", "");
    if (value.empty()) return;
    record.cohort = {value, Num(stored, "chAt", 0), ReadCount(stored, "chN"), Str(stored, "chWhy", "")};
    // Set only after a cohort has been read, because LogCohortReady dereferences the cohort of any
    // pending event. The first interstitial follows the same rule below.
    if (Bool(stored, "rp", false)) record.cohortReady = kEarlierRun;
}

void ReadInterstitials(const Json& stored, EcpmRecord& record) {
    if (const auto revenue = ReadRevenue(stored, "itRev")) {
        record.interstitials = {ReadCount(stored, "itN"), *revenue};
        // Stays false when the revenue is unusable. The count then starts again at 0, and the next
        // interstitial must not pass for the install's first.
        record.interEligible = Bool(stored, "itOk", false);
    }

    const std::string value = Str(stored, "fi", "");
    if (value.empty()) return;
    record.firstInter = {value, Str(stored, "fiSrc", ""),
                         ReadOneOf(stored, "fiGrp", {ecpm::LevelLow, ecpm::LevelHigh})};
    if (Bool(stored, "frp", false)) record.firstInterReady = kEarlierRun;
}

void ReadLevelAndTier(const Json& stored, EcpmRecord& record) {
    record.level = ReadOneOf(stored, "lvl", {ecpm::LevelLow, ecpm::LevelMedium, ecpm::LevelHigh});
    for (const Json& item : stored["lh"].Items()) {
        const double revenue = NumberOf(item).value_or(0);
        if (ecpm::IsPlausibleRevenue(revenue)) record.levelHistory.push_back(revenue);
    }
    // The configured history size is not known here, so the upper limit applies; the tracker trims
    // further to its own option.
    record.TrimLevelHistory(EcpmTrackerOptions::MaxLevelHistorySize);
    record.lifetimeRevenue = ReadRevenue(stored, "lrev").value_or(0);
    record.tier = static_cast<int>(ReadCount(stored, "tier"));
}

void ReadCheckpoints(const Json& stored, EcpmRecord& record) {
    for (const auto& [name, value] : stored["itc"].Members()) {
        const std::optional<int> n = ParseInt(name);
        if (n && !value.AsString().empty()) record.checkpoints[*n] = value.AsString();
    }
    for (const Json& item : stored["itrp"].Items()) {
        const int n = RoundToInt(NumberOf(item).value_or(0));
        // Values are read before the pending list, so that an event stays pending only for a
        // checkpoint whose value was kept.
        if (record.checkpoints.contains(n)) record.checkpointsReady[n] = kEarlierRun;
    }
}

}  // namespace

void EcpmRecord::Tally::Add(double revenueUsd) {
    ++impressions;
    revenue += revenueUsd;
}

double EcpmRecord::Tally::Ecpm() const {
    // Revenue of 0.02 over 4 impressions is 0.005 each, an eCPM of 5. The check for 0 avoids a
    // division by zero.
    return impressions > 0 ? revenue / static_cast<double>(impressions) * ecpm::kImpressionsPerEcpm : 0;
}

void EcpmRecord::TrimLevelHistory(int size) {
    // Drops from the front, where the oldest entries are: 1, 2, 3, 4 trimmed to 3 leaves 2, 3, 4.
    if (std::ssize(levelHistory) > size) levelHistory.erase(levelHistory.begin(), levelHistory.end() - size);
}

double EcpmRecord::LevelAverage() const {
    // Treats the history as a tally of its own, so the level rests on the same formula as the
    // cohort, and an empty history gives 0.
    return Tally{std::ssize(levelHistory), std::accumulate(levelHistory.begin(), levelHistory.end(), 0.0)}.Ecpm();
}

Json EcpmRecord::ToJson() const {
    Json json = Json::Object{{"v", kFormatVersion},
                             {"n", counted.impressions},
                             {"rev", counted.revenue},
                             {"start", startUnix},
                             {"rp", cohortReady.has_value()},
                             {"itOk", interEligible},
                             {"itN", interstitials.impressions},
                             {"itRev", interstitials.revenue},
                             {"frp", firstInterReady.has_value()},
                             {"lrev", lifetimeRevenue},
                             {"tier", tier}};
    if (cohort) {
        json.Set("ch", cohort->value).Set("chAt", cohort->atUnix);
        json.Set("chN", cohort->impressions).Set("chWhy", cohort->reason);
    }
    if (firstInter) json.Set("fi", firstInter->value).Set("fiSrc", firstInter->source);
    if (firstInter && firstInter->group) json.Set("fiGrp", *firstInter->group);
    if (!levelHistory.empty()) json.Set("lh", Json::Array(levelHistory.begin(), levelHistory.end()));
    if (level) json.Set("lvl", *level);

    // Both stay null until something is added, so that an empty map leaves no key in the stored
    // record.
    Json values;
    Json pending;
    for (const auto& [n, value] : checkpoints) values.Set(ToText(n), value);
    for (const auto& [n, generation] : checkpointsReady) pending.Add(n);
    if (!values.IsNull()) json.Set("itc", values);
    if (!pending.IsNull()) json.Set("itrp", pending);
    return json;
}

EcpmRecord EcpmRecord::FromJson(const Json& stored, double now) {
    // Without a stored start the measuring window begins now.
    EcpmRecord record{.startUnix = Num(stored, "start", now)};
    ReadCohort(stored, record);
    if (PredatesInterstitials(stored)) return record;
    ReadInterstitials(stored, record);
    ReadLevelAndTier(stored, record);
    ReadCheckpoints(stored, record);
    return record;
}

// ToJson writes "itOk" even when it is false, so its presence alone tells the two forms apart.
bool EcpmRecord::PredatesInterstitials(const Json& stored) { return !stored.Has("itOk"); }

}  // namespace mall::kit
