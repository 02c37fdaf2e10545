// Launches with the clock swung back and forth or stepped on, as a cheat or a broken phone does, for the features that
// wait for a stored time to check what they pay.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mall {

struct ClockSwing {
    // How far the clock is set ahead of the real time (behind, when negative). The real time moves on a minute a
    // launch.
    double clock;
};

struct ClockSwings {
    std::string name;
    std::vector<ClockSwing> launches;
    // How far the clock was walked ahead of the real time by steps of under a swing. The guard cannot tell those from
    // days gone by, and the right clock may wait for all of them.
    double walked = 0;
};

inline void PrintTo(const ClockSwings& swings, std::ostream* out) { *out << swings.name; }

// Launches a day apart on the clock, from `from` days behind the real time up to it.
inline std::vector<ClockSwing> StepsFrom(int from) {
    std::vector<ClockSwing> launches;
    for (int day = from; day >= 0; --day) launches.push_back({-day * 24 * 3600.0});
    return launches;
}

inline constexpr double kSwingDay = 24 * 3600;
inline constexpr double kSwingFarAhead = 74 * 365 * kSwingDay;  // as a clock set to 2100 would be

inline const std::vector<ClockSwings>& ClockSwingSequences() {
    constexpr double d = kSwingDay, h = kSwingDay / 24;
    static const std::vector<ClockSwings> sequences = {
        {"FiveBackThreeBackRealRepeated", {{-5 * d}, {-3 * d}, {0}, {-5 * d}, {-3 * d}, {0}, {-5 * d}, {-3 * d}, {0}}},
        {"FourBackThreeBackRealRepeated", {{-4 * d}, {-3 * d}, {0}, {-4 * d}, {-3 * d}, {0}, {-4 * d}, {-3 * d}, {0}}},
        {"ADayALaunchFromTenBack", StepsFrom(10)},
        {"ADayALaunchFromFortyBack", StepsFrom(40)},
        {"JustOverTwoDaysBackAndReal", {{-2 * d - 120}, {0}, {-2 * d - 60}, {0}}},
        {"Year2100ThenTheRightDatesThen2100Again",
         {{kSwingFarAhead}, {0}, {d}, {2 * d}, {kSwingFarAhead}, {2 * d}, {kSwingFarAhead}}},
        {"TwentySixHoursAheadAcrossMidnightRepeated", {{26 * h}, {0}, {26 * h}, {0}, {26 * h}, {0}}},
        {"TenAheadThenReal", {{10 * d}, {0}, {10 * d}, {0}}},
        // A clock wrong once, then put right, which the right dates then pass.
        {"ThreeAheadOnce", {{3 * d}}},
        {"TenAheadOnce", {{10 * d}}},
        // Set ahead, then back towards the right time a day and a half a launch.
        {"TenAheadWalkingBack", {{10 * d}, {8.5 * d}, {7 * d}, {5.5 * d}, {4 * d}, {2.5 * d}, {d}, {0}}},
        // More eras than the save keeps.
        {"Year2100ThenSixFurtherBackThenReal",
         {{kSwingFarAhead}, {-40 * d}, {-80 * d}, {-120 * d}, {-160 * d}, {-200 * d}, {-240 * d}, {0}}},
        {"FortyAheadSevenTimesThenReal",
         {{40 * d}, {80 * d}, {120 * d}, {160 * d}, {200 * d}, {240 * d}, {280 * d}, {0}}},
    };
    return sequences;
}

}  // namespace mall
