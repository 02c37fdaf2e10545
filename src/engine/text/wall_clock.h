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

// Keeps the times that the save waits for (a daily reward, a renewal, the end of a rest, the time the player left) from
// being brought forward by a clock set back and forth, as a cheat, a broken phone or a flight across the date line
// does.
//
// The save keeps a few clock eras: the latest time a clock was seen at, and what each time stood at under it. The
// clock belongs to the highest era whose latest time it has passed or is set back from by no more than `kSwing`, and
// there a time stands as that era keeps it, the later of the era's and the one a feature stores under it. A clock
// further back than that below every era begins a new one: a time it meets lying further ahead than its period and
// `kSwing` can only come from a later clock, and is laid one period from now, so that a clock that was wrong once
// gets each feature back within a period. A clock more than `kSwing` past its era begins one of its own from that
// era's times, so that the era it left is there for its return.
//
// Whenever a time comes due under one era, the eras of the clocks behind it move their time for it on by what that
// pays: a period, or for an absence the part of it that is paid. A time that an era has laid anew moves the eras of the
// clocks ahead on too, as that clock may pay it early; one it met as it was stored pays nothing earlier there than
// under the clocks ahead. So whatever a clock set back or ahead pays early is waited for under the right one: a day
// taken in 2100 is a day waited for on the right dates, which then resume each feature up to two periods later. Once
// the right clock has caught up, no more has been paid than it alone would have paid, and one period. When there are
// more than `kMostEras`, the two eras nearest together become one.
//
// A clock that moves on by no more than a swing from the era met last into one that a clock set ahead left keeps its
// own times that both met as stored: it has come there with the days, and has counted all that the clock ahead paid.
// So a clock wrong ahead once and put right loses nothing when the right date reaches the wrong one.
//
// An absence is what passes between two runs of the game: a leave time stored since an earlier run read the last one
// begins a new absence, even at the very clock it was read at.
//
// A time counted as come due under an era while the feature's own stood later, which the feature has not stored anew
// since, gives way to the feature's once that lies no more than a period ahead: the feature has paid, and its next
// time was the one it had. A feature therefore stores the time it is given before it asks again.
//
// A clock walked ahead by steps of under a swing cannot be told from one that has moved on with the days, and is taken
// for it: it is paid at each step, and the right clock after it gets each feature back within a period and, once it
// comes within a swing of the walk, waits for the walk's times and for what it has been paid meanwhile. So a clock
// walked ahead and back is paid less than the right clock would pay over the walk, never more; and a phone wrong ahead
// in more than one step, a wrong date and then a wrong zone, loses a few payments where one wrong jump loses none.
//
// Every time goes by a name of its own, and is given and returned in the kind (local or UTC) that its feature keeps.
struct ClockGuard {
    // The latest UTC time seen, "yyyy-MM-ddTHH:mm:ss.fffZ".
    static constexpr std::string_view kLatestSeenKey = "LatestClockTimeUtc";
    // The eras, joined with "|", the latest met last: "latestTicks;name=ticks;...", each name led by "+" if the time
    // was met as stored, each time followed by "=d" once it has been counted as due, and under the era that read it
    // last by what the feature had stored and the UTC clock it was read at ("=d=ticks=ticks", or "==ticks=ticks").
    static constexpr std::string_view kErasKey = "ClockEras";

    // More than a change between the farthest time zones, or a time sync, moves the clock.
    static constexpr TimeSpan kSwing{2 * kTicksPerDay};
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
