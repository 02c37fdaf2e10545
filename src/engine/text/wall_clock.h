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

}  // namespace mall
