#include "engine/text/wall_clock.h"

#include "engine/app.h"

namespace mall {

namespace {

// Local time minus UTC at the UTC time `utc`, read anew each time, as summer time begins and ends while the game runs.
TimeSpan UtcOffsetAt(DateTime utc) {
    const auto& offset = App::Settings().utcOffsetMinutes;
    return offset ? TimeSpan::FromMinutes(offset(utc.ToUnixSeconds())) : TimeSpan{};
}

}  // namespace

DateTime WallClock::UtcNow() { return DateTime::FromUnixSeconds(App::UnixSeconds()).WithKind(DateTimeKind::Utc); }

DateTime WallClock::Now() { return ToLocal(UtcNow()); }

DateTime WallClock::ToLocal(DateTime time) {
    return time.Kind() == DateTimeKind::Local ? time : (time + UtcOffsetAt(time)).WithKind(DateTimeKind::Local);
}

// The offset at the local time read as UTC is at most a change of offset off the one wanted; read again where that
// puts the time, it is right except in the hour a change skips or repeats, where one of the two readings is taken.
DateTime WallClock::ToUtc(DateTime time) {
    if (time.Kind() == DateTimeKind::Utc) return time;
    const DateTime guess = time - UtcOffsetAt(time);
    return (time - UtcOffsetAt(guess)).WithKind(DateTimeKind::Utc);
}

TimeSpan WallClock::Until(DateTime time) { return ToUtc(time) - UtcNow(); }

bool IsTooFarAhead(DateTime due, DateTime now, TimeSpan period) { return due - now > period + kClockSetBackSlack; }

}  // namespace mall
