// Launches with the clock swung back and forth or stepped on, as a cheat or a broken phone does, for the features that
// wait for a stored time to check what they pay.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock/clock_guard.h"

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

inline constexpr double kSwingMinute = 60;

// How far ahead of the real time at their start the latest clock of the launches stood, their real minutes counted.
inline double LatestClockSeen(const ClockSwings& swings) {
    double latest = 0;
    for (std::size_t i = 0; i < swings.launches.size(); ++i) {
        latest = std::max(latest, (i + 1) * kSwingMinute + swings.launches[i].clock);
    }
    return latest;
}

// Whether the clock is wrong in one jump only, and then put right by the launches that follow: each feature then pays
// again within two of its periods of the clock put right, and the set-back below.
inline bool IsWrongOnce(const ClockSwings& swings) {
    return !swings.launches.empty() && swings.launches.front().clock != 0 &&
           std::ranges::all_of(swings.launches,
                               [&](const ClockSwing& each) { return each.clock == swings.launches.front().clock; });
}
inline constexpr double kLongestWaitWrongOnce = 2;  // periods

// How far the clock put right, `since` seconds after the launches began, stands below the latest clock seen, where that
// is no more than a swing: the guard cannot tell it from a clock set back by as much, and waits that much longer.
inline double SetBack(const ClockSwings& swings, double since) {
    const double below = LatestClockSeen(swings) - since;
    return below > 0 && below <= ClockGuard::kSwing.TotalSeconds() ? below : 0;
}

// Whether the right clock, `since` seconds after the launches began, has been launched long enough to judge what they
// paid: past the latest clock seen (unless that is more than a month ahead, as a clock set to 2100 is, which would take
// a launch of the game every few hours until then), and on until it has paid twice past what it paid early, or until it
// should have by the most a swing holds back. All counts are in payments.
inline bool SeenEnough(const ClockSwings& swings, double since, double paid, double early, double alone,
                       double heldBack) {
    constexpr double kLongestWaitedFor = 30 * kSwingDay;
    const double latest = LatestClockSeen(swings);
    const bool passed = since > latest || latest > kLongestWaitedFor;
    return passed && (paid >= early + 2 || alone >= std::max(early, 1.0) + heldBack + 1);
}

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

// The sequences to launch the whole game over. Under the sanitizers, where a launch costs ten times as long, one of
// each kind that a feature asking the guard amiss fails: a clock wrong once ahead, for the wait once it is put right,
// and a clock walked up from behind, for what was paid early being waited for. CI launches them all in the release
// build.
inline std::vector<ClockSwings> ClockSwingsToLaunch() {
#if __has_feature(address_sanitizer)
    constexpr std::string_view kUnderTheSanitizers[] = {"TenAheadOnce", "ADayALaunchFromTenBack"};
    std::vector<ClockSwings> chosen;
    for (const ClockSwings& swings : ClockSwingSequences()) {
        if (std::ranges::find(kUnderTheSanitizers, swings.name) != std::end(kUnderTheSanitizers))
            chosen.push_back(swings);
    }
    return chosen;
#else
    return ClockSwingSequences();
#endif
}

}  // namespace mall
