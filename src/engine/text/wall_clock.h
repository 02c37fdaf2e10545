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

// Keeps the times that the save waits for (a daily reward, a renewal, the end of a rest, the time the player left) from
// being brought forward by a clock set back and forth. It promises what ClockGuardBounds checks on the six guarded
// features with their shipped periods, over named rows and seeded random launches with real time between them, and
// where it falls short, the test holds it to the figure given here:
// - Once the right clock has passed the latest time seen, each feature has been paid no more than the right clock
//   alone over the same real time and one payment. Over random sequences the guard is held to up to five more for a
//   clock wrong in several jumps, ahead and back in turn, and to up to two more for one wrong once. A clock walked
//   ahead by just under `kSwing` at each launch looks like days gone by, and is paid for each step: twenty such steps
//   ten minutes apart, up to 18 more. A clock set further ahead than `kSwing` each day and put right between is a
//   clock not seen before each time, and is paid there again: over 30 such days, up to 10 more.
// - A clock wrong once, in one jump either way, then put right, pays each feature again within two periods (for the
//   chain deal, its offer and its long rest); over random sequences the guard is held to a tenth of a period more. A
//   clock put right up to `kSwing` below a time seen cannot be told from a clock set back by as much, and waits that
//   much longer.
// How it does so is told step by step in the .cpp. Each feature stores the time it is given before it asks again.
// Every time goes by a name of its own, and is given and returned in the kind (local or UTC) that its feature keeps.
struct ClockGuard {
    // The latest UTC time seen, "yyyy-MM-ddTHH:mm:ss.fffZ".
    static constexpr std::string_view kLatestSeenKey = "LatestClockTimeUtc";
    // The eras as JSON, the latest met last: {"eras": [{"latestUtc": ..., "times": {name: {"time", "metAsStored",
    // "countedDue", "featureTime", "readAtUtc", "owedSeconds", "movedOthersSeconds", "movedOnFrom",
    // "movedOnFirstAtUtc", "movedOnTo"}}}]}. A save of the build before kept a text of its own here, which the first
    // launch reads and stores anew.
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

}  // namespace mall
