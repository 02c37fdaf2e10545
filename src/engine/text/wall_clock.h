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
    // Each uses the offset that holds at that time, so that a local time beyond a change to or from summer time
    // converts as the clock will then read.
    static DateTime ToLocal(DateTime time);
    static DateTime ToUtc(DateTime time);
    // The real time from now until `time`, local unless it is UTC: across a change of summer time, an hour more or
    // less than the local readings differ by.
    static TimeSpan Until(DateTime time);
};

// How far the clock may be set back under a stored time and still only lengthen the wait for it: enough for a time
// sync, a change to or from summer time, or a flight across the world.
inline constexpr TimeSpan kClockSetBackSlack{kTicksPerDay};

// A stored time that lies further ahead of now than its whole period and the slack was stored under a clock that has
// since been set back further than that, and waiting for it could take years. The reminders' anchor, the segment
// cache and the eCPM window take such a time for none.
bool IsTooFarAhead(DateTime due, DateTime now, TimeSpan period);

}  // namespace mall
