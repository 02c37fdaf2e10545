// The clock guard: reads each time a feature of the save waits for, so that a clock set back and forth does not bring
// it forward.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"

namespace mall {

// Keeps the times that the save waits for (a daily reward, a renewal, the end of a rest, the time the player left) from
// being brought forward by a clock set back and forth. ClockGuardBounds checks its promises on six features played as
// the game plays them (not the login's unlock), over named rows and seeded random launches, and holds it where it
// falls short to the figures given here:
// - Once the right clock has passed the latest time seen, no feature has been paid more than the right clock alone and
//   one payment. Held to: a clock wrong once, 2 more; wrong in several jumps, 4.54 (offline, in longest absences);
//   set further ahead than `kSwing` each day for 30 days, or ten times a minute apart, each time a clock not seen
//   before, 10; walked by steps within `kSwing`, which look like days gone by, twenty steps ahead 18, and forty days
//   up from behind on a new save 15, for the chain deal. A clock set past the chain deal's first day opens its chains
//   from then on, within these.
// - A clock wrong once, then put right, pays each feature again within two periods (for the chain deal, its offer and
//   long rest); held to 2.1. A clock put right up to `kSwing` below a time seen waits that much longer, and up to a
//   period more for each payment the wrong clock made more than `kSwing` above it, as one launched again days later.
// How it does so is told step by step in the .cpp. The features ask it through a GuardedTime each (below).
struct ClockGuard {
    // Where a save of a build before the eras kept the latest UTC time seen, "yyyy-MM-ddTHH:mm:ss.fffZ": read when the
    // save has no eras, and deleted as they are stored.
    static constexpr std::string_view kLatestSeenKey = "LatestClockTimeUtc";
    // The eras as JSON, the latest met last: {"eras": [{"latestUtc": ..., "times": {name: {"time", "laid",
    // "countedDue", "featureTime", "readAtUtc", "owed", "movedOthers", "movedOn": {"from", "firstAtUtc", "to"}}}}]},
    // each named as in the code (clock_guard.cpp). A save of an earlier build kept other names, or a text of its own,
    // here; the first launch reads them and stores them anew.
    static constexpr std::string_view kErasKey = "ClockEras";

    // More than a change between the farthest time zones, or a time sync, moves the clock.
    static constexpr TimeSpan kSwing{2 * kTicksPerDay};
    // The most eras the save keeps; beyond them the two nearest become one.
    static constexpr int kMostEras = 6;

    // Notes the clock as it stands, so that the latest time seen is kept from a save's first launch on.
    static void NoteTheClock();

    // When the time stored under `name` comes due: a reward paid again each `period` after it.
    static DateTime DueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period);
    // The same for a time that comes due once, and pays nothing again: a gate, an unlock, the end of an offer.
    static DateTime OnceDueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period);
    // The time an absence is counted from, of which no more than `longestPaid` is paid.
    static DateTime AbsenceStart(std::string_view name, DateTime stored, DateTime now, TimeSpan longestPaid);

    // Gives `name` what a save of an earlier build kept under `former`: in each era the later time holds.
    static void Rename(std::string_view former, std::string_view name);
};

// How a guarded time pays: again each period after it, once (a gate, an unlock, the end of an offer), or for the
// absence counted from it, of which no more than a longest span is paid.
enum class GuardedPays { EachPeriod, Once, ForTheAbsence };

// One time that a feature waits for, asked of the clock guard by its name both at a launch and when it runs out during
// a play. Times are given and returned in the kind (local or UTC) that the feature keeps; `span` is the period, or for
// an absence the longest paid.
class GuardedTime {
public:
    // Stores a time the guard has moved, in the feature's own form. A feature that counts its time from another it
    // keeps (the chain deal's first day, from the install date) has none: the guard's own record holds the move.
    using Store = std::function<void(DateTime)>;

    GuardedTime(std::string_view name, GuardedPays pays, Store store = {})
        : name_(name), pays_(pays), store_(std::move(store)) {}
    // Its store may speak of the feature that holds it.
    GuardedTime(const GuardedTime&) = delete;
    GuardedTime& operator=(const GuardedTime&) = delete;

    const std::string& Name() const { return name_; }

    // When the time the feature stored comes due, or, for an absence, the time it is counted from. A time moved is
    // stored.
    DateTime Read(DateTime stored, DateTime now, TimeSpan span);
    // During a play: `time` until it has run out; then it is read as at a launch, so that it counts under the clock as
    // it stands. The guard may hold a later time for this clock, which is waited for in turn.
    DateTime WhenRunOut(DateTime time, DateTime now, TimeSpan span);

private:
    std::string name_;
    GuardedPays pays_;
    Store store_;
};

}  // namespace mall
