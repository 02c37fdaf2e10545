/*
 * Turns the eCPM section of the configuration into tracker options in two passes. OptionsFrom
 * resolves names, formats, units and lists, and EcpmTrackerOptions::Normalised then clamps the
 * numbers and checks the lists again, which also covers options that did not come from a
 * configuration. The list checks gather values in a set, so their results are free of duplicates
 * and ascending, an order that the tracker's binary search for checkpoints depends on.
 */
#include "kit/ads/ecpm/ecpm_options.h"

#include <algorithm>
#include <cmath>

#include "engine/text/strings.h"
#include "kit/config/zav_kit_config.h"
#include "kit/module_context.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {
namespace {

using Options = EcpmTrackerOptions;

bool IsPositiveAmount(double value) { return std::isfinite(value) && value > 0; }

// An empty name passes.
std::string CheckedPropertyName(const char* setting, std::string_view configured, const char* fallback) {
    const std::string name = Trim(configured);
    if (name.empty() || IsValidPropertyName(name)) return name;
    KitLog::Warning("eCPM: {0} '{1}' is not a valid Firebase user property name; using '{2}'", setting, name, fallback);
    return fallback;
}

void ChoosePropertyNames(const EcpmConfig& config, Options& options) {
    std::string& live = options.LivePropertyName;
    std::string& cohort = options.CohortPropertyName;
    live = CheckedPropertyName("livePropertyName", config.livePropertyName, Options::DefaultLiveProperty);
    cohort = CheckedPropertyName("cohortPropertyName", config.cohortPropertyName, Options::DefaultCohortProperty);
    // An empty live name switches that property off, but the cohort property needs a name. Filling
    // it in before the comparison below also catches a live name that equals the default cohort
    // name.
    if (cohort.empty()) cohort = Options::DefaultCohortProperty;
    if (live == cohort) {
        KitLog::Warning("eCPM: live and cohort property names are equal; the live property is not written");
        live.clear();
    }
}

// A set iterates in ascending order, so cutting the tail drops the largest values: with a limit of
// 5, the checkpoints 50, 10, 20, 5, 30, 40 become 5, 10, 20, 30, 40.
template <class T>
std::vector<T> Smallest(const std::set<T>& values, int limit, std::string_view tooMany) {
    std::vector<T> ascending(values.begin(), values.end());
    if (std::ssize(ascending) > limit) {
        KitLog::Warning(tooMany, ascending.size(), limit);
        ascending.resize(limit);
    }
    return ascending;
}

}  // namespace

// Lists that OptionsFrom has already checked come through unchanged, so the second pass does not
// repeat its warnings.
EcpmTrackerOptions EcpmTrackerOptions::Normalised() const {
    Options options = *this;
    options.MinImpressions = std::max(1, MinImpressions);
    options.WindowDays = std::max(0.0, WindowDays);
    options.InterCheckpoints = ecpm::SanitizeCheckpoints(InterCheckpoints);
    options.RevenueTiers = ecpm::SanitizeRevenueTiers(RevenueTiers);
    options.LevelThresholds = ecpm::SanitizeLevelThresholds(LevelThresholds);
    options.LevelHistorySize = std::clamp(LevelHistorySize, 1, MaxLevelHistorySize);
    if (!IsPositiveAmount(FirstGroupThresholdEcpm)) options.FirstGroupThresholdEcpm = 0;
    return options;
}

