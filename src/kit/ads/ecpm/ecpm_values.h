// How eCPM figures are named, written and classed. Revenue is dollars per impression; eCPM is per thousand.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace mall::kit::ecpm {

inline constexpr const char* FirstInterProperty = "ecpm_first_it";
inline constexpr const char* FirstGroupProperty = "ecpm_first_grp";
inline constexpr const char* LevelProperty = "ecpm_level";
inline constexpr const char* CheckpointPropertyPrefix = "ecpm_it";
inline constexpr const char* RevenueTierProperty = "ad_rev_tier";

inline constexpr const char* ReadyEvent = "ecpm_cohort_ready";
inline constexpr const char* FirstInterReadyEvent = "ecpm_first_ready";
inline constexpr const char* CheckpointReadyEvent = "ecpm_it_ready";

inline constexpr const char* LevelLow = "low";
inline constexpr const char* LevelMedium = "medium";
inline constexpr const char* LevelHigh = "high";
inline constexpr std::array<double, 2> DefaultLevelThresholds = {5, 24};  // medium, high

inline constexpr double MaxRevenuePerImpression = 1.0;
inline constexpr double kImpressionsPerEcpm = 1000;

// False for what no real impression earns, not-a-number included.
constexpr bool IsPlausibleRevenue(double revenueUsd) { return revenueUsd > 0 && revenueUsd <= MaxRevenuePerImpression; }

// Two decimals, halves away from zero.
std::string FormatValue(double ecpm);
// 0 for a text that is no number.
double ParseValue(std::string_view text);
// The range a value falls in, such as "2-5" or "50+".
std::string Bucket(double ecpm);
std::string CheckpointProperty(int n);

int TierFor(double lifetimeRevenueUsd, std::span<const double> thresholds);
std::string LevelFor(double averageEcpm, std::span<const double> thresholds);
std::string GroupFor(double ecpm, double threshold);

}  // namespace mall::kit::ecpm
