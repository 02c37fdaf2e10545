// The date and time of day, read from the application's clock so that tests and replays can set it.
#pragma once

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

}  // namespace mall
