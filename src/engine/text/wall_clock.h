// The date and time of day, read from the application's clock so that tests and replays can set it.
#pragma once

#include <string_view>

#include "engine/text/date_time.h"

namespace mall {

struct WallClock {
    static DateTime UtcNow();
    // Local time.
    static DateTime Now();
    // The local midnight that began today.
    static DateTime Today() { return Now().Date(); }
    // Seconds since 1970-01-01 00:00:00 UTC.
    static double UnixNow() { return UtcNow().ToUnixSeconds(); }

    // A time already of the wanted kind is returned as it is; an Unspecified one is taken to be of the other kind.
    static DateTime ToLocal(DateTime time);
    static DateTime ToUtc(DateTime time);
};

// How far the clock may be set back under a stored time and still only lengthen the wait for it: enough for a time
// sync, a change to or from summer time, or a flight across the world.
inline constexpr TimeSpan kClockSetBackSlack{kTicksPerDay};

// A stored time that lies further ahead of now than its whole period and the slack was stored under a clock that has
// since been set back further than that, and waiting for it could take years.
bool IsTooFarAhead(DateTime due, DateTime now, TimeSpan period);

// When a stored time comes due. One too far ahead is due now, and its cycle goes on from here. Any nearer one stands,
// so a small correction of the clock only makes that wait longer, and pays nothing again.
inline DateTime DueTimeOrNow(DateTime due, DateTime now, TimeSpan period) {
    return IsTooFarAhead(due, now, period) ? now : due;
}

// Keeps the times that the save waits for (a daily reward, a renewal, the end of a rest) from being brought forward by
// a clock set back and forth, as a cheat, a broken phone or a flight across the date line does.
//
// The save keeps the latest clock time it has seen. While the clock stands more than `kSwing` behind it, a stored time
// further ahead than its period and `kSwing` can only have been stored under that later clock: it is laid one period
// from now, for the feature to store, so that a clock that was wrong once gives each feature back within a period. What
// it stood at is kept aside, and once the clock is back within `kSwing` of the latest time seen, the later of the two
// holds: a single swing back and forth pays nothing that the clock left alone would not. A clock that has stood behind
// for `kSwing` of its own time is taken as the right one, and what was kept aside for the later one is dropped. Not
// every pattern is closed: a clock set back far and then stepped on by a day or two a launch, or one that returns to
// the right date after standing behind for `kSwing` of its own, can still bring a payment forward.
//
// Every time goes by a name of its own, and is given and returned in the kind (local or UTC) that its feature keeps.
struct ClockGuard {
    // The latest UTC time seen, "yyyy-MM-ddTHH:mm:ss.fffZ".
    static constexpr std::string_view kLatestSeenKey = "LatestClockTimeUtc";
    // The UTC time at which the clock was first seen that far behind it, in the same form; absent while it is not.
    static constexpr std::string_view kBehindSinceKey = "ClockBehindSinceUtc";
    // What each time stood at under the latest clock: "name=ticks" pieces joined with ";".
    static constexpr std::string_view kLatestDueTimesKey = "LatestClockDueTimes";

    // More than a change between the farthest time zones, or a time sync, moves the clock.
    static constexpr TimeSpan kSwing{2 * kTicksPerDay};

    // Notes the clock as it stands, so that the latest time seen is kept from a save's first launch on.
    static void NoteTheClock();

    // When the time stored under `name` comes due.
    static DateTime DueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period);
};

}  // namespace mall
