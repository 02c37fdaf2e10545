/*
 * Turns eCPM and revenue figures into short texts, tier numbers and level names. The functions
 * keep no state. The ones that class by threshold allow a tiny shortfall, while Bucket compares
 * exactly.
 */
#include "kit/ads/ecpm/ecpm_values.h"

#include <algorithm>
#include <array>

#include "engine/text/format.h"
#include "engine/text/numbers.h"

namespace mall::kit::ecpm {
namespace {

constexpr std::array BucketEdges = {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0};

// Sums of many small amounts fall a hair short of a threshold that they have in truth reached.
constexpr double kRevenueTolerance = 1e-12;
constexpr double kEcpmTolerance = 1e-9;

bool Reaches(double ecpm, double threshold) { return ecpm + kEcpmTolerance >= threshold; }

}  // namespace

std::string FormatValue(double ecpm) { return ToText(RoundHalfAway(ecpm, 2), "0.00"); }

double ParseValue(std::string_view text) { return ParseDouble(text).value_or(0); }

// A range includes its lower edge and excludes its upper one: 1.99 gives "1-2" and 2 gives "2-5".
// From 50 up no edge matches, so the last one is left for "50+".
std::string Bucket(double ecpm) {
    double lower = 0;
    for (const double edge : BucketEdges) {
        if (ecpm < edge) return Format("{0:0.##}-{1:0.##}", lower, edge);
        lower = edge;
    }
    return Format("{0:0.##}+", lower);
}

std::string CheckpointProperty(int n) { return CheckpointPropertyPrefix + ToText(n); }

// Counts the thresholds reached, so their order does not matter and an empty list gives 0.
int TierFor(double lifetimeRevenueUsd, std::span<const double> thresholds) {
    const auto reached = [&](double threshold) { return lifetimeRevenueUsd + kRevenueTolerance >= threshold; };
    return static_cast<int>(std::ranges::count_if(thresholds, reached));
}

std::string LevelFor(double averageEcpm, std::span<const double> thresholds) {
    // The indexes below need exactly two entries; a list of another length is replaced whole.
    if (thresholds.size() != DefaultLevelThresholds.size()) thresholds = DefaultLevelThresholds;
    if (Reaches(averageEcpm, thresholds[1])) return LevelHigh;
    return Reaches(averageEcpm, thresholds[0]) ? LevelMedium : LevelLow;
}

std::string GroupFor(double ecpm, double threshold) { return Reaches(ecpm, threshold) ? LevelHigh : LevelLow; }

}  // namespace mall::kit::ecpm
