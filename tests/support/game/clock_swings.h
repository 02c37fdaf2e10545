// Launches with the clock swung back and forth or stepped on, as a cheat or a broken phone does, for the features that
// wait for a stored time to check what they pay.
#pragma once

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
};

inline constexpr double kSwingDay = 24 * 3600;
inline constexpr double kSwingFarAhead = 74 * 365 * kSwingDay;  // as a clock set to 2100 would be

inline const std::vector<ClockSwings>& ClockSwingSequences() {
    constexpr double d = kSwingDay, h = kSwingDay / 24;
    static const std::vector<ClockSwings> sequences = {
        {"FiveBackThreeBackRealRepeated", {{-5 * d}, {-3 * d}, {0}, {-5 * d}, {-3 * d}, {0}, {-5 * d}, {-3 * d}, {0}}},
        {"FourBackThreeBackRealRepeated", {{-4 * d}, {-3 * d}, {0}, {-4 * d}, {-3 * d}, {0}, {-4 * d}, {-3 * d}, {0}}},
        {"ADayALaunchFromTenBack",
         {{-10 * d}, {-9 * d}, {-8 * d}, {-7 * d}, {-6 * d}, {-5 * d}, {-4 * d}, {-3 * d}, {-2 * d}, {-d}, {0}}},
        {"JustOverTwoDaysBackAndReal", {{-2 * d - 120}, {0}, {-2 * d - 60}, {0}}},
        {"Year2100ThenTheRightDatesThen2100Again",
         {{kSwingFarAhead}, {0}, {d}, {2 * d}, {kSwingFarAhead}, {2 * d}, {kSwingFarAhead}}},
        {"TwentySixHoursAheadAcrossMidnightRepeated", {{26 * h}, {0}, {26 * h}, {0}, {26 * h}, {0}}},
        {"TenAheadThenReal", {{10 * d}, {0}, {10 * d}, {0}}},
    };
    return sequences;
}

}  // namespace mall
