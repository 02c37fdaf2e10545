// What the eCPM tracker measures, and the checks that turn a hand-written configuration into usable options.
// Whatever a check has to replace or drop, it warns about.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ads/ecpm/ecpm_values.h"

namespace mall::kit {

struct EcpmConfig;

struct EcpmTrackerOptions {
    static constexpr const char* FormatInterstitial = "interstitial";
    static constexpr const char* FormatRewarded = "rewarded";
    static constexpr const char* FormatBanner = "banner";
    static constexpr const char* FormatAppOpen = "app_open";
    static constexpr const char* DefaultLiveProperty = "ecpm";
    static constexpr const char* DefaultCohortProperty = "ecpm_cohort";
    static constexpr int MaxLevelHistorySize = 100;
    static constexpr int MaxCheckpoints = 5;
    static constexpr int MaxCheckpointN = 1000;
    static constexpr int MaxRevenueTiers = 20;

    int MinImpressions = 5;  // that freeze the cohort
    double WindowDays = 3;   // after which fewer will do
    std::set<std::string> Formats = {FormatInterstitial, FormatRewarded};
    std::string LivePropertyName = DefaultLiveProperty;  // empty: not written
    std::string CohortPropertyName = DefaultCohortProperty;
    bool FirstInter = false;
    double FirstGroupThresholdEcpm = 0;  // from which the first interstitial is "high"; 0: not grouped
    bool Level = false;
    int LevelHistorySize = 3;
    std::vector<double> LevelThresholds = {ecpm::DefaultLevelThresholds.begin(), ecpm::DefaultLevelThresholds.end()};
    std::vector<int> InterCheckpoints;
    std::vector<double> RevenueTiers;  // lifetime revenue, in dollars

    EcpmTrackerOptions Normalised() const;
};

namespace ecpm {

EcpmTrackerOptions OptionsFrom(const EcpmConfig& config);

// The kit's name for a mediation service's ad format, such as "interstitial" for "INTER".
std::optional<std::string> CanonicalFormat(std::string_view adFormat);
std::set<std::string> ParseFormats(std::string_view csv);
double GroupThresholdEcpm(double threshold, std::string_view unit);
std::vector<int> SanitizeCheckpoints(const std::vector<int>& raw);
std::vector<double> SanitizeRevenueTiers(const std::vector<double>& raw);
std::vector<double> SanitizeLevelThresholds(const std::vector<double>& raw);

}  // namespace ecpm
}  // namespace mall::kit