namespace ecpm {

// The level thresholds and the plain numbers are copied as configured; they are checked only in
// Normalised, so the result has to pass through it before it is measured with.
EcpmTrackerOptions OptionsFrom(const EcpmConfig& config) {
    Options options{
        .MinImpressions = config.minImpressions,
        .WindowDays = config.windowDays,
        .Formats = ParseFormats(config.formats),
        .FirstInter = config.firstInter,
        .FirstGroupThresholdEcpm = GroupThresholdEcpm(config.firstRevenueGroupingThreshold, config.thresholdUnit),
        .Level = config.level,
        .LevelHistorySize = config.levelHistorySize,
        .LevelThresholds = config.levelThresholds,
        .InterCheckpoints = SanitizeCheckpoints(config.interCheckpoints),
        .RevenueTiers = SanitizeRevenueTiers(config.revenueTiers)};
    ChoosePropertyNames(config, options);
    return options;
}

std::optional<std::string> CanonicalFormat(std::string_view adFormat) {
    const std::string name = ReplaceAll(ToUpper(Trim(adFormat)), " ", "_");
    // The order matters: "REWARDED" is looked for anywhere in the name, ahead of the "INTER"
    // prefix, so "Rewarded Interstitial" and "INTERSTITIAL_REWARDED" both count as rewarded.
    if (Contains(name, "REWARDED")) return Options::FormatRewarded;
    if (name.starts_with("INTER")) return Options::FormatInterstitial;
    if (name == "APPOPEN" || name == "APP_OPEN") return Options::FormatAppOpen;
    if (name == "BANNER" || name == "MREC" || name == "LEADER") return Options::FormatBanner;
    return std::nullopt;
}

std::set<std::string> ParseFormats(std::string_view csv) {
    std::set<std::string> formats;
    for (const std::string& piece : Split(csv, ',')) {
        if (const std::optional<std::string> format = CanonicalFormat(piece)) {
            formats.insert(*format);
        } else if (!IsBlank(piece)) {
            KitLog::Warning("eCPM: unknown format '{0}' ignored (interstitial, rewarded, banner, app_open)",
                            Trim(piece));
        }
    }
    // One known format is enough to replace the defaults: "banner,foo" measures banners alone. A
    // blank setting falls back to the defaults without a warning.
    if (!formats.empty()) return formats;
    if (!IsBlank(csv)) KitLog::Warning("eCPM: no valid format in '{0}'; using interstitial,rewarded", csv);
    return Options().Formats;
}

double GroupThresholdEcpm(double threshold, std::string_view unit) {
    if (!IsPositiveAmount(threshold)) return 0;
    const std::string name = ToLower(Trim(unit));
    // An eCPM is revenue per thousand impressions, so a threshold of 0.02 with the unit "usd"
    // becomes an eCPM of 20. An empty or unknown unit leaves the number as it is.
    if (name == "revenue" || name == "usd" || name == "usd_per_impression") return threshold * kImpressionsPerEcpm;
    if (!name.empty() && name != "ecpm") {
        KitLog::Warning("eCPM: thresholdUnit '{0}' unknown (ecpm, revenue); read as ecpm", unit);
    }
    return threshold;
}

// Accepts 2 to 1000. Duplicates collapse before the limit is applied, so 2, 2, 5 takes up two of
// the five places.
std::vector<int> SanitizeCheckpoints(const std::vector<int>& raw) {
    std::set<int> kept;
    for (const int n : raw) {
        if (n == 1) {
            KitLog::Warning(
                "eCPM: interCheckpoints 1 ignored; the first interstitial is ecpm_first_it (ecpm.firstInter)");
        } else if (n < 1 || n > Options::MaxCheckpointN) {
            KitLog::Warning("eCPM: interCheckpoints {0} ignored (2..{1})", n, Options::MaxCheckpointN);
        } else {
            kept.insert(n);
        }
    }
    return Smallest(kept, Options::MaxCheckpoints,
                    "eCPM: interCheckpoints has {0} entries; only the first {1} are used (each is a Firebase user "
                    "property)");
}

std::vector<double> SanitizeRevenueTiers(const std::vector<double>& raw) {
    std::set<double> kept;
    for (const double tier : raw) {
        if (IsPositiveAmount(tier)) {
            kept.insert(tier);
        } else {
            KitLog::Warning("eCPM: revenueTiers {0} ignored (must be a positive USD amount)", tier);
        }
    }
    return Smallest(kept, Options::MaxRevenueTiers, "eCPM: revenueTiers has {0} entries; only the first {1} are used");
}

std::vector<double> SanitizeLevelThresholds(const std::vector<double>& raw) {
    // All or nothing: a single bad value discards both thresholds. NaN fails every comparison, and
    // a finite upper value bounds the lower one, so only the upper one needs the explicit check.
    // Equal values such as 5 and 5 are refused too.
    if (raw.size() == 2 && raw[0] > 0 && raw[1] > raw[0] && std::isfinite(raw[1])) return raw;
    KitLog::Warning("eCPM: levelThresholds must be two ascending eCPM values [medium, high]; using [5, 24]");
    return Options().LevelThresholds;
}

}  // namespace ecpm
}  // namespace mall::kit
